/*
 * Rewrites a group's channels to a new sample rate in place. One resample plan, computed from the
 * first channel's positions and interval, drives every channel. The group and all its channels
 * then receive the same shifted start time and the new interval.
 */
#include "doc/GroupResample.h"

#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace orv::doc {
namespace {

std::span<const float> Samples(const storage::FloatArray& array) {
  // A missing array reads as an empty span.
  if (!array) return {};
  return *array;
}

}  // namespace

bool ResampleGroup(DataSetList& data, std::uint32_t groupId, int rate,
                   analysis::ResampleMethod method) {
  // Intervals are 16-bit.
  if (rate <= 0 || rate > std::numeric_limits<std::uint16_t>::max()) return false;
  DataSetRecord* group = data.FindRecord(groupId);
  if (group == nullptr || !group->IsGroup()) return false;
  const std::vector<DataSetRecord*> channels = data.ChannelsOf(groupId);
  if (channels.empty()) return false;
  const DataSetRecord& first = *channels.front();
  const std::optional<analysis::ResamplePlan> plan =
      analysis::PlanResample(Samples(first.positions), first.interval, rate);
  if (!plan) return false;
  // A shift beyond the range of time stamps comes from damaged positions.
  constexpr std::int64_t kLongestShift =
      std::numeric_limits<std::int64_t>::max() / analysis::kTicksPerSecond;
  // Converting a larger shift to ticks would overflow a 64-bit count.
  if (plan->StartShiftSeconds() > kLongestShift || plan->StartShiftSeconds() < -kLongestShift) {
    return false;
  }

  const analysis::DateTime start =
      group->startTime +
      analysis::DateTimeSpan::FromTicks(plan->StartShiftSeconds() * analysis::kTicksPerSecond);
  // The group and every channel get the same start.
  group->startTime = start;
  group->interval = static_cast<std::uint16_t>(rate);
  for (DataSetRecord* channel : channels) {
    analysis::ResampledSamples resampled = analysis::ResampleChannel(
        Samples(channel->positions), Samples(channel->values), channel->interval, *plan,
        channel->lowAlarm, channel->highAlarm, method);
    channel->positions = std::move(resampled.positions);
    channel->values = std::move(resampled.values);
    channel->startTime = start;
    channel->interval = static_cast<std::uint16_t>(rate);
  }
  return true;
}

}  // namespace orv::doc
