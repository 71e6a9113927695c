// Resampling a channel to a coarser display rate: which readings each period takes, the two
// methods, the rule that keeps high alarms visible, and gaps.
#include "analysis/Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace orv::analysis {
namespace {

std::vector<float> Range(int first, int last) {
  std::vector<float> out;
  for (int p = first; p <= last; ++p) out.push_back(static_cast<float>(p));
  return out;
}

ResampledSamples Resample(const std::vector<float>& positions, const std::vector<float>& values,
                          int rate, ResampleMethod method, float low = -1000.0F,
                          float high = 1000.0F, int interval = 60) {
  const auto plan = PlanResample(positions, interval, rate);
  EXPECT_TRUE(plan.has_value());
  if (!plan) return {};
  return ResampleChannel(positions, values, interval, *plan, low, high, method);
}

TEST(PlanResample, PeriodsComeFromTheFirstChannel) {
  const std::vector<float> positions = {10.7F, 11.0F, 70.9F};
  const auto plan = PlanResample(positions, 60, 600);
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->firstIntervals, 10);        // trunc(10.7)
  EXPECT_EQ(plan->lastPeriod, 7);             // trunc(70.9 × 60 / 600)
  EXPECT_EQ(plan->StartShiftSeconds(), 600);  // 10 intervals of 60 s

  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& [p, interval, rate] :
       std::vector<std::tuple<std::vector<float>, int, int>>{{positions, 60, 60},
                                                             {{}, 60, 600},
                                                             {positions, 0, 600},
                                                             {positions, 60, 0},
                                                             {{0.0F, nan}, 60, 600},
                                                             {{1.0e30F}, 60, 600}}) {
    EXPECT_FALSE(PlanResample(p, interval, rate).has_value()) << interval << " " << rate;
  }
}

TEST(ResampleChannel, AveragesEachPeriodUnlessItsHighestReadingIsAnAlarm) {
  struct Case {
    std::vector<float> values;
    float low;
    float high;
    float expected;
  };
  const Case cases[] = {
      {{20.0F, 21.0F, 35.0F}, -30.0F, 30.0F, 35.0F},  // an alarm reading stays visible
      {{20.0F, 21.0F, 22.0F}, -30.0F, 30.0F, 21.0F},
      {{20.0F, 21.0F, 25.0F}, 22.0F, 30.0F, 22.0F},  // the highest reading is no alarm: the mean
      {{20.0F, 21.0F, 22.0F}, 50.0F, 30.0F, 50.0F},  // levels the wrong way round: m starts at L
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Three readings one minute apart, all within the first period of ten minutes.
    const ResampledSamples out =
        Resample({0.0F, 1.0F, 2.0F}, c.values, 600, ResampleMethod::kAverage, c.low, c.high);
    EXPECT_EQ(out.positions, std::vector<float>{0.0F});
    EXPECT_EQ(out.values, std::vector<float>{c.expected});
  }
}

TEST(ResampleChannel, PeriodsEndHalfARateAfterTheirTime) {
  // Readings every minute from minute 0 to 26; ten-minute periods end at 5, 15 and 25 minutes,
  // and the last period is trunc(26 × 60 / 600) = 2.
  std::vector<float> values;
  for (int p = 0; p <= 26; ++p) values.push_back(static_cast<float>(100 + p));
  const ResampledSamples average = Resample(Range(0, 26), values, 600, ResampleMethod::kAverage);
  EXPECT_EQ(average.positions, (std::vector<float>{0.0F, 1.0F, 2.0F}));
  // Minutes 0..5, 6..15 and 16..25; minute 26 lies beyond the last period.
  EXPECT_EQ(average.values, (std::vector<float>{102.5F, 110.5F, 120.5F}));

  const ResampledSamples closest =
      Resample(Range(0, 26), values, 600, ResampleMethod::kCloseSample);
  EXPECT_EQ(closest.positions, (std::vector<float>{0.0F, 1.0F, 2.0F}));
  EXPECT_EQ(closest.values, (std::vector<float>{100.0F, 110.0F, 120.0F}));
}

TEST(ResampleChannel, CloseSampleTakesTheFirstOfEquallyCloseReadingsButKeepsAlarms) {
  // Period 1 (centred on minute 10) holds minutes 9 and 11, equally far from its time.
  const std::vector<float> positions = {0.0F, 9.0F, 11.0F, 20.0F};
  const std::vector<float> values = {1.0F, 2.0F, 3.0F, 4.0F};
  const ResampledSamples out = Resample(positions, values, 600, ResampleMethod::kCloseSample);
  EXPECT_EQ(out.positions, (std::vector<float>{0.0F, 1.0F, 2.0F}));
  EXPECT_EQ(out.values, (std::vector<float>{1.0F, 2.0F, 4.0F}));

  const ResampledSamples alarm = Resample(positions, {1.0F, 2.0F, 40.0F, 4.0F}, 600,
                                          ResampleMethod::kCloseSample, -10.0F, 30.0F);
  EXPECT_EQ(alarm.values, (std::vector<float>{1.0F, 40.0F, 4.0F}));
}

TEST(ResampleChannel, GapsKeepTheirPlaceAndAStartAfterPositionZeroShiftsThePeriods) {
  // Readings at minutes 30..35 and 60..65 after a start at minute 30: the group's periods start
  // there, so the first block is period 0 and the second, half an hour later, period 3.
  std::vector<float> positions = Range(30, 35);
  for (float p : Range(60, 65)) positions.push_back(p);
  const std::vector<float> values(positions.size(), 5.0F);
  const auto plan = PlanResample(positions, 60, 600);
  ASSERT_TRUE(plan.has_value());
  ASSERT_EQ(plan->firstIntervals, 30);
  const ResampledSamples out =
      ResampleChannel(positions, values, 60, *plan, -50.0F, 50.0F, ResampleMethod::kAverage);
  EXPECT_EQ(out.positions, (std::vector<float>{0.0F, 3.0F}));
  EXPECT_EQ(out.values, (std::vector<float>{5.0F, 5.0F}));
}

TEST(ResampleChannel, AChannelThatStopsEarlyEndsWithItsLastOccupiedPeriod) {
  const auto plan = PlanResample(Range(0, 59), 60, 600);  // periods 0 .. 5
  ASSERT_TRUE(plan.has_value());
  const std::vector<float> shortPositions = Range(0, 12);
  const std::vector<float> values(shortPositions.size(), 1.0F);
  const ResampledSamples out =
      ResampleChannel(shortPositions, values, 60, *plan, -5.0F, 5.0F, ResampleMethod::kAverage);
  EXPECT_EQ(out.positions, (std::vector<float>{0.0F, 1.0F}));

  // A reading that is not a number holds up the rest, as the running index does.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> broken = {0.0F, nan, 20.0F};
  const ResampledSamples stalled = ResampleChannel(broken, std::vector<float>{1.0F, 2.0F, 3.0F}, 60,
                                                   *plan, -5.0F, 5.0F, ResampleMethod::kAverage);
  EXPECT_EQ(stalled.positions, (std::vector<float>{0.0F}));
}

}  // namespace
}  // namespace orv::analysis
