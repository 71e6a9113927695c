/*
 * Checks the text formatters for dates, times and spans: the four date orders, two-digit years,
 * file-name dates, time of day, span clocks, the order names, sample times built from a start plus
 * whole intervals, and the axis format strings that turn a sample position into a date. Each test
 * builds values with DateTime::FromFields or DateTimeSpan::FromParts and compares exact strings,
 * so any change in padding, separators or rounding shows up as a failure.
 */
#include "analysis/DateTimeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orv::analysis {
namespace {

// The two statuses that are not valid, both at tick 0; every formatter below must treat them
// alike.
const DateTime kInvalid{DateTime::kInvalid, 0};
const DateTime kNull{DateTime::kNull, 0};

// Orders 0 and 1 give numeric months, 2 and 3 give month names; any order outside 0 to 3 gives
// empty text rather than a fallback.
TEST(DateTimeFormatTest, FormatsInEveryDateOrder) {
  const DateTime value = DateTime::FromFields(2002, 3, 24, 10, 5, 9);
  struct Case {
    int order;
    const char* withTime;
    const char* dateOnly;
  };
  const Case cases[] = {
      {0, "24-03-02 10:05:09", "24-03-02"},
      {1, "03-24-02 10:05:09", "03-24-02"},
      {2, "24-Mar-02 10:05:09", "24-Mar-02"},
      {3, "Mar-24-02 10:05:09", "Mar-24-02"},
      {4, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(FormatDateTime(value, c.order, false), c.withTime);
    EXPECT_EQ(FormatDateTime(value, c.order, true), c.dateOnly);
  }
  // The file date keeps the dd-Mmm-yy order whatever the chosen order, and separates the time with
  // dots instead of colons.
  EXPECT_EQ(FormatFileDate(value, false), "24-Mar-02 10.05.09");
  EXPECT_EQ(FormatFileDate(value, true), "24-Mar-02");
  EXPECT_EQ(FormatTimeOfDay(value), "10:05:09");
}

// The year keeps only its last two digits, so 2100 prints as 00 and 1999 as 99.
TEST(DateTimeFormatTest, PadsFieldsAndYears) {
  const DateTime value = DateTime::FromFields(2100, 12, 1, 0, 0, 0);
  EXPECT_EQ(FormatDateTime(value, 0, false), "01-12-00 00:00:00");
  EXPECT_EQ(FormatDateTime(DateTime::FromFields(1999, 1, 2, 23, 59, 59), 3, false),
            "Jan-02-99 23:59:59");
  // Years before 0 still give two digits: -1 is 99 of the century before year 0.
  EXPECT_EQ(FormatFileDate(DateTime::FromFields(-1, 6, 5), true), "05-Jun-99");
}

// A null value formats exactly like an invalid one, and SampleTime passes the non-valid status on
// instead of adding to tick 0.
TEST(DateTimeFormatTest, NotValidValuesFormatAsEmptyText) {
  for (const DateTime& value : {kInvalid, kNull}) {
    EXPECT_EQ(FormatDateTime(value, 2, false), "");
    EXPECT_EQ(FormatDateTime(value, 2, true), "");
    EXPECT_EQ(FormatFileDate(value, false), "");
    EXPECT_EQ(FormatTimeOfDay(value), "");
    EXPECT_EQ(AxisTimeFormat(value, 60, 2, false), "");
    EXPECT_EQ(MultiGraphAxisTimeFormat(value, 60), "");
    EXPECT_FALSE(SampleTime(value, 60, 1.0f).IsValid());
  }
  EXPECT_EQ(FormatSpanTime(DateTimeSpan{DateTimeSpan::kInvalid, 0}), "");
}

// Whole days are dropped and fractions of a second are cut off, so 1 day 2:03:04 shows 02:03:04
// and 23:59:59.999 stays 23:59:59.
TEST(DateTimeFormatTest, SpanTimeShowsHoursMinutesSecondsWithoutDays) {
  EXPECT_EQ(FormatSpanTime(DateTimeSpan::FromParts(1, 2, 3, 4)), "02:03:04");
  EXPECT_EQ(FormatSpanTime(DateTimeSpan::FromParts(0, 23, 59, 59, 999)), "23:59:59");
  EXPECT_EQ(FormatSpanTime(DateTimeSpan::FromParts(3, 0, 0, 0)), "00:00:00");
  // A negative span keeps one sign instead of one per field.
  EXPECT_EQ(FormatSpanTime(DateTimeSpan::FromParts(-1, -2, -3, -4)), "-02:03:04");
  EXPECT_EQ(FormatSpanTime(DateTimeSpan::FromParts(0, 0, 0, -4)), "-00:00:04");
}

// The graph names quote each dash so that it is taken as literal text in the axis format.
TEST(DateTimeFormatTest, DateOrderNames) {
  const char* names[] = {"dd-mm-yy", "mm-dd-yy", "dd-mmm-yy", "mmm-dd-yy"};
  const char* graphNames[] = {R"(dd"-"mm"-"yy)", R"(mm"-"dd"-"yy)", R"(dd"-"mmm"-"yy)",
                              R"(mmm"-"dd"-"yy)"};
  for (int order = 0; order < 4; ++order) {
    EXPECT_EQ(DateOrderName(order), names[order]);
    EXPECT_EQ(DateOrderGraphName(order), graphNames[order]);
  }
  EXPECT_EQ(DateOrderName(4), "");
  EXPECT_EQ(DateOrderGraphName(-1), "");
  // The default order is the one with the month name in the middle, order 2.
  EXPECT_EQ(DateOrderName(kDefaultDateOrder), "dd-mmm-yy");
}

// The position is cut toward zero before it is multiplied by the interval in seconds: 2.9 becomes
// 2 (two minutes on), and -1.5 becomes -1 (one minute back).
TEST(DateTimeFormatTest, SampleTimeCountsWholeIntervalsFromTheStart) {
  const DateTime start = DateTime::FromFields(2007, 4, 23, 10, 30, 15);
  struct Case {
    int interval;
    float position;
    DateTime expected;
  };
  // 24 x 366 hours lands on the same date a year later because February 2008 has 29 days.
  const Case cases[] = {
      {60, 0.0f, start},
      {60, 1440.0f, DateTime::FromFields(2007, 4, 24, 10, 30, 15)},  // one day later
      {60, 2.9f, DateTime::FromFields(2007, 4, 23, 10, 32, 15)},     // 2.9 counts as 2
      {60, -1.5f, DateTime::FromFields(2007, 4, 23, 10, 29, 15)},
      {3600, 24.0f * 366, DateTime::FromFields(2008, 4, 23, 10, 30, 15)},
      {1, 3661.0f, DateTime::FromFields(2007, 4, 23, 11, 31, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " x " << c.interval);
    EXPECT_EQ(SampleTime(start, c.interval, c.position), c.expected);
  }
  // The same day-later sample written in order 2.
  EXPECT_EQ(FormatDateTime(SampleTime(start, 60, 1440.0f), 2, false), "24-Apr-07 10:30:15");
}

// The start's 750 ms is dropped before the interval is added, so 10:30:15.750 plus 10 s gives
// exactly 10:30:25.
TEST(DateTimeFormatTest, SampleTimeDropsTheStartsFractionAndRefusesUnusablePositions) {
  const DateTime start = DateTime::FromFields(2007, 4, 23, 10, 30, 15, 750);
  EXPECT_EQ(SampleTime(start, 10, 1.0f), DateTime::FromFields(2007, 4, 23, 10, 30, 25));

  EXPECT_FALSE(SampleTime(start, 60, std::numeric_limits<float>::quiet_NaN()).IsValid());
  EXPECT_FALSE(SampleTime(start, 60, std::numeric_limits<float>::infinity()).IsValid());
  EXPECT_FALSE(SampleTime(start, 60, std::numeric_limits<float>::max()).IsValid());
  // 65535 s times 1e15 is far past the largest tick, so the result is refused instead of wrapping.
  EXPECT_FALSE(SampleTime(start, 65535, 1e15f).IsValid());  // beyond the tick range
}

// The format is the date pattern, then hh:nn:ss, then scale and offset in days: 60 s is 60 / 86400
// = 0.000694444444 days, and 2007-04-23 lies 148400 - 109205 = 39195 days after 1899-12-30; a
// start at 18:00 adds 0.75.
TEST(DateTimeFormatTest, AxisTimeFormatGivesIntervalAndStartAsDayNumbers) {
  const DateTime start = DateTime::FromFields(2007, 4, 23);
  EXPECT_EQ(AxisTimeFormat(start, 60, 2, false),
            R"(dd"-"mmm"-"yy hh:nn:ss*0.000694444444+39195.000000000000)");
  EXPECT_EQ(AxisTimeFormat(start, 60, 0, false),
            R"(dd"-"mm"-"yy hh:nn:ss*0.000694444444+39195.000000000000)");
  EXPECT_EQ(AxisTimeFormat(DateTime::FromFields(2007, 4, 23, 18, 0, 0), 1, 3, false),
            R"(mmm"-"dd"-"yy hh:nn:ss*0.000011574074+39195.750000000000)");
  // The multi-graph form has no date pattern and six decimals; a start half a day after 1899-12-30
  // gives the offset 0.5.
  EXPECT_EQ(MultiGraphAxisTimeFormat(start, 60), "hh:nn:ss*0.000694+39195.000000");
  EXPECT_EQ(MultiGraphAxisTimeFormat(DateTime::FromFields(1899, 12, 30, 12, 0, 0), 86400),
            "hh:nn:ss*1.000000+0.500000");

  // With the last flag set, the result is "*1" even for an invalid start, while order 4 without it
  // gives empty text.
  EXPECT_EQ(AxisTimeFormat(start, 60, 2, true), "*1");
  EXPECT_EQ(AxisTimeFormat(kInvalid, 60, 2, true), "*1");
  EXPECT_EQ(AxisTimeFormat(start, 60, 4, false), "");
}

}  // namespace
}  // namespace orv::analysis
