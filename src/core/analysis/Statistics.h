#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace orv::analysis {

// Brings a sample range into [0, count): a reversed pair is swapped, then a first index outside
// the samples becomes 0 and a last index outside them becomes count - 1. So -1, -1 spans all.
void NormalizeSampleRange(std::ptrdiff_t& first, std::ptrdiff_t& last, std::size_t count);

// The first sample whose whole-number position is not below the whole-number part of x; the
// sample count when every sample is earlier. Positions are sample times, so they ascend.
[[nodiscard]] std::ptrdiff_t SampleIndexAtX(std::span<const float> positions, double x);

struct MinMaxAverageResult {
  double min = 0.0;
  double max = 0.0;
  double average = 0.0;
  friend bool operator==(const MinMaxAverageResult&, const MinMaxAverageResult&) = default;
};

// Smallest, largest and mean value of the samples [first, last] (normalized first); all 0 when
// there are no samples.
[[nodiscard]] MinMaxAverageResult MinMaxAverage(std::span<const float> values, std::ptrdiff_t first,
                                                std::ptrdiff_t last);

// What MeanKineticTemperature gives instead of a temperature; compared exactly.
inline constexpr double kMktNoData = 999997.0;
inline constexpr double kMktBelowLimit = 999998.0;
inline constexpr double kMktAboveLimit = 999999.0;

// The mean kinetic temperature in °C of the samples [first, last] (normalized first), values in
// °C, activation energy in kJ/mol. The first sample at or below lowLimit gives kMktBelowLimit,
// at or above highLimit kMktAboveLimit; no samples give kMktNoData.
[[nodiscard]] double MeanKineticTemperature(std::span<const float> values, std::ptrdiff_t first,
                                            std::ptrdiff_t last, double activationEnergy,
                                            double lowLimit, double highLimit);

// "N/A", "Below Limit", "Above Limit" for the three markers, else the °C value with up to two
// decimals.
[[nodiscard]] std::string MeanKineticTemperatureText(double mkt);

}  // namespace orv::analysis
