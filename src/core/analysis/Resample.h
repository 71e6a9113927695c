#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orv::analysis {

// How the readings of one display period become its one value.
enum class ResampleMethod : std::uint8_t {
  kAverage = 1,      // the mean of the period's readings
  kCloseSample = 2,  // the reading closest to the period's time
};

// The periods a group is resampled into, taken from its first channel: period k is centred on
// firstIntervals × interval + k × rate seconds (from the group's start) and ends half a rate
// later; periods run from 0 to lastPeriod.
struct ResamplePlan {
  int interval = 0;                 // seconds between the old samples
  int rate = 0;                     // seconds between the new ones
  std::int64_t firstIntervals = 0;  // whole intervals from the start to the first sample
  std::int64_t lastPeriod = 0;

  // How far the start moves forward.
  [[nodiscard]] std::int64_t StartShiftSeconds() const { return firstIntervals * interval; }
};

// The plan for the first channel's positions; none when nothing is to be done: the rate is the
// channel's own interval, the channel is empty, the interval or the rate is not positive, or the
// first or last position is not a finite number or too large to count seconds exactly.
[[nodiscard]] std::optional<ResamplePlan> PlanResample(std::span<const float> firstPositions,
                                                       int interval, int rate);

struct ResampledSamples {
  std::vector<float> positions;  // period numbers; periods without readings are left out
  std::vector<float> values;
};

// One channel over the plan's periods. Readings are taken in order, each into the first period
// whose end is not before the reading's time; a period whose highest reading lies above `high`
// keeps that reading so high alarms stay visible, whatever the method. Samples of a channel are
// read at its own interval.
[[nodiscard]] ResampledSamples ResampleChannel(std::span<const float> positions,
                                               std::span<const float> values, int interval,
                                               const ResamplePlan& plan, float low, float high,
                                               ResampleMethod method);

}  // namespace orv::analysis
