/*
 * Builds spans from parts. FromParts wraps SetDateTimeSpan, which sums every part in a wider
 * integer and stores the ticks only when the total fits 64 bits.
 */
#include "analysis/DateTimeSpan.h"

#include "analysis/WideInt.h"

namespace orv::analysis {

DateTimeSpan DateTimeSpan::FromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                     std::int64_t seconds, std::int64_t milliseconds,
                                     std::int64_t microseconds, std::int64_t nanoseconds) {
  // The returned bool is dropped; the span's status carries the outcome.
  DateTimeSpan span;
  (void)span.SetDateTimeSpan(days, hours, minutes, seconds, milliseconds, microseconds,
                             nanoseconds);
  return span;
}

bool DateTimeSpan::SetDateTimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                   std::int64_t seconds, std::int64_t milliseconds,
                                   std::int64_t microseconds, std::int64_t nanoseconds) {
  // Round half away from zero so that a negated span rounds to the negated ticks.
  const WideInt ns = nanoseconds;
  // 149 ns gives 1 tick, 150 ns gives 2 and -150 ns gives -2.
  const WideInt nsTicks = ns >= 0 ? (ns + 50) / 100 : (ns - 50) / 100;
  // Working in WideInt keeps the intermediate products from overflowing, so only the final total
  // needs checking.
  const WideInt totalSeconds =
      ((static_cast<WideInt>(days) * 24 + hours) * 60 + minutes) * 60 + seconds;
  const WideInt total = totalSeconds * kTicksPerSecond +
                        static_cast<WideInt>(milliseconds) * kTicksPerMillisecond +
                        static_cast<WideInt>(microseconds) * kTicksPerMicrosecond + nsTicks;
  if (!FitsInt64(total)) {
    // The ticks keep their earlier value; for FromParts that value is 0.
    status = kInvalid;
    return false;
  }
  status = kValid;
  ticks = static_cast<std::int64_t>(total);
  return true;
}

}  // namespace orv::analysis
