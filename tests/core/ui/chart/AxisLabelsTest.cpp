// Axis label formats and tick placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "analysis/DateTimeFormat.h"
#include "ui/chart/AxisLabelFormat.h"
#include "ui/chart/AxisTicks.h"

namespace orv::ui {
namespace {

using analysis::DateTime;

// The time axis of a data set that starts on 2007-04-23 at 00:00:00 with 60-second samples:
// positions count samples, the format turns them into day numbers.
AxisLabelFormat TimeAxis(int dateOrder, const DateTime& start = DateTime::FromFields(2007, 4, 23)) {
  return AxisLabelFormat::Parse(analysis::AxisTimeFormat(start, 60, dateOrder, false));
}

TEST(AxisLabelFormat, DateCodesShowTheTimeOfASamplePosition) {
  struct Case {
    int dateOrder;
    double position;
    const char* label;
  };
  const Case cases[] = {
      {2, 0.0, "23-Apr-07 00:00:00"},           {2, 61.0, "23-Apr-07 01:01:00"},
      {2, 1'440.0, "24-Apr-07 00:00:00"},  // one day of minutes later
      {2, 0.5, "23-Apr-07 00:00:30"},           {0, 61.0, "23-04-07 01:01:00"},
      {1, 61.0, "04-23-07 01:01:00"},           {3, 61.0, "Apr-23-07 01:01:00"},
      {2, 365.0 * 1'440, "22-Apr-08 00:00:00"},  // across 2008-02-29
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeAxis(c.dateOrder).Format(c.position, 0), c.label)
        << "order " << c.dateOrder << " position " << c.position;
  }
  // The multiple-graph view's time of day only.
  const AxisLabelFormat timeOfDay = AxisLabelFormat::Parse(
      analysis::MultiGraphAxisTimeFormat(DateTime::FromFields(2007, 4, 23, 10, 30, 0), 3'600));
  EXPECT_EQ(timeOfDay.Format(2.0, 0), "12:30:00");
}

TEST(AxisLabelFormat, NumbersLiteralsAndTransforms) {
  struct Case {
    const char* format;
    double value;
    int decimals;  // for formats without a number pattern
    const char* label;
  };
  const Case cases[] = {
      {"", 12.345, 1, "12.3"},
      {"*1", 12.0, 0, "12"},
      {"*1.8+32", 20.0, 1, "68.0"},  // Fahrenheit
      {"*1.8+32", -40.0, 0, "-40"},
      {".##*1.8+32", 20.5, 0, "68.9"},
      {".##", 20.0, 3, "20"},  // optional decimals drop their zeros and the point
      {".##", 0.5, 3, "0.5"},
      {".##", -0.001, 3, "0"},  // no "-0"
      {"0.00", 3.14159, 0, "3.14"},
      {"0.0#", 2.0, 0, "2.0"},
      {"0.0#", 2.257, 0, "2.26"},
      {"*2-1", 3.0, 0, "5"},
      {"*1e1", 2.5, 0, "25"},
      {"\"Day \"dd*1+39195", 0.0, 0, "Day 23"},  // a quoted literal
      {"hh\"h\"nn*1+39195", 0.4375, 0, "10h30"},
      {"#\" °C\"", 21.0, 0, "21 °C"},
      {"dd.mm*1+39195", 0.0, 0, "23.04"},  // a point before a letter is text, not a number
      {"x*abc", 1.0, 0, "x*abc"},          // not a transform: text
      {"\"* not a transform\"", 1.0, 0, "* not a transform"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AxisLabelFormat::Parse(c.format).Format(c.value, c.decimals), c.label)
        << "format " << c.format << " value " << c.value;
  }
}

TEST(AxisLabelFormat, DatesOutOfReachGiveEmptyLabels) {
  EXPECT_EQ(TimeAxis(2).Format(1e12, 0), "");
  EXPECT_TRUE(TimeAxis(2).IsTime());
  EXPECT_DOUBLE_EQ(TimeAxis(2).finestTimeStep(), 1.0 / 86'400.0);
  EXPECT_DOUBLE_EQ(AxisLabelFormat::Parse("dd\"-\"mmm").finestTimeStep(), 1.0);
  EXPECT_FALSE(AxisLabelFormat::Parse(".##*1.8+32").IsTime());
}

TEST(NiceStep, OneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double span;
    int maxTicks;
    double step;
  };
  const Case cases[] = {{10.0, 5, 2.0},      {10.0, 10, 1.0}, {7.0, 10, 1.0},   {0.3, 3, 0.1},
                        {1'234.0, 5, 500.0}, {15.3, 8, 2.0},  {0.004, 4, 0.001}};
  for (const Case& c : cases) {
    EXPECT_NEAR(NiceStep(c.span, c.maxTicks), c.step, c.step * 1e-12)
        << c.span << "/" << c.maxTicks;
  }
}

TEST(NiceTimeStep, WholeClockStepsNeverFinerThanTheLabels) {
  constexpr double kSecond = 1.0 / 86'400.0;
  EXPECT_DOUBLE_EQ(NiceTimeStep(1.0, 6, kSecond), 6.0 * 3'600 * kSecond);  // a day in 6: 6 h
  EXPECT_DOUBLE_EQ(NiceTimeStep(100 * kSecond, 8, kSecond), 15 * kSecond);
  EXPECT_DOUBLE_EQ(NiceTimeStep(kSecond, 8, kSecond), kSecond);  // labels show whole seconds
  EXPECT_DOUBLE_EQ(NiceTimeStep(0.1, 8, 1.0), 1.0);              // a date-only axis steps by days
  EXPECT_DOUBLE_EQ(NiceTimeStep(60.0, 6, kSecond), 10.0);        // past a week: days by 1, 2, 5
}

std::vector<std::string> Labels(const std::vector<AxisTick>& ticks) {
  std::vector<std::string> labels;
  for (const AxisTick& tick : ticks) labels.push_back(tick.label);
  return labels;
}

TEST(AxisTicks, TimeAxisTicksFallOnWholeHours) {
  const std::vector<AxisTick> ticks = AxisTicks(0.0, 1'440.0, TimeAxis(2), 6);
  EXPECT_EQ(Labels(ticks), (std::vector<std::string>{"23-Apr-07 00:00:00", "23-Apr-07 06:00:00",
                                                     "23-Apr-07 12:00:00", "23-Apr-07 18:00:00",
                                                     "24-Apr-07 00:00:00"}));
  ASSERT_EQ(ticks.size(), 5U);
  EXPECT_NEAR(ticks[1].value, 360.0, 1e-6);  // positions, not day numbers
  // A start at 10:07:00 still ticks on the clock, not on the start.
  const std::vector<AxisTick> offset =
      AxisTicks(0.0, 120.0, TimeAxis(2, DateTime::FromFields(2007, 4, 23, 10, 7, 0)), 4);
  EXPECT_EQ(Labels(offset), (std::vector<std::string>{"23-Apr-07 10:30:00", "23-Apr-07 11:00:00",
                                                      "23-Apr-07 11:30:00", "23-Apr-07 12:00:00"}));
  EXPECT_NEAR(offset[0].value, 23.0, 1e-6);
}

TEST(AxisTicks, NumberAndFahrenheitTicks) {
  // The graph view's autoscaled 20 .. 30 range.
  const std::vector<AxisTick> celsius =
      AxisTicks(18.0, 33.333336, AxisLabelFormat::Parse(".##"), 8);
  EXPECT_EQ(Labels(celsius),
            (std::vector<std::string>{"18", "20", "22", "24", "26", "28", "30", "32"}));
  // Fahrenheit ticks sit on whole shown degrees; their values stay in Celsius.
  const std::vector<AxisTick> fahrenheit =
      AxisTicks(0.0, 10.0, AxisLabelFormat::Parse(".##*1.8+32"), 4);
  EXPECT_EQ(Labels(fahrenheit), (std::vector<std::string>{"35", "40", "45", "50"}));
  EXPECT_NEAR(fahrenheit[0].value, 3.0 / 1.8, 1e-12);
  // Decimals follow the step when the format has no pattern.
  EXPECT_EQ(Labels(AxisTicks(0.0, 1.0, AxisLabelFormat::Parse(""), 5)),
            (std::vector<std::string>{"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}));
  // A negative factor still lists ticks in ascending axis value.
  const std::vector<AxisTick> flipped = AxisTicks(0.0, 10.0, AxisLabelFormat::Parse("*-1"), 2);
  EXPECT_EQ(Labels(flipped), (std::vector<std::string>{"0", "-5", "-10"}));
  EXPECT_TRUE(AxisTicks(5.0, 5.0, AxisLabelFormat(), 4).empty());
}

TEST(AxisTicks, LabelledValuesInsideTheRange) {
  const std::vector<AxisTick> contact = {{1.0, "Close"}, {0.0, "Open"}};
  EXPECT_EQ(Labels(LabelledTicks(-0.5, 1.5, contact)), (std::vector<std::string>{"Open", "Close"}));
  EXPECT_EQ(Labels(LabelledTicks(0.5, 1.5, contact)), (std::vector<std::string>{"Close"}));
}

}  // namespace
}  // namespace orv::ui
