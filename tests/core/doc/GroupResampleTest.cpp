// Resampling an opened group in place: every channel takes the periods of the first one, the
// group's new start time and the new interval.
#include "doc/GroupResample.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/DateTime.h"

namespace orv::doc {
namespace {

using analysis::DateTime;
using analysis::ResampleMethod;

std::vector<float> Range(int first, int last) {
  std::vector<float> out;
  for (int p = first; p <= last; ++p) out.push_back(static_cast<float>(p));
  return out;
}

struct Opened {
  DataSetList data;
  std::uint32_t group = 0;
  DataSetRecord* first = nullptr;
  DataSetRecord* second = nullptr;
  const DateTime start = DateTime::FromFields(2007, 4, 23, 8, 0, 0);

  // Minute readings: the first channel from minute 3 to 62, the second stops at minute 14.
  Opened() {
    DataSetRecord* g = data.AddGroup("Logger(5)");
    group = g->id;
    g->startTime = start;
    g->interval = 60;
    std::vector<float> values;
    for (int p = 3; p <= 62; ++p) values.push_back(static_cast<float>(p));
    first = data.AddChannel(group, Range(3, 62), values, "Temperature", 60, "°C", start, 0, 255, 1);
    second = data.AddChannel(group, Range(3, 14), std::vector<float>(12, 50.0F), "Humidity", 60,
                             "%RH", start, 0, 255, 2);
    first->lowAlarm = second->lowAlarm = -100.0F;
    first->highAlarm = second->highAlarm = 100.0F;
  }
};

TEST(ResampleGroup, EveryChannelTakesTheFirstChannelsPeriodsStartAndRate) {
  Opened o;
  ASSERT_TRUE(ResampleGroup(o.data, o.group, 600, ResampleMethod::kAverage));
  const DateTime moved = DateTime::FromFields(2007, 4, 23, 8, 3, 0);  // 3 intervals later
  const DataSetRecord* group = o.data.FindRecord(o.group);
  EXPECT_EQ(group->startTime, moved);
  EXPECT_EQ(group->interval, 600);
  for (const DataSetRecord* c : {o.first, o.second}) {
    EXPECT_EQ(c->startTime, moved);
    EXPECT_EQ(c->interval, 600);
  }
  // Periods 0 .. 6 (trunc(62 × 60 / 600)), centred on minutes 3, 13, .. 63 of the old start
  // and ending five minutes later.
  EXPECT_EQ(*o.first->positions, Range(0, 6));
  EXPECT_EQ(o.first->values->front(), 5.5F);  // minutes 3 .. 8
  EXPECT_EQ((*o.first->values)[1], 13.5F);    // minutes 9 .. 18
  EXPECT_EQ(o.first->values->back(), 60.5F);  // minutes 59 .. 62
  // The second channel stops in period 1 and ends there.
  EXPECT_EQ(*o.second->positions, (std::vector<float>{0.0F, 1.0F}));
  EXPECT_EQ(*o.second->values, (std::vector<float>{50.0F, 50.0F}));
}

TEST(ResampleGroup, TheOwnRateAnEmptyFirstChannelOrNoGroupChangeNothing) {
  Opened same;
  EXPECT_FALSE(ResampleGroup(same.data, same.group, 60, ResampleMethod::kAverage));
  EXPECT_EQ(same.first->positions->size(), 60u);
  EXPECT_EQ(same.first->startTime, same.start);

  Opened empty;
  empty.first->positions->clear();
  empty.first->values->clear();
  EXPECT_FALSE(ResampleGroup(empty.data, empty.group, 600, ResampleMethod::kCloseSample));
  EXPECT_EQ(empty.second->positions->size(), 12u);
  EXPECT_EQ(empty.second->interval, 60);

  Opened wrong;
  EXPECT_FALSE(ResampleGroup(wrong.data, wrong.first->id, 600, ResampleMethod::kAverage));
  EXPECT_FALSE(ResampleGroup(wrong.data, 9999, 600, ResampleMethod::kAverage));
  EXPECT_FALSE(ResampleGroup(wrong.data, wrong.group, 70000, ResampleMethod::kAverage));
  EXPECT_EQ(wrong.first->positions->size(), 60u);
}

}  // namespace
}  // namespace orv::doc
