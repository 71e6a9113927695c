/*
 * Resampling a group onto a coarser or finer time grid happens in two steps. PlanResample fixes
 * the period grid once, from the group's first channel. ResampleChannel then walks one channel's
 * readings in a single forward pass against that grid. Each period that holds readings yields one
 * output sample. Positions count sample intervals, so a reading's time in seconds is its position
 * times the channel's interval. The same plan is meant to be reused for every channel of the
 * group, so that all channels share period numbers.
 */
#include "analysis/Resample.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::analysis {
namespace {

// Beyond this a double no longer counts whole intervals exactly.
constexpr double kLargestWholeNumber = 9007199254740992.0;  // 2^53

// Distances start above any real one, so the first reading taken is the first candidate.
constexpr double kNoDistance = 999999999.0;

}  // namespace

std::optional<ResamplePlan> PlanResample(std::span<const float> firstPositions, int interval,
                                         int rate) {
  // Returning no plan for rate == interval lets callers skip the work entirely, because the data
  // would come back unchanged.
  if (firstPositions.empty() || interval <= 0 || rate <= 0 || rate == interval) {
    return std::nullopt;
  }
  const double first = std::trunc(static_cast<double>(firstPositions.front()));
  // The last period is the last position converted to seconds and then to whole rates. For
  // example, position 100 at interval 10 with rate 60 gives trunc(1000 / 60) = 16.
  const double last =
      std::trunc(static_cast<double>(firstPositions.back()) * interval / static_cast<double>(rate));
  // Non-finite positions and values past 2^53 are rejected here, so the int64 casts below are
  // exact and defined.
  if (!std::isfinite(first) || !std::isfinite(last) ||
      std::fabs(first * interval) > kLargestWholeNumber || std::fabs(last) > kLargestWholeNumber) {
    return std::nullopt;
  }
  ResamplePlan plan;
  plan.interval = interval;
  plan.rate = rate;
  plan.firstIntervals = static_cast<std::int64_t>(first);
  plan.lastPeriod = static_cast<std::int64_t>(last);
  return plan;
}

ResampledSamples ResampleChannel(std::span<const float> positions, std::span<const float> values,
                                 int interval, const ResamplePlan& plan, float low, float high,
                                 ResampleMethod method) {
  ResampledSamples out;
  const std::size_t count = std::min(positions.size(), values.size());
  if (plan.lastPeriod < 0 || plan.rate <= 0) return out;
  // The +1 turns the last period number into a count. It is capped at INT32_MAX so the reservation
  // stays bounded, and the reservation is never larger than the readings available.
  const std::size_t periods = static_cast<std::size_t>(
      std::min<std::int64_t>(plan.lastPeriod, std::numeric_limits<std::int32_t>::max()) + 1);
  out.positions.reserve(std::min(count, periods));
  out.values.reserve(std::min(count, periods));

  const double rate = plan.rate;
  const double base = static_cast<double>(plan.firstIntervals) * plan.interval;
  // Period k ends half a rate after its centre. With base 30 s and rate 60, period 0 ends at 60 s
  // and period 1 at 120 s, so a reading at 61 s falls into period 1.
  const auto upperEdge = [&](std::int64_t k) {
    return base + rate / 2.0 + static_cast<double>(k) * rate;
  };
  const auto timeOf = [&](std::size_t i) { return static_cast<double>(positions[i]) * interval; };
  const double lastEdge = upperEdge(plan.lastPeriod);

  std::size_t i = 0;
  std::int64_t k = 0;
  while (k <= plan.lastPeriod && i < count) {
    const double next = timeOf(i);
    // The test is written as a negation so that a NaN time also lands in this branch.
    if (!(next <= upperEdge(k))) {
      // A reading that no period up to the last one takes (or no number) holds up the rest.
      if (!(next <= lastEdge)) break;
      // Periods without readings append nothing: go straight to the one that takes it.
      const double estimate = std::floor((next - base - rate / 2.0) / rate) - 1.0;
      // Subtracting 1 from the estimate keeps it at or below the right period, so the loop below
      // only ever steps forward. For example, next 400, base 30, rate 60 gives floor(5.67) - 1 =
      // 4; the loop then reaches period 6, whose edge is 420. The k + 1 floor is needed because
      // the current period has already failed.
      k = std::max(k + 1, static_cast<std::int64_t>(estimate));
      while (!(next <= upperEdge(k))) ++k;
    }
    const double edge = upperEdge(k);
    double sum = 0.0;
    std::size_t taken = 0;
    // Starting from low means a period whose readings all lie below low keeps low as its highest.
    // The alarm choice below then only sees a reading when it is truly above high.
    float highest = low;
    double closestDistance = kNoDistance;
    // At least one reading is always taken, because the branch above only exits once this reading
    // fits period k. That guarantees the average never divides by zero.
    float closest = values[i];
    for (; i < count && timeOf(i) <= edge; ++i) {
      const float v = values[i];
      sum += v;
      ++taken;
      if (v > highest) highest = v;
      if (method == ResampleMethod::kCloseSample) {
        // The offset is the reading's time, in seconds from the base, minus the centre of period
        // k. It is truncated to whole seconds, and the strict < lets the earliest of equally close
        // readings win.
        const double offset = interval * (static_cast<double>(positions[i]) -
                                          static_cast<double>(plan.firstIntervals)) -
                              static_cast<double>(k) * rate;
        const double distance = std::fabs(std::trunc(offset));
        if (distance < closestDistance) {
          closestDistance = distance;
          closest = v;
        }
      }
    }
    float value = 0.0F;
    // The alarm value comes first, ahead of the method. The low > high case then returns high
    // before any method is applied.
    if (highest > high) {
      value = highest;
    } else if (low > high) {
      value = high;
    } else if (method == ResampleMethod::kAverage) {
      value = static_cast<float>(sum / static_cast<double>(taken));
    } else {
      value = closest;
    }
    // Positions come out as period numbers, not as seconds or intervals.
    out.positions.push_back(static_cast<float>(k));
    out.values.push_back(value);
    ++k;
  }
  return out;
}

}  // namespace orv::analysis
