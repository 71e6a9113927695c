#pragma once

#include <cstdint>

namespace orv::analysis {

inline constexpr std::int64_t kTicksPerMicrosecond = 10;
inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// A signed duration in 100-ns ticks, with the same status values as DateTime.
struct DateTimeSpan {
  enum Status : std::int32_t { kValid = 0, kInvalid = 1, kNull = 2 };

  std::int32_t status = kValid;
  std::int64_t ticks = 0;

  [[nodiscard]] bool IsValid() const { return status == kValid; }
  friend bool operator==(const DateTimeSpan&, const DateTimeSpan&) = default;

  [[nodiscard]] static DateTimeSpan FromTicks(std::int64_t ticks) { return {kValid, ticks}; }
  // A span from its parts; invalid when the total does not fit the tick range.
  [[nodiscard]] static DateTimeSpan FromParts(std::int64_t days, std::int64_t hours,
                                              std::int64_t minutes, std::int64_t seconds,
                                              std::int64_t milliseconds = 0,
                                              std::int64_t microseconds = 0,
                                              std::int64_t nanoseconds = 0);

  // Parts of any size and sign add up (90 minutes is 1 h 30 min); nanoseconds round to the
  // nearest tick. Returns false and marks the span invalid when the total does not fit.
  [[nodiscard]] bool SetDateTimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                     std::int64_t seconds, std::int64_t milliseconds = 0,
                                     std::int64_t microseconds = 0, std::int64_t nanoseconds = 0);

  // Whole seconds and days, truncated toward zero; the parts below carry the span's sign, so
  // a negative span of 1 d 2 h 3 min 4 s has days -1, hours -2, minutes -3, seconds -4.
  [[nodiscard]] std::int64_t TotalSeconds() const { return ticks / kTicksPerSecond; }
  [[nodiscard]] std::int64_t TotalDays() const { return TotalSeconds() / 86'400; }
  [[nodiscard]] int Hours() const { return static_cast<int>(TotalSeconds() % 86'400 / 3'600); }
  [[nodiscard]] int Minutes() const { return static_cast<int>(TotalSeconds() % 3'600 / 60); }
  [[nodiscard]] int Seconds() const { return static_cast<int>(TotalSeconds() % 60); }
};

}  // namespace orv::analysis
