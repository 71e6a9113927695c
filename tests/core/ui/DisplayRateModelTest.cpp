// The "Advanced Open" rules: which display rates a group is offered, their texts, the stored
// choices, and when the two methods can be chosen.
#include "ui/DisplayRateModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::ui {
namespace {

using analysis::ResampleMethod;
using Group = DisplayRateModel::Group;

TEST(DisplayRateModel, RatesStartAtTheDataRateAndStayBelowTheMostPeriods) {
  struct Case {
    int interval;
    std::size_t samples;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {60, 1440, {60, 120, 300, 600, 900, 1200, 1800, 3600}},
      {45, 1440, {45, 60, 120, 300, 600, 900, 1200, 1800, 3600}},
      {10, 1440, {10, 30, 60, 120, 300, 600, 900, 1200, 1800, 3600}},
      {7200, 5000, {7200}},
      {3600, 5000, {3600}},
      // 200000 × 10 / 10 periods are too many; 30 s gives 66666.
      {10, 200000, {30, 60, 120, 300, 600, 900, 1200, 1800, 3600}},
      // 99999 periods are still offered, 100000 are not.
      {60, 99999, {60, 120, 300, 600, 900, 1200, 1800, 3600}},
      {60, 100000, {120, 300, 600, 900, 1200, 1800, 3600}},
      // A year of minute readings times an hour's interval would overflow 32 bits.
      {3600, 2'000'000, {}},
      {0, 10, {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayRateModel::RatesFor(c.interval, c.samples), c.expected)
        << c.interval << " s, " << c.samples << " samples";
  }
}

TEST(DisplayRateModel, EachRateReadsAsHoursMinutesAndSeconds) {
  EXPECT_EQ(DisplayRateModel::RateText(45), "00:00:45 (hh:mm:ss)");
  EXPECT_EQ(DisplayRateModel::RateText(600), "00:10:00 (hh:mm:ss)");
  EXPECT_EQ(DisplayRateModel::RateText(3600), "01:00:00 (hh:mm:ss)");
  EXPECT_EQ(DisplayRateModel::RateText(7200), "02:00:00 (hh:mm:ss)");
}

TEST(DisplayRateModel, TheStoredRateIsSelectedAndTheMethodsWaitForACoarserRate) {
  DisplayRateModel stored(Group{60, 1440}, 600, 2);
  EXPECT_TRUE(stored.hasGroup());
  EXPECT_EQ(stored.selected(), 3);
  EXPECT_TRUE(stored.methodsEnabled());
  EXPECT_FALSE(stored.averageChecked());
  EXPECT_TRUE(stored.closeSampleChecked());
  EXPECT_EQ(stored.Accept(), (DisplayRateChoice{600, ResampleMethod::kCloseSample}));

  stored.Select(0);
  EXPECT_FALSE(stored.methodsEnabled());
  stored.Select(42);  // not an entry: the selection stays
  EXPECT_EQ(stored.selected(), 0);
  stored.Select(7);
  stored.CheckAverage();
  EXPECT_TRUE(stored.averageChecked());
  EXPECT_FALSE(stored.closeSampleChecked());
  EXPECT_EQ(stored.Accept(), (DisplayRateChoice{3600, ResampleMethod::kAverage}));

  // A stored rate that is not offered selects the first entry.
  DisplayRateModel other(Group{45, 100}, 60 * 7, 1);
  EXPECT_EQ(other.selected(), 0);
  EXPECT_EQ(other.rates().front(), 45);
  EXPECT_FALSE(other.methodsEnabled());
  EXPECT_TRUE(other.averageChecked());
  EXPECT_EQ(other.Accept(), (DisplayRateChoice{45, ResampleMethod::kAverage}));

  DisplayRateModel slow(Group{7200, 100}, 7200, 1);
  EXPECT_EQ(slow.rates(), std::vector<int>{7200});
  EXPECT_FALSE(slow.methodsEnabled());
}

TEST(DisplayRateModel, OddStoredValuesAndNothingToOffer) {
  // A method other than 1 or 2 checks neither button; OK then means "Close sample".
  DisplayRateModel neither(Group{60, 10}, 60, 0);
  EXPECT_FALSE(neither.averageChecked());
  EXPECT_FALSE(neither.closeSampleChecked());
  EXPECT_EQ(neither.Accept().method, ResampleMethod::kCloseSample);

  DisplayRateModel none(std::nullopt, 60, 1);
  EXPECT_FALSE(none.hasGroup());
  EXPECT_TRUE(none.rates().empty());
  EXPECT_EQ(none.selected(), -1);

  // Too many samples for every rate: nothing offered, and OK keeps the data as it is.
  DisplayRateModel crowded(Group{3600, 2'000'000}, 3600, 1);
  EXPECT_EQ(crowded.selected(), -1);
  EXPECT_FALSE(crowded.methodsEnabled());
  EXPECT_EQ(crowded.Accept().rate, 3600);
}

}  // namespace
}  // namespace orv::ui
