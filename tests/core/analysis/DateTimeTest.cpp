/*
 * Checks DateTime, a count of 100 ns ticks from 1601-01-01 held in a signed 64-bit value, and
 * DateTimeSpan, a signed tick count. Fixed dates checked against an independent calendar, the two
 * ends of the tick range and a seeded random sweep all make sure that reading fields out and
 * setting them back agree. The tests also cover carrying and borrowing between fields, rounding of
 * nanoseconds to ticks, refusal of years or sums that do not fit, and arithmetic that gives an
 * invalid value instead of wrapping.
 */
#include "analysis/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace orv::analysis {
namespace {

// The ends of the tick scale, used both as test inputs and as the edge values that must not wrap.
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// A fixed date with its distance in days from the tick origin and the weekday and day of year it
// must read out as.
struct CivilDay {
  int year, month, day;
  std::int64_t daysSince1601;
  int dayOfWeek;  // 1 = Sunday
  int dayOfYear;
};

// Made with Python's datetime module: (date(y, m, d) - date(1601, 1, 1)).days,
// isoweekday() % 7 + 1 and timetuple().tm_yday. Years outside 1 .. 9999 were first moved into
// that range by whole 400-year cycles (146097 days, a whole number of weeks), over which the
// Gregorian calendar repeats; year 0 is 1 BC.
constexpr CivilDay kCivilDays[] = {
    {1601, 1, 1, 0, 2, 1},
    {1899, 12, 30, 109205, 7, 364},
    {1970, 1, 1, 134774, 5, 1},
    {2002, 3, 24, 146544, 1, 83},
    {2007, 4, 23, 148400, 2, 113},
    {1600, 1, 1, -366, 7, 1},
    {1600, 2, 28, -308, 2, 59},
    {1600, 2, 29, -307, 3, 60},
    {1600, 3, 1, -306, 4, 61},
    {1600, 12, 31, -1, 1, 366},
    {1700, 2, 28, 36217, 1, 59},
    {1700, 3, 1, 36218, 2, 60},
    {1900, 2, 28, 109265, 4, 59},
    {1900, 3, 1, 109266, 5, 60},
    {1900, 12, 31, 109571, 2, 365},
    {2000, 2, 28, 145789, 2, 59},
    {2000, 2, 29, 145790, 3, 60},
    {2000, 3, 1, 145791, 4, 61},
    {2000, 12, 31, 146096, 1, 366},
    {2100, 2, 28, 182314, 1, 59},
    {2100, 3, 1, 182315, 2, 60},
    {2100, 12, 31, 182620, 6, 365},
    {9999, 12, 31, 3067670, 6, 365},
    {1, 1, 1, -584388, 2, 1},
    {0, 2, 29, -584695, 3, 60},
    {0, 3, 1, -584694, 4, 61},
    {0, 1, 1, -584754, 7, 1},
    {-1, 12, 31, -584755, 6, 365},
    {-1, 3, 1, -585060, 2, 60},
    {-100, 3, 1, -621219, 5, 60},
    {-400, 2, 29, -730792, 3, 60},
    {-401, 12, 31, -730852, 6, 365},
    {-4713, 11, 24, -2305814, 2, 328},
    {-27000, 1, 1, -10446301, 4, 1},
    {-27626, 12, 31, -10674579, 3, 365},
    {28000, 2, 29, 9642095, 3, 60},
    {29000, 1, 1, 10007279, 4, 1},
    {29000, 12, 31, 10007643, 4, 365},
};

// Each date is checked both ways: the fields build exactly the midnight tick, and ticks read back
// as the fields.
TEST(DateTimeTest, CivilDatesMatchAnIndependentCalendar) {
  for (const CivilDay& c : kCivilDays) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    // Negative day counts give negative ticks, so the dates before 1601 test the read-out below
    // zero.
    const std::int64_t midnight = c.daysSince1601 * kTicksPerDay;
    EXPECT_EQ(DateTime::FromFields(c.year, c.month, c.day), DateTime::FromTicks(midnight));

    // The first and the last tick of the day read out as that day (floor, also before 1601).
    for (const std::int64_t ticks : {midnight, midnight + kTicksPerDay - 1}) {
      // For 1600-12-31 the last tick is -1; it must read as that day and not as 1601-01-01, so the
      // day is found by flooring.
      const auto parts = DateTime::FromTicks(ticks).Parts();
      ASSERT_TRUE(parts.has_value());
      EXPECT_EQ(parts->year, c.year);
      EXPECT_EQ(parts->month, c.month);
      EXPECT_EQ(parts->day, c.day);
      EXPECT_EQ(parts->dayOfWeek, c.dayOfWeek);
      EXPECT_EQ(parts->dayOfYear, c.dayOfYear);
    }
  }
}

// 1234567 ticks are 123 ms, 456 us and 7 hundreds of nanoseconds, which fill the three sub-second
// fields separately.
TEST(DateTimeTest, ReadsOutEveryField) {
  // 2002-03-24 10:05:09.1234567, built from the day count of the table.
  const DateTime value = DateTime::FromTicks(146544 * kTicksPerDay +
                                             (10 * 3600 + 5 * 60 + 9) * kTicksPerSecond + 1234567);
  // The fields are year, month, day, hour, minute, second, millisecond, microsecond and hundreds
  // of nanoseconds, then day of week and day of year; 2002-03-24 is a Sunday, day 83.
  const DateTimeParts expected{2002, 3, 24, 10, 5, 9, 123, 456, 7, 1, 83};
  EXPECT_EQ(value.Parts(), expected);
  EXPECT_EQ(value.Year(), 2002);
  EXPECT_EQ(value.Month(), 3);
  EXPECT_EQ(value.Day(), 24);
  EXPECT_EQ(value.Hour(), 10);
  EXPECT_EQ(value.Minute(), 5);
  EXPECT_EQ(value.Second(), 9);
  EXPECT_EQ(value.DayOfWeek(), 1);
  EXPECT_EQ(value.DayOfYear(), 83);
  // 700 ns is exactly 7 ticks, so building from the fields gives the same value back.
  EXPECT_EQ(DateTime::FromFields(2002, 3, 24, 10, 5, 9, 123, 456, 700), value);
}

TEST(DateTimeTest, ReadsOutTheEndsOfTheTickRange) {
  // Dates made with Python as in the table above.
  const DateTimeParts earliest{-27627, 4, 19, 21, 11, 54, 522, 419, 2, 5, 109};
  const DateTimeParts latest{30828, 9, 14, 2, 48, 5, 477, 580, 7, 5, 258};
  // Both extreme ticks still read out as full dates, with no overflow in the day split.
  EXPECT_EQ(DateTime::FromTicks(kInt64Min).Parts(), earliest);
  EXPECT_EQ(DateTime::FromTicks(kInt64Max).Parts(), latest);
}

// Each accessor reports -1 when the value is not valid, and Parts gives no value at all.
TEST(DateTimeTest, NotValidValuesReadOutAsMinusOne) {
  for (const DateTime value : {DateTime{DateTime::kInvalid, 0}, DateTime{DateTime::kNull, 0}}) {
    EXPECT_FALSE(value.Parts().has_value());
    EXPECT_EQ(value.Year(), -1);
    EXPECT_EQ(value.Month(), -1);
    EXPECT_EQ(value.Day(), -1);
    EXPECT_EQ(value.Hour(), -1);
    EXPECT_EQ(value.Minute(), -1);
    EXPECT_EQ(value.Second(), -1);
    EXPECT_EQ(value.DayOfWeek(), -1);
    EXPECT_EQ(value.DayOfYear(), -1);
  }
}

// The fields are 64-bit so that cases can pass values such as kInt64Max straight through.
struct Carry {
  std::int64_t fields[6];  // year, month, day, hour, minute, second as given
  int expected[6];         // the date and time they stand for
};

// Fields out of range are not refused: they are added in, so hour 25 becomes 1:00 the next day and
// 1900-02-29 becomes March 1, because 1900 is not a leap year.
TEST(DateTimeTest, SetDateTimeCarriesOverflowIntoLargerFields) {
  const Carry cases[] = {
      {{2007, 4, 23, 25, 0, 0}, {2007, 4, 24, 1, 0, 0}},
      {{2007, 4, 23, 23, 59, 60}, {2007, 4, 24, 0, 0, 0}},
      {{2007, 4, 23, 0, 0, 3661}, {2007, 4, 23, 1, 1, 1}},
      {{1900, 2, 29, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}},
      {{2000, 2, 29, 0, 0, 0}, {2000, 2, 29, 0, 0, 0}},
      {{2007, 1, 32, 0, 0, 0}, {2007, 2, 1, 0, 0, 0}},
      {{2007, 12, 31, 24, 0, 0}, {2008, 1, 1, 0, 0, 0}},
      {{2007, 4, 23, 0, 90, 0}, {2007, 4, 23, 1, 30, 0}},
      {{2007, 4, 23, 0, 0, 86400 * 365}, {2008, 4, 22, 0, 0, 0}},  // 2008 is a leap year
      // Negative fields borrow from larger ones.
      {{2007, 3, 0, 0, 0, 0}, {2007, 2, 28, 0, 0, 0}},
      {{2007, 4, 23, 0, 0, -1}, {2007, 4, 22, 23, 59, 59}},
      {{1601, 1, 1, -1, 0, 0}, {1600, 12, 31, 23, 0, 0}},
      {{-1, 1, 1, 0, 0, -1}, {-2, 12, 31, 23, 59, 59}},
  };
  for (const Carry& c : cases) {
    const auto& f = c.fields;
    SCOPED_TRACE(testing::Message() << f[0] << "-" << f[1] << "-" << f[2] << " " << f[3] << ":"
                                    << f[4] << ":" << f[5]);
    // A default DateTime is filled by SetDateTime, which returns true and leaves it valid.
    DateTime value;
    ASSERT_TRUE(value.SetDateTime(f[0], f[1], f[2], f[3], f[4], f[5]));
    ASSERT_TRUE(value.IsValid());
    const auto parts = value.Parts();
    ASSERT_TRUE(parts.has_value());
    const int got[6] = {parts->year, parts->month,  parts->day,
                        parts->hour, parts->minute, parts->second};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], c.expected[i]) << "field " << i;
  }
}

// Nanoseconds round half up to the 100 ns tick (49 gives 0, 50 gives 1, 150 gives 2), and larger
// sub-second fields carry into seconds just as the date fields do.
TEST(DateTimeTest, SubSecondFieldsCarryAndNanosecondsRoundToTicks) {
  const std::int64_t base = DateTime::FromFields(2007, 4, 23).ticks;
  struct Case {
    std::int64_t millisecond, microsecond, nanosecond, ticksAfterBase;
  };
  const Case cases[] = {
      {1500, 0, 0, 15'000'000}, {0, 1000, 0, 10'000}, {0, 0, 49, 0},   {0, 0, 50, 1},
      {0, 0, 149, 1},           {0, 0, 150, 2},       {0, 0, 999, 10}, {-1, 0, 0, -10'000},
      {0, 999, 999, 10'000},  // 999.999 us rounds up into the next millisecond
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.millisecond << " ms " << c.microsecond << " us " << c.nanosecond << " ns");
    EXPECT_EQ(
        DateTime::FromFields(2007, 4, 23, 0, 0, 0, c.millisecond, c.microsecond, c.nanosecond),
        DateTime::FromTicks(base + c.ticksAfterBase));
  }
}

// Years beyond plus or minus 29000 and months outside 1 to 12 are refused outright, and so are
// sums that overflow or fall outside the tick range; -29000 is inside the year limit but before
// the earliest tick.
TEST(DateTimeTest, SetDateTimeRefusesBadYearMonthAndUnrepresentableResults) {
  struct Case {
    std::int64_t year, month, day, hour;
  };
  const Case refused[] = {
      {29001, 1, 1, 0},        {-29001, 1, 1, 0},       {2007, 0, 1, 0},
      {2007, 13, 1, 0},        {-29000, 1, 1, 0},  // before the earliest tick (about -27627)
      {2007, 1, 1, kInt64Max}, {2007, 1, kInt64Min, 0},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour);
    // The value starts out valid, so the check shows that a refusal also marks it invalid instead
    // of keeping the old date.
    DateTime value = DateTime::FromFields(2007, 4, 23);
    ASSERT_TRUE(value.IsValid());
    EXPECT_FALSE(value.SetDateTime(c.year, c.month, c.day, c.hour, 0, 0));
    EXPECT_EQ(value.status, DateTime::kInvalid);
    EXPECT_EQ(value.Year(), -1);
  }

  // The ends that still fit: the last tick of year 29000 and the first tick of the scale.
  EXPECT_EQ(DateTime::FromFields(29000, 12, 31, 23, 59, 59, 999, 999, 900),
            DateTime::FromTicks((10007643 + 1) * kTicksPerDay - 1));
  EXPECT_EQ(DateTime::FromFields(-27627, 4, 19, 21, 11, 54, 522, 419, 200),
            DateTime::FromTicks(kInt64Min));
  // 100 ns less than the earliest tick lies below kInt64Min and is refused.
  EXPECT_FALSE(DateTime::FromFields(-27627, 4, 19, 21, 11, 54, 522, 419, 100).IsValid());
}

// A plain Gregorian month length that does not use the code under test; month must be 1 to 12.
int DaysInMonth(int year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Random ticks are read out, each field is range-checked, and the value is rebuilt from its
// fields; the rebuilt value must equal the tick count exactly.
TEST(DateTimeTest, ReadOutAndSetDateTimeAgreeOverTheWholeRange) {
  // From the earliest tick to the last tick of year 29000, the largest year SetDateTime takes.
  const std::int64_t lastTick = DateTime::FromFields(29001, 1, 1).ticks - 1;
  // A fixed seed keeps the 200000 draws the same on every run, so a failing tick can be
  // reproduced.
  std::mt19937_64 random(20070423);
  std::uniform_int_distribution<std::int64_t> anyTick(kInt64Min, lastTick);
  for (int i = 0; i < 200'000; ++i) {
    const DateTime value = DateTime::FromTicks(anyTick(random));
    const auto p = value.Parts();
    ASSERT_TRUE(p.has_value());
    // Every field in its own range: carrying would otherwise hide a bad read-out.
    ASSERT_TRUE(p->month >= 1 && p->month <= 12) << value.ticks;
    ASSERT_TRUE(p->day >= 1 && p->day <= DaysInMonth(p->year, p->month)) << value.ticks;
    ASSERT_TRUE(p->hour >= 0 && p->hour < 24 && p->minute >= 0 && p->minute < 60 &&
                p->second >= 0 && p->second < 60)
        << value.ticks;
    ASSERT_TRUE(p->millisecond >= 0 && p->millisecond < 1000 && p->microsecond >= 0 &&
                p->microsecond < 1000 && p->hundredNanoseconds >= 0 && p->hundredNanoseconds < 10)
        << value.ticks;
    ASSERT_EQ(DateTime::FromFields(p->year, p->month, p->day, p->hour, p->minute, p->second,
                                   p->millisecond, p->microsecond, p->hundredNanoseconds * 100),
              value);
    // Day of week and day of year move with the day.
    const auto previousDay = DateTime::FromTicks(value.ticks - kTicksPerDay).Parts();
    // The day before is only compared when a whole day lies before the value on the scale.
    if (previousDay && value.ticks >= kInt64Min + kTicksPerDay) {
      // The weekday wraps from 7 (Saturday) back to 1 (Sunday).
      ASSERT_EQ(p->dayOfWeek, previousDay->dayOfWeek % 7 + 1) << value.ticks;
      // The day of year restarts at 1 only on January 1 and otherwise goes up by one.
      ASSERT_EQ(p->dayOfYear, p->month == 1 && p->day == 1 ? 1 : previousDay->dayOfYear + 1)
          << value.ticks;
    }
  }
}

// 22:00 plus 1 day 2:03:04 crosses two midnights and lands on the 25th at 00:03:04, and
// subtracting the span crosses one midnight back to 19:56:56 on the 22nd.
TEST(DateTimeTest, AddsSpansAndSubtractsValues) {
  const DateTime start = DateTime::FromFields(2007, 4, 23, 22, 0, 0);
  const DateTimeSpan span = DateTimeSpan::FromParts(1, 2, 3, 4);
  EXPECT_EQ(start + span, DateTime::FromFields(2007, 4, 25, 0, 3, 4));
  EXPECT_EQ(start - span, DateTime::FromFields(2007, 4, 22, 19, 56, 56));
  EXPECT_EQ(DateTime::FromFields(2007, 4, 25, 0, 3, 4) - start, span);
  EXPECT_EQ(start - DateTime::FromFields(2007, 4, 25, 0, 3, 4),
            DateTimeSpan::FromTicks(-span.ticks));
  // Tick 0 is 1601-01-01, and 109205 days later is 1899-12-30, as in the table.
  EXPECT_EQ(DateTime::FromFields(1899, 12, 30) - DateTime::FromTicks(0),
            DateTimeSpan::FromParts(109205, 0, 0, 0));

  // An invalid or null value on either side makes every result invalid.
  const DateTime invalid{DateTime::kInvalid, 0};
  const DateTime null{DateTime::kNull, 0};
  EXPECT_FALSE((invalid + span).IsValid());
  EXPECT_FALSE((start + DateTimeSpan{DateTimeSpan::kInvalid, 0}).IsValid());
  EXPECT_FALSE((null - start).IsValid());
  EXPECT_FALSE((start - null).IsValid());
  // Leaving the tick range gives an invalid value, not a wrapped one.
  EXPECT_FALSE((DateTime::FromTicks(kInt64Max) + DateTimeSpan::FromTicks(1)).IsValid());
  EXPECT_FALSE((DateTime::FromTicks(kInt64Min) - DateTimeSpan::FromTicks(1)).IsValid());
  EXPECT_FALSE((DateTime::FromTicks(kInt64Max) - DateTime::FromTicks(-1)).IsValid());
  // The two extremes added together give -1, which is in range and therefore valid.
  EXPECT_EQ((DateTime::FromTicks(kInt64Max) + DateTimeSpan::FromTicks(kInt64Min)).ticks, -1);
}

// Totals and parts are cut toward zero and keep the sign of the span; hours are taken within the
// day, so 49 hours is 2 days and 1 hour.
TEST(DateTimeSpanTest, SplitsIntoTotalsAndParts) {
  struct Case {
    DateTimeSpan span;
    std::int64_t totalSeconds, totalDays;
    int hours, minutes, seconds;
  };
  const Case cases[] = {
      {DateTimeSpan::FromParts(1, 2, 3, 4), 93784, 1, 2, 3, 4},
      {DateTimeSpan::FromParts(-1, -2, -3, -4), -93784, -1, -2, -3, -4},
      {DateTimeSpan::FromParts(0, 0, 0, 59, 999, 999), 59, 0, 0, 0, 59},  // truncated
      {DateTimeSpan::FromParts(0, 0, 90, 0), 5400, 0, 1, 30, 0},
      {DateTimeSpan::FromParts(0, 49, 0, 0), 176400, 2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span.ticks);
    ASSERT_TRUE(c.span.IsValid());
    EXPECT_EQ(c.span.TotalSeconds(), c.totalSeconds);
    EXPECT_EQ(c.span.TotalDays(), c.totalDays);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
  }
}

// Half of a tick rounds away from zero on both sides: 150 ns gives 2 ticks and -150 ns gives -2.
TEST(DateTimeSpanTest, SetDateTimeSpanRoundsNanosecondsAndRefusesOverflow) {
  EXPECT_EQ(DateTimeSpan::FromParts(0, 0, 0, 0, 0, 0, 150).ticks, 2);
  EXPECT_EQ(DateTimeSpan::FromParts(0, 0, 0, 0, 0, 0, -150).ticks, -2);
  EXPECT_EQ(DateTimeSpan::FromParts(0, 0, 0, 0, 0, 0, 149).ticks, 1);

  DateTimeSpan span = DateTimeSpan::FromParts(1, 0, 0, 0);
  // 20,000,000 days are 1.728e19 ticks, above the int64 limit of about 9.22e18, while 10,000,000
  // days (8.64e18) still fit.
  EXPECT_FALSE(span.SetDateTimeSpan(20'000'000, 0, 0, 0));  // about 54800 years of ticks
  EXPECT_EQ(span.status, DateTimeSpan::kInvalid);
  EXPECT_TRUE(span.SetDateTimeSpan(10'000'000, 0, 0, 0));
  EXPECT_TRUE(span.IsValid());
  EXPECT_FALSE(DateTimeSpan::FromParts(0, kInt64Max, kInt64Max, kInt64Max).IsValid());
}

}  // namespace
}  // namespace orv::analysis
