#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace orv::analysis {

// A derived series: X positions and values of equal length.
struct Series {
  std::vector<float> positions;
  std::vector<float> values;
};

// The F0 lethality curve of the temperatures [first, last] (normalized first): the running sum
// of 10^((T - reference) / z), each term weighted by the sample interval in minutes, so the
// values are minutes at the reference temperature. Sums below 0.01 show as 0. The positions
// are the samples' own. Empty when there are no samples.
[[nodiscard]] Series F0Series(std::span<const float> positions, std::span<const float> values,
                              std::ptrdiff_t first, std::ptrdiff_t last,
                              double referenceTemperature, double zValue, double intervalMinutes);

// Why histogram settings cannot be used.
enum class HistogramSettingsCheck {
  kUsable,
  kNotNumbers,        // infinite or not a number
  kWidthNotPositive,  // no bins, or a division by zero
  kLastBelowFirst,
  kTooManyBins,  // more bins than a histogram can show
};

// Bins of a histogram beyond which the settings are refused.
inline constexpr double kMaxHistogramBins = 100000.0;

[[nodiscard]] HistogramSettingsCheck CheckHistogramSettings(double firstBin, double binWidth,
                                                            double lastBin);
// The message shown for a refusal; empty for kUsable.
[[nodiscard]] const char* HistogramSettingsMessage(HistogramSettingsCheck check);

// The histogram of the values [first, last] (normalized first) in percent of the samples. Bin 0
// holds values at or below firstBin, bin k above 0 holds firstBin + (k - 1) width < v <=
// firstBin + k width, and the last bin also every value at or above lastBin; a first bin above
// every value gives a single bin. Each bin's position is its upper edge; one leading point
// (at the larger of the smallest value and firstBin - width, repeating bin 0) comes first.
// Empty when there are no samples or the settings are not usable.
[[nodiscard]] Series HistogramBins(std::span<const float> values, std::ptrdiff_t first,
                                   std::ptrdiff_t last, double firstBin, double binWidth,
                                   double lastBin);

}  // namespace orv::analysis
