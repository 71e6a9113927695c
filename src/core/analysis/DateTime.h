#pragma once

#include <cstdint>
#include <optional>

#include "analysis/DateTimeSpan.h"

namespace orv::analysis {

// The broken-down form of a DateTime. Day of week counts 1 = Sunday .. 7 = Saturday, day of
// year 1 .. 366; hundredNanoseconds is the last tick digit (0 .. 9).
struct DateTimeParts {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int microsecond = 0;
  int hundredNanoseconds = 0;
  int dayOfWeek = 0;
  int dayOfYear = 0;

  friend bool operator==(const DateTimeParts&, const DateTimeParts&) = default;
};

// A point in time: 100-ns ticks since 1601-01-01 00:00:00, proleptic Gregorian with a year 0
// (year -1 is 2 BC). Ticks before 1601 are negative. The whole 64-bit tick range reads out
// (about year -27627 to 30828); SetDateTime accepts years -29000 .. 29000 as far as the result
// fits the ticks, which cuts the early end at about year -27627.
struct DateTime {
  enum Status : std::int32_t { kValid = 0, kInvalid = 1, kNull = 2 };

  // Largest year magnitude SetDateTime accepts.
  static constexpr int kMaxYear = 29000;

  std::int32_t status = kValid;
  std::int64_t ticks = 0;

  [[nodiscard]] bool IsValid() const { return status == kValid; }
  friend bool operator==(const DateTime&, const DateTime&) = default;

  // A valid value at the given ticks, e.g. a Clock's local ticks.
  [[nodiscard]] static DateTime FromTicks(std::int64_t ticks) { return {kValid, ticks}; }
  // A value from its fields with the carrying of SetDateTime; invalid when that fails.
  [[nodiscard]] static DateTime FromFields(std::int64_t year, std::int64_t month, std::int64_t day,
                                           std::int64_t hour = 0, std::int64_t minute = 0,
                                           std::int64_t second = 0, std::int64_t millisecond = 0,
                                           std::int64_t microsecond = 0,
                                           std::int64_t nanosecond = 0);

  // Sets the value from its fields. Only the year (-29000 .. 29000) and the month (1 .. 12) are
  // checked; every other field may be out of its range or negative and carries into the larger
  // ones, so 25:00 is 01:00 of the next day, second 3661 adds 1 h 1 min 1 s and 1900-02-29 is
  // 1900-03-01. Callers rely on this to add elapsed seconds to a start time. Nanoseconds round
  // to the nearest tick. On failure (bad year or month, or a result outside the tick range) the
  // value becomes invalid and false is returned.
  [[nodiscard]] bool SetDateTime(std::int64_t year, std::int64_t month, std::int64_t day,
                                 std::int64_t hour, std::int64_t minute, std::int64_t second,
                                 std::int64_t millisecond = 0, std::int64_t microsecond = 0,
                                 std::int64_t nanosecond = 0);

  // The broken-down value; empty when the value is not valid.
  [[nodiscard]] std::optional<DateTimeParts> Parts() const;

  // Single fields; each gives -1 when the value is not valid.
  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int Hour() const;
  [[nodiscard]] int Minute() const;
  [[nodiscard]] int Second() const;
  [[nodiscard]] int DayOfWeek() const;
  [[nodiscard]] int DayOfYear() const;
};

// A valid value plus a valid span; the result is invalid when an operand is not valid or the
// sum leaves the tick range.
[[nodiscard]] DateTime operator+(const DateTime& value, const DateTimeSpan& span);
[[nodiscard]] DateTime operator-(const DateTime& value, const DateTimeSpan& span);
// The span from `earlier` to `later`; invalid when an operand is not valid or on overflow.
[[nodiscard]] DateTimeSpan operator-(const DateTime& later, const DateTime& earlier);

}  // namespace orv::analysis
