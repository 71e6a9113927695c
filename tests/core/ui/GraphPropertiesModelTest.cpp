/*
 * These tests check the graph properties dialog's model. It is built from an Input holding the X
 * range in intervals, the start time, the interval, the display unit, the default zoom times and
 * one entry per slot. The model gives the list entries, the From and To times, and each slot's
 * range as text in the display unit. Setters take the user's edits, and the static helpers map
 * list indices to line widths, styles and markers. Finish fills a Result and returns an empty
 * string when it succeeds, or one of the model's messages when it refuses.
 */
#include "ui/GraphPropertiesModel.h"

#include <gtest/gtest.h>

namespace orv::ui {
namespace {

using analysis::DateTime;

// The X range of 600 intervals of 60 seconds runs ten hours from the start. Only the time of day
// of the zoom times matters, since the model moves them onto the data's date. The first slot has a
// fixed temperature range. The second slot is autoscaled, which is why its Result comes back
// empty.
GraphPropertiesModel::Input TwoPlots(bool celsius) {
  GraphPropertiesModel::Input in;
  in.x = {0.0, 600.0};
  in.xAutoscale = true;
  in.start = DateTime::FromFields(2007, 4, 23, 8, 0, 0);
  in.interval = 60;
  in.celsius = celsius;
  in.zoomStart = DateTime::FromFields(1980, 1, 1, 12, 0, 0);
  in.zoomEnd = DateTime::FromFields(1980, 1, 1, 14, 0, 1);
  in.slots.push_back({"Internal", true, {18.0, 33.0}, false, SlotAppearance::Defaults(0)});
  in.slots.push_back({"Humidity", false, {20.0, 80.0}, true, SlotAppearance::Defaults(1)});
  return in;
}

TEST(GraphPropertiesModelTest, EntriesRangesInTheDisplayUnitAndWhatOkHandsBack) {
  GraphPropertiesModel m(TwoPlots(false));
  EXPECT_EQ(m.Entries(), (std::vector<std::string>{"X Axis", "Internal", "Humidity"}));
  EXPECT_EQ(m.from(), DateTime::FromFields(2007, 4, 23, 8, 0, 0));
  EXPECT_EQ(m.to(), DateTime::FromFields(2007, 4, 23, 18, 0, 0));
  // A temperature range shows in °F and is taken back in °C; other kinds stay as they are.
  EXPECT_EQ(m.MinText(0), "64.40");
  EXPECT_EQ(m.MaxText(0), "91.40");
  EXPECT_EQ(m.MaxText(1), "80.00");
  EXPECT_FALSE(m.SetMaxText(0, "warm"));
  // The text "104" is read in Fahrenheit and taken back as 40 °C.
  ASSERT_TRUE(m.SetMaxText(0, "104"));

  // From and To become positions in intervals of the first plot, with autoscale off.
  m.SetXAutoscale(false);
  // From lies 60.5 minutes after the start, which is 60.5 intervals. To lies 120 minutes after,
  // which is 120 intervals.
  m.SetFrom(DateTime::FromFields(2007, 4, 23, 9, 0, 30));
  m.SetTo(DateTime::FromFields(2007, 4, 23, 10, 0, 0));
  m.appearance(1).lineStyle = GraphPropertiesModel::StyleOf(1);
  m.appearance(1).lineWidth = static_cast<std::int16_t>(GraphPropertiesModel::WidthOfWeight(2));
  GraphPropertiesModel::Result r;
  ASSERT_EQ(m.Finish(&r), "");
  ASSERT_TRUE(r.x.has_value());
  EXPECT_DOUBLE_EQ(r.x->min, 60.5);
  EXPECT_DOUBLE_EQ(r.x->max, 120.0);
  ASSERT_EQ(r.y.size(), 2u);
  ASSERT_TRUE(r.y[0].has_value());
  EXPECT_DOUBLE_EQ(r.y[0]->max, 40.0);
  EXPECT_FALSE(r.y[1].has_value());             // autoscaled
  EXPECT_EQ(r.appearances[1].lineWidth, 1);     // the second style is drawn one wide

  // Refusals: an empty Y range, a time range that ends before it starts.
  ASSERT_TRUE(m.SetMinText(0, "104"));
  EXPECT_EQ(m.Finish(&r), GraphPropertiesModel::kRangeMessage);
  ASSERT_TRUE(m.SetMinText(0, "50"));
  // To now falls 30 seconds before From, so Finish gives the time message.
  m.SetTo(DateTime::FromFields(2007, 4, 23, 9, 0, 0));
  EXPECT_EQ(m.Finish(&r), GraphPropertiesModel::kTimeMessage);
}

TEST(GraphPropertiesModelTest, DefaultZoomTakesFromsDateAndKeepsStartBeforeEnd) {
  GraphPropertiesModel::Input in = TwoPlots(true);
  // X starts 100 intervals in, which puts From on the same day as the data.
  in.x = {100.0, 700.0};  // 09:40 on the 23rd to 19:40
  GraphPropertiesModel m(in);
  // Using the default zoom disables the time pickers. From and To then take the times of day of
  // zoomStart and zoomEnd on From's date.
  m.SetUseDefaultZoom(true);
  EXPECT_FALSE(m.timePickersEnabled());
  EXPECT_EQ(m.from(), DateTime::FromFields(2007, 4, 23, 12, 0, 0));
  EXPECT_EQ(m.to(), DateTime::FromFields(2007, 4, 23, 14, 0, 1));
  // The new default zoom gives 08:30 and 09:00, which are 30 and 60 intervals after the 08:00
  // start.
  m.SetDefaultZoom(DateTime::FromFields(1980, 1, 1, 8, 30, 0), DateTime::FromFields(1980, 1, 1, 9, 0, 0));
  EXPECT_EQ(m.from(), DateTime::FromFields(2007, 4, 23, 8, 30, 0));
  GraphPropertiesModel::Result r;
  ASSERT_EQ(m.Finish(&r), "");
  EXPECT_DOUBLE_EQ(r.x->min, 30.0);
  EXPECT_DOUBLE_EQ(r.x->max, 60.0);
  EXPECT_TRUE(r.useDefaultZoom);

  DateTime start = DateTime::FromFields(1980, 1, 1, 15, 0, 0);
  DateTime end = DateTime::FromFields(1980, 1, 1, 14, 0, 1);
  // The flag picks which end gives way. With true, an end before the start is raised to the start.
  // With false, a start after the end is lowered to the end.
  GraphPropertiesModel::KeepZoomOrder(start, end, true);
  EXPECT_EQ(end, start);
  start = DateTime::FromFields(1980, 1, 1, 12, 0, 0);
  end = DateTime::FromFields(1980, 1, 1, 11, 0, 0);
  GraphPropertiesModel::KeepZoomOrder(start, end, false);
  EXPECT_EQ(start, end);

  // Without an interval the time axis can only show 0 .. 1.
  in.interval = 0;
  GraphPropertiesModel still(in);
  still.SetXAutoscale(false);
  ASSERT_EQ(still.Finish(&r), "");
  EXPECT_EQ(r.x, (AxisRange{0.0, 1.0}));
}

TEST(GraphPropertiesModelTest, ListMappingsAndBarStyle) {
  // Each index helper and its inverse must give back the value they started from.
  for (const int width : {1, 3, 5}) {
    EXPECT_EQ(GraphPropertiesModel::WidthOfWeight(GraphPropertiesModel::WeightIndex(width)), width);
  }
  for (const int style : {10, 2, 6, 16}) {
    EXPECT_EQ(GraphPropertiesModel::MarkerStyleOf(GraphPropertiesModel::MarkerIndex(style)), style);
  }
  EXPECT_EQ(GraphPropertiesModel::StyleOf(GraphPropertiesModel::StyleIndex(4)), 4);

  // In bar style the entries are the histogram's name and "Samples". X comes back empty even with
  // autoscale off.
  GraphPropertiesModel::Input in = TwoPlots(true);
  in.barStyle = true;
  in.histogramName = "Histogram of Internal";
  in.slots.resize(1);
  in.xAutoscale = false;
  GraphPropertiesModel m(in);
  EXPECT_EQ(m.Entries(), (std::vector<std::string>{"Histogram of Internal", "Samples"}));
  GraphPropertiesModel::Result r;
  ASSERT_EQ(m.Finish(&r), "");
  EXPECT_FALSE(r.x.has_value());  // bins, not times: always fitted
}

}  // namespace
}  // namespace orv::ui
