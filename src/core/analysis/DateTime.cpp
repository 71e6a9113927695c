#include "analysis/DateTime.h"

#include "analysis/WideInt.h"

namespace orv::analysis {

namespace {

// Days before each month in a common year.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// 1601-01-01 on the day count of DayCount below.
constexpr std::int64_t kEpochDayCount = 584754;

// 1601-01-01 counted from 0000-03-01, the origin of the era arithmetic in CivilFromDays.
constexpr std::int64_t kEpochFromMarchZero = 584694;

constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

constexpr bool IsLeapYear(std::int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Day number of the first day of a month: 365*Y + Y/4 - Y/100 + Y/400 + days before the month,
// less one in January and February of a leap year. Floor division keeps years before 0 right
// (truncation would give year -1 only 364 days).
constexpr std::int64_t DayCount(std::int64_t year, std::int64_t month) {
  std::int64_t days = 365 * year + FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400) +
                      kDaysBeforeMonth[month - 1];
  if (month <= 2 && IsLeapYear(year)) --days;
  return days;
}
static_assert(DayCount(1601, 1) + 1 == kEpochDayCount);

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

// Days since 1601-01-01 to a civil date, by eras of 400 years counted from 0000-03-01 so that the
// leap day falls at the end of each counted year.
CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + kEpochFromMarchZero;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;  // 0 .. 146096
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // 0 .. 399
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;  // 0 = March .. 11 = February
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

}  // namespace

DateTime DateTime::FromFields(std::int64_t year, std::int64_t month, std::int64_t day,
                              std::int64_t hour, std::int64_t minute, std::int64_t second,
                              std::int64_t millisecond, std::int64_t microsecond,
                              std::int64_t nanosecond) {
  DateTime value;
  (void)value.SetDateTime(year, month, day, hour, minute, second, millisecond, microsecond,
                          nanosecond);
  return value;
}

bool DateTime::SetDateTime(std::int64_t year, std::int64_t month, std::int64_t day,
                           std::int64_t hour, std::int64_t minute, std::int64_t second,
                           std::int64_t millisecond, std::int64_t microsecond,
                           std::int64_t nanosecond) {
  if (year < -kMaxYear || year > kMaxYear || month < 1 || month > 12) {
    status = kInvalid;
    return false;
  }
  // Carrying each field into the next (ms into seconds, seconds into minutes, ... hours into
  // days) and then adding the parts back up is the same as summing every field at its weight,
  // which the wide integer does exactly for any inputs.
  const WideInt days = static_cast<WideInt>(DayCount(year, month)) + day - kEpochDayCount;
  const WideInt seconds = days * 86'400 + static_cast<WideInt>(hour) * 3'600 +
                          static_cast<WideInt>(minute) * 60 + second;
  const WideInt total = seconds * kTicksPerSecond +
                        static_cast<WideInt>(millisecond) * kTicksPerMillisecond +
                        static_cast<WideInt>(microsecond) * kTicksPerMicrosecond +
                        (static_cast<WideInt>(nanosecond) + 50) / 100;
  if (!FitsInt64(total)) {
    status = kInvalid;
    return false;
  }
  status = kValid;
  ticks = static_cast<std::int64_t>(total);
  return true;
}

std::optional<DateTimeParts> DateTime::Parts() const {
  if (!IsValid()) return std::nullopt;
  const std::int64_t days = FloorDiv(ticks, kTicksPerDay);
  // 0 .. one day less a tick; from the remainder, as days * kTicksPerDay can leave the range.
  const std::int64_t remainder = ticks % kTicksPerDay;
  const std::int64_t inDay = remainder < 0 ? remainder + kTicksPerDay : remainder;
  const std::int64_t secondOfDay = inDay / kTicksPerSecond;
  const std::int64_t subSecond = inDay % kTicksPerSecond;
  const CivilDate date = CivilFromDays(days);

  DateTimeParts parts;
  parts.year = static_cast<int>(date.year);
  parts.month = date.month;
  parts.day = date.day;
  parts.hour = static_cast<int>(secondOfDay / 3'600);
  parts.minute = static_cast<int>(secondOfDay % 3'600 / 60);
  parts.second = static_cast<int>(secondOfDay % 60);
  parts.millisecond = static_cast<int>(subSecond / kTicksPerMillisecond);
  parts.microsecond = static_cast<int>(subSecond % kTicksPerMillisecond / kTicksPerMicrosecond);
  parts.hundredNanoseconds = static_cast<int>(subSecond % kTicksPerMicrosecond);
  // 1601-01-01 was a Monday (2).
  parts.dayOfWeek = static_cast<int>((days % 7 + 7 + 1) % 7) + 1;
  parts.dayOfYear = kDaysBeforeMonth[date.month - 1] + date.day +
                    (date.month > 2 && IsLeapYear(date.year) ? 1 : 0);
  return parts;
}

int DateTime::Year() const {
  const auto parts = Parts();
  return parts ? parts->year : -1;
}

int DateTime::Month() const {
  const auto parts = Parts();
  return parts ? parts->month : -1;
}

int DateTime::Day() const {
  const auto parts = Parts();
  return parts ? parts->day : -1;
}

int DateTime::Hour() const {
  const auto parts = Parts();
  return parts ? parts->hour : -1;
}

int DateTime::Minute() const {
  const auto parts = Parts();
  return parts ? parts->minute : -1;
}

int DateTime::Second() const {
  const auto parts = Parts();
  return parts ? parts->second : -1;
}

int DateTime::DayOfWeek() const {
  const auto parts = Parts();
  return parts ? parts->dayOfWeek : -1;
}

int DateTime::DayOfYear() const {
  const auto parts = Parts();
  return parts ? parts->dayOfYear : -1;
}

DateTime operator+(const DateTime& value, const DateTimeSpan& span) {
  std::int64_t sum = 0;
  if (!value.IsValid() || !span.IsValid() ||
      __builtin_add_overflow(value.ticks, span.ticks, &sum)) {
    return {DateTime::kInvalid, 0};
  }
  return DateTime::FromTicks(sum);
}

DateTime operator-(const DateTime& value, const DateTimeSpan& span) {
  std::int64_t difference = 0;
  if (!value.IsValid() || !span.IsValid() ||
      __builtin_sub_overflow(value.ticks, span.ticks, &difference)) {
    return {DateTime::kInvalid, 0};
  }
  return DateTime::FromTicks(difference);
}

DateTimeSpan operator-(const DateTime& later, const DateTime& earlier) {
  std::int64_t difference = 0;
  if (!later.IsValid() || !earlier.IsValid() ||
      __builtin_sub_overflow(later.ticks, earlier.ticks, &difference)) {
    return {DateTimeSpan::kInvalid, 0};
  }
  return DateTimeSpan::FromTicks(difference);
}

}  // namespace orv::analysis
