#include "analysis/Functions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "analysis/Statistics.h"

namespace orv::analysis {
namespace {

// A sum below this shows as no lethality at all.
constexpr double kLeastF0 = 0.01;
// Closeness to a whole number of bin widths below which the bin is found by division.
constexpr double kNearWhole = 1e-9;

// The number of bins of usable settings over values up to maxValue.
std::size_t BinCount(double firstBin, double binWidth, double lastBin, double maxValue) {
  if (firstBin > maxValue) return 1;
  return static_cast<std::size_t>(std::trunc(std::ceil((lastBin - firstBin) / binWidth) + 1.0));
}

}  // namespace

Series F0Series(std::span<const float> positions, std::span<const float> values,
                std::ptrdiff_t first, std::ptrdiff_t last, double referenceTemperature,
                double zValue, double intervalMinutes) {
  Series out;
  const std::size_t count = std::min(positions.size(), values.size());
  if (count == 0) return out;
  NormalizeSampleRange(first, last, count);
  const auto n = static_cast<std::size_t>(last - first + 1);
  out.positions.assign(positions.begin() + first, positions.begin() + last + 1);
  out.values.resize(n);
  double sum = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const double t = values[static_cast<std::size_t>(first) + k];
    sum += intervalMinutes * std::pow(10.0, (t - referenceTemperature) / zValue);
    out.values[k] = sum >= kLeastF0 ? static_cast<float>(sum) : 0.0F;
  }
  return out;
}

HistogramSettingsCheck CheckHistogramSettings(double firstBin, double binWidth, double lastBin) {
  if (!std::isfinite(firstBin) || !std::isfinite(binWidth) || !std::isfinite(lastBin)) {
    return HistogramSettingsCheck::kNotNumbers;
  }
  if (binWidth <= 0.0) return HistogramSettingsCheck::kWidthNotPositive;
  if (lastBin < firstBin) return HistogramSettingsCheck::kLastBelowFirst;
  // Bins beyond what can be shown would only exhaust memory.
  if (std::ceil((lastBin - firstBin) / binWidth) + 1.0 > kMaxHistogramBins) {
    return HistogramSettingsCheck::kTooManyBins;
  }
  return HistogramSettingsCheck::kUsable;
}

const char* HistogramSettingsMessage(HistogramSettingsCheck check) {
  switch (check) {
    case HistogramSettingsCheck::kUsable:
      return "";
    case HistogramSettingsCheck::kNotNumbers:
      return "The histogram settings must be numbers.";
    case HistogramSettingsCheck::kWidthNotPositive:
      return "The bin width must be greater than 0.";
    case HistogramSettingsCheck::kLastBelowFirst:
      return "The last bin must not be below the first bin.";
    case HistogramSettingsCheck::kTooManyBins:
      return "These histogram settings give more than 100000 bins.\nPlease choose a wider bin "
             "width.";
  }
  return "";
}

Series HistogramBins(std::span<const float> values, std::ptrdiff_t first, std::ptrdiff_t last,
                     double firstBin, double binWidth, double lastBin) {
  Series out;
  if (values.empty() ||
      CheckHistogramSettings(firstBin, binWidth, lastBin) != HistogramSettingsCheck::kUsable) {
    return out;
  }
  NormalizeSampleRange(first, last, values.size());
  const float* v = values.data();
  // The bins as if some value reached the first bin; when none does, every value lands in
  // bin 0 and the histogram keeps only that bin.
  const std::size_t reachBins = BinCount(firstBin, binWidth, lastBin, firstBin);
  const std::size_t lastIndex = reachBins - 1;
  // The bin by the rule itself: bin 0 at or below the first bin (and for a NaN), the last bin
  // at or above the last, else the number of widths above the first bin, rounded up.
  const auto binOf = [=](double x) -> std::size_t {
    if (!(x > firstBin)) return 0;
    if (x >= lastBin) return lastIndex;
    const double steps = (x - firstBin) / binWidth;  // above 0, below the bin count
    std::size_t index = static_cast<std::size_t>(static_cast<std::int64_t>(steps)) + 1;
    // A value on a bin's upper edge belongs to that bin.
    if (static_cast<double>(index) == steps + 1.0) --index;
    return std::min(index, lastIndex);
  };
  // Four tables of counts and four running extremes, so that a run of samples in one bin does
  // not wait on its own increments; counting keeps every sample's share exact until the
  // percentages. The extremes compare strictly from the first sample, as one running pair would.
  constexpr std::size_t kLanes = 4;
  std::vector<std::uint64_t> counts(kLanes * reachBins, 0);
  // binOf's division, by multiplying with the reciprocal: the product differs from the
  // quotient by far less than kNearWhole, so only near a whole number of widths can the bin
  // differ, and there the division decides.
  const double reciprocalWidth = 1.0 / binWidth;
  const auto fastBinOf = [=](double x) -> std::size_t {
    if (!(x > firstBin)) return 0;
    if (x >= lastBin) return lastIndex;
    const double steps = (x - firstBin) * reciprocalWidth;
    const double fraction = steps - static_cast<double>(static_cast<std::int64_t>(steps));
    if (fraction < kNearWhole || fraction > 1.0 - kNearWhole) return binOf(x);
    const std::size_t index = static_cast<std::size_t>(static_cast<std::int64_t>(steps)) + 1;
    return std::min(index, lastIndex);
  };
  std::array<float, kLanes> low;
  std::array<float, kLanes> high;
  low.fill(v[first]);
  high.fill(v[first]);
  std::ptrdiff_t i = first;
  for (; i + static_cast<std::ptrdiff_t>(kLanes) <= last + 1; i += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      const float x = v[i + static_cast<std::ptrdiff_t>(lane)];
      if (x < low[lane]) low[lane] = x;
      if (x > high[lane]) high[lane] = x;
      ++counts[lane * reachBins + fastBinOf(x)];
    }
  }
  for (; i <= last; ++i) {
    if (v[i] < low[0]) low[0] = v[i];
    if (v[i] > high[0]) high[0] = v[i];
    ++counts[fastBinOf(v[i])];
  }
  for (std::size_t lane = 1; lane < kLanes; ++lane) {
    if (low[lane] < low[0]) low[0] = low[lane];
    if (high[lane] > high[0]) high[0] = high[lane];
  }
  const std::size_t bins = BinCount(firstBin, binWidth, lastBin, high[0]);
  // The leading point gives bin 0 a left edge for its bar.
  const double leadX = std::max(static_cast<double>(low[0]), firstBin - binWidth);
  const double share = 100.0 / static_cast<double>(last - first + 1);
  out.positions.resize(bins + 1);
  out.values.resize(bins + 1);
  for (std::size_t k = 0; k < bins; ++k) {
    std::uint64_t count = 0;
    for (std::size_t lane = 0; lane < kLanes; ++lane) count += counts[lane * reachBins + k];
    out.positions[k + 1] = static_cast<float>(firstBin + static_cast<double>(k) * binWidth);
    out.values[k + 1] = static_cast<float>(static_cast<double>(count) * share);
  }
  out.positions[0] = static_cast<float>(leadX);
  out.values[0] = out.values[1];
  return out;
}

}  // namespace orv::analysis
