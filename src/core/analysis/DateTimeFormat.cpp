/*
 * Turns DateTime and DateTimeSpan values into locale-independent texts and graph axis format
 * strings. Each formatter first takes the value's Parts, or the span's parts, and gives an empty
 * text when the value is not valid or the date order lies outside 0 .. 3; Print wraps snprintf
 * into a std::string. SampleTime finds a sample's time by passing elapsed seconds to
 * DateTime::FromFields and relying on its carrying. The axis formats join the date order's quoted
 * name with the days per interval and the start's day number from DayNumber, written by
 * FormatFixed.
 */
#include "analysis/DateTimeFormat.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "analysis/NumberFormat.h"
#include "analysis/WideInt.h"

namespace orv::analysis {

namespace {

// Indexed by month - 1, so months 1 .. 12 map to entries 0 .. 11.
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Indexed by date order; every lookup goes through IsDateOrder first.
constexpr const char* kDateOrderNames[4] = {"dd-mm-yy", "mm-dd-yy", "dd-mmm-yy", "mmm-dd-yy"};

// 1899-12-30 00:00:00, day 0 of the graph's day-number scale.
constexpr std::int64_t kDayNumberBaseTicks = 109205 * kTicksPerDay;

// 1/24, 1/1440 and 1/86400 of a day, to turn a span's hours, minutes and seconds into fractions of
// a day.
constexpr double kDaysPerHour = 0.041666666666666664;
constexpr double kDaysPerMinute = 0.0006944444444444444;
constexpr double kDaysPerSecond = 0.000011574074074074073;

bool IsDateOrder(int dateOrder) { return dateOrder >= 0 && dateOrder <= 3; }

// Adding 100 before the second modulo keeps years before year 0 in 0 .. 99: year -1 gives -1 % 100
// = -1, then 99.
int TwoDigitYear(int year) { return (year % 100 + 100) % 100; }

template <typename... Args>
std::string Print(const char* format, Args... args) {
  // snprintf returns the untruncated length, so a longer text is cut to 95 characters here.
  char buffer[96];
  const int length = std::snprintf(buffer, sizeof buffer, format, args...);
  if (length < 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length) < sizeof buffer
                                 ? static_cast<std::size_t>(length)
                                 : sizeof buffer - 1);
}

// The start as a day number counted from 1899-12-30, with the time of day as fraction.
std::optional<double> DayNumber(const DateTime& start) {
  // An invalid start, or a span that overflows, gives no day number.
  const DateTimeSpan span = start - DateTime::FromTicks(kDayNumberBaseTicks);
  if (!span.IsValid()) return std::nullopt;
  // The fraction of a second is dropped. 1899-12-31 12:00:00 gives 1 + 12/24 = 1.5; before the
  // base the parts are negative, so 1899-12-29 12:00:00 gives 0 - 12/24 = -0.5.
  return static_cast<double>(span.TotalDays()) + span.Hours() * kDaysPerHour +
         span.Minutes() * kDaysPerMinute + span.Seconds() * kDaysPerSecond;
}

}  // namespace

std::string DateOrderName(int dateOrder) {
  return IsDateOrder(dateOrder) ? kDateOrderNames[dateOrder] : std::string();
}

std::string DateOrderGraphName(int dateOrder) {
  std::string quoted;
  // An order outside 0 .. 3 has an empty name, so the result is empty too.
  for (const char c : DateOrderName(dateOrder)) {
    if (c == '-') {
      quoted += "\"-\"";
    } else {
      quoted += c;
    }
  }
  return quoted;
}

std::string FormatDateTime(const DateTime& value, int dateOrder, bool dateOnly) {
  const auto parts = value.Parts();
  if (!parts || !IsDateOrder(dateOrder)) return {};
  const int year = TwoDigitYear(parts->year);
  const char* month = kMonthNames[parts->month - 1];
  std::string text;
  switch (dateOrder) {
    case 0:
      text = Print("%02d-%02d-%02d", parts->day, parts->month, year);
      break;
    case 1:
      text = Print("%02d-%02d-%02d", parts->month, parts->day, year);
      break;
    case 2:
      text = Print("%02d-%s-%02d", parts->day, month, year);
      break;
    // Only order 3 reaches here, because orders outside 0 .. 3 returned early.
    default:
      text = Print("%s-%02d-%02d", month, parts->day, year);
      break;
  }
  if (!dateOnly) text += Print(" %02d:%02d:%02d", parts->hour, parts->minute, parts->second);
  return text;
}

std::string FormatFileDate(const DateTime& value, bool dateOnly) {
  const auto parts = value.Parts();
  if (!parts) return {};
  const int year = TwoDigitYear(parts->year);
  const char* month = kMonthNames[parts->month - 1];
  // Dots replace colons in the time below.
  if (dateOnly) return Print("%02d-%s-%02d", parts->day, month, year);
  return Print("%02d-%s-%02d %02d.%02d.%02d", parts->day, month, year, parts->hour, parts->minute,
               parts->second);
}

std::string FormatTimeOfDay(const DateTime& value) {
  const auto parts = value.Parts();
  if (!parts) return {};
  return Print("%02d:%02d:%02d", parts->hour, parts->minute, parts->second);
}

std::string FormatSpanTime(const DateTimeSpan& span) {
  if (!span.IsValid()) return {};
  // The parts of a negative span are all negative; show the sign once.
  const bool negative = span.Hours() < 0 || span.Minutes() < 0 || span.Seconds() < 0;
  return Print(negative ? "-%02d:%02d:%02d" : "%02d:%02d:%02d", std::abs(span.Hours()),
               std::abs(span.Minutes()), std::abs(span.Seconds()));
}

DateTime SampleTime(const DateTime& start, int intervalSeconds, float position) {
  const DateTime invalid{DateTime::kInvalid, 0};
  const auto parts = start.Parts();
  if (!parts || !std::isfinite(position)) return invalid;
  // Truncation goes toward zero, so -2.9 counts as -2.
  const double intervals = std::trunc(static_cast<double>(position));
  // 9.0e18 lies below 2^63, so the conversion to int64 below stays defined.
  if (std::fabs(intervals) >= 9.0e18) return invalid;
  // The product is formed in WideInt, so it cannot overflow before the FitsInt64 check.
  const WideInt wideElapsed =
      static_cast<WideInt>(static_cast<std::int64_t>(intervals)) * intervalSeconds;
  if (!FitsInt64(wideElapsed)) return invalid;
  const auto elapsed = static_cast<std::int64_t>(wideElapsed);
  // Elapsed seconds go in through hour, minute and second and carry into the date.
  return DateTime::FromFields(parts->year, parts->month, parts->day, parts->hour + elapsed / 3'600,
                              parts->minute + elapsed % 3'600 / 60,
                              parts->second + elapsed % 3'600 % 60);
}

std::string AxisTimeFormat(const DateTime& start, int intervalSeconds, int dateOrder,
                           bool barStyle) {
  // Returned before the start is checked, so this text also comes back for an invalid start.
  if (barStyle) return "*1";
  const auto startDay = DayNumber(start);
  if (!startDay || !IsDateOrder(dateOrder)) return {};
  // Order 2 with 60 s samples from 1900-01-01 00:00:00 gives dd"-"mmm"-"yy
  // hh:nn:ss*0.000694444444+2.000000000000.
  return DateOrderGraphName(dateOrder) + " hh:nn:ss*" +
         FormatFixed(intervalSeconds * kDaysPerSecond, 12) + "+" + FormatFixed(*startDay, 12);
}

std::string MultiGraphAxisTimeFormat(const DateTime& start, int intervalSeconds) {
  const auto startDay = DayNumber(start);
  if (!startDay) return {};
  return "hh:nn:ss*" + FormatFixed(intervalSeconds * kDaysPerSecond, 6) + "+" +
         FormatFixed(*startDay, 6);
}

}  // namespace orv::analysis
