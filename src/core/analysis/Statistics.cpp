/*
 * Sample-range statistics for plots work in two stages. NormalizeSampleRange turns any first/last
 * pair into a valid inclusive range, and MinMaxAverage and MeanKineticTemperature each normalize
 * before reading samples. SampleIndexAtX maps a graph X coordinate onto a sample index with a
 * binary search, which needs ascending positions. MeanKineticTemperature returns marker values
 * instead of a temperature when it cannot produce one, and MeanKineticTemperatureText turns those
 * markers back into words.
 */
#include "analysis/Statistics.h"

#include <algorithm>
#include <cmath>

#include "analysis/MktLoops.h"
#include "analysis/NumberFormat.h"

namespace orv::analysis {
namespace {

constexpr double kStartMinimum = 9999999.0;
constexpr double kReciprocalGasConstant = 120.27326084864814;  // 1 / kGasConstant
// Samples are checked against the limits and summed a block at a time, the block still in
// the cache for the sum.
constexpr std::ptrdiff_t kBlock = 4096;

}  // namespace

// Worked cases with count 10: (5, 2) becomes (2, 5); (-1, -1) becomes (0, 9); (3, 40) becomes (3,
// 9). With count 0, last becomes -1, so callers check for emptiness first.
void NormalizeSampleRange(std::ptrdiff_t& first, std::ptrdiff_t& last, std::size_t count) {
  if (last < first) std::swap(first, last);
  const auto n = static_cast<std::ptrdiff_t>(count);
  if (first < 0 || first >= n) first = 0;
  if (last < 0 || last >= n) last = n - 1;
}

std::ptrdiff_t SampleIndexAtX(std::span<const float> positions, double x) {
  // Compared as whole numbers held in doubles: no conversion of a far-off x can overflow.
  const double bound = std::trunc(x);
  // Positions 0, 1, 2, 3 with x = 2.7 give bound 2 and index 2. An x below every position gives 0,
  // and one past all of them gives the size.
  const auto at = std::partition_point(positions.begin(), positions.end(), [bound](float p) {
    return std::trunc(static_cast<double>(p)) < bound;
  });
  return at - positions.begin();
}

MinMaxAverageResult MinMaxAverage(std::span<const float> values, std::ptrdiff_t first,
                                  std::ptrdiff_t last) {
  MinMaxAverageResult out;
  if (values.empty()) return out;
  NormalizeSampleRange(first, last, values.size());
  // The start values only stand in until the first sample replaces them, since a normalized range
  // always holds at least one sample.
  double min = kStartMinimum;
  double max = -kStartMinimum;
  double sum = 0.0;
  const float* v = values.data();
  for (std::ptrdiff_t i = first; i <= last; ++i) {
    const double x = v[i];
    sum += x;
    if (x > max) max = x;
    if (x < min) min = x;
  }
  out.min = min;
  out.max = max;
  // The divisor is at least 1, because normalization leaves first <= last.
  out.average = sum / static_cast<double>(last - first + 1);
  return out;
}

double MeanKineticTemperature(std::span<const float> values, std::ptrdiff_t first,
                              std::ptrdiff_t last, double activationEnergy, double lowLimit,
                              double highLimit) {
  if (values.empty()) return kMktNoData;
  NormalizeSampleRange(first, last, values.size());
  double sum = 0.0;
  // Blocks are visited in sample order, so the earliest out-of-limit sample in the whole range
  // decides the marker. A limit hit returns before any later block is summed.
  for (std::ptrdiff_t begin = first; begin <= last; begin += kBlock) {
    const std::ptrdiff_t end = std::min(begin + kBlock, last + 1);
    const std::span<const float> block =
        values.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
    // The per-sample scan only runs for blocks the bulk check flags; clean blocks go straight to
    // the sum.
    if (AnyAtOrBeyondLimits(block, lowLimit, highLimit)) {
      // The first sample beyond a limit decides, whichever limit it is.
      for (const float t : block) {
        if (t <= lowLimit) return kMktBelowLimit;
        if (t >= highLimit) return kMktAboveLimit;
      }
    }
    sum += SumArrheniusTerms(block, activationEnergy);
  }
  const auto n = static_cast<double>(last - first + 1);
  // The summed Arrhenius terms are averaged over the n samples, and the logarithm of that mean
  // divides -activationEnergy times the gas constant's reciprocal. Subtracting kKelvinOffset
  // converts the result back to °C.
  return (-activationEnergy * kReciprocalGasConstant) / std::log(sum / n) - kKelvinOffset;
}

std::string MeanKineticTemperatureText(double mkt) {
  // Exact comparison works because the markers are returned as these very constants, never
  // computed.
  if (mkt == kMktNoData) return "N/A";
  if (mkt == kMktBelowLimit) return "Below Limit";
  if (mkt == kMktAboveLimit) return "Above Limit";
  // For example, 25.456 gives "25.46" and 25.0 gives "25".
  return FormatTrimmedNumber(mkt, 2, false);
}

}  // namespace orv::analysis
