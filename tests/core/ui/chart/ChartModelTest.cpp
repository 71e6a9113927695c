// The chart's state rules: autoscale, cursors on samples, axes and what changes are reported.
#include "ui/chart/ChartModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orv::ui {
namespace {

constexpr int kX = ChartModel::kXAxis;
constexpr int kY = ChartModel::kFirstYAxis;

struct Range {
  double min;
  double max;
  friend bool operator==(const Range&, const Range&) = default;
};

Range RangeOf(const ChartModel& chart, int axis) {
  return {chart.AxisMinimum(axis), chart.AxisMaximum(axis)};
}

void PrintTo(const Range& r, std::ostream* os) { *os << r.min << " .. " << r.max; }

class Changes : public ChartObserver {
 public:
  void OnChartChanged(ChartChange change) override { seen.push_back(change); }
  std::vector<ChartChange> seen;
};

TEST(ChartModel, AutoscaledAxesFollowTheirPlotsUntilARangeIsSet) {
  ChartModel chart;
  const int second = chart.AddYAxis();
  const int a = chart.AddPlot();
  const int b = chart.AddPlot(second);
  chart.SetPlotData(a, std::vector<float>{10, 11, 12}, std::vector<float>{20, 25, 30});
  chart.SetPlotData(b, std::vector<float>{5, 6}, std::vector<float>{900, 950});
  EXPECT_EQ(RangeOf(chart, kX), (Range{5, 12}));   // X spans every plot
  EXPECT_EQ(RangeOf(chart, kY), (Range{20, 30}));  // each Y axis only its own plots
  EXPECT_EQ(RangeOf(chart, second), (Range{900, 950}));

  chart.SetAxisRange(kY, 18.0, 33.333336);
  chart.AppendPlotData(a, std::vector<float>{13}, std::vector<float>{99});
  EXPECT_EQ(RangeOf(chart, kY), (Range{18.0, 33.333336}));  // autoscale went off
  EXPECT_EQ(RangeOf(chart, kX), (Range{5, 13}));            // X still autoscales
  chart.SetAxisAutoscale(kY, true);
  EXPECT_EQ(RangeOf(chart, kY), (Range{20, 99}));

  // A bad range changes nothing, autoscale included.
  for (const Range bad : {Range{5, 5}, Range{6, 5}, Range{0, std::nan("")},
                          Range{0, std::numeric_limits<double>::infinity()}}) {
    chart.SetAxisRange(kY, bad.min, bad.max);
  }
  EXPECT_EQ(RangeOf(chart, kY), (Range{20, 99}));
  EXPECT_TRUE(chart.Axis(kY)->autoscale);

  // A plot moved to another axis takes its autoscale along.
  chart.SetPlotAxis(b, kY);
  EXPECT_EQ(RangeOf(chart, kY), (Range{20, 950}));
}

TEST(ChartModel, AutoscaleOfOneValueAndOfBars) {
  ChartModel chart;
  const int plot = chart.AddPlot();
  chart.SetPlotData(plot, std::vector<float>{3}, std::vector<float>{7});
  EXPECT_EQ(RangeOf(chart, kX), (Range{2, 4}));
  EXPECT_EQ(RangeOf(chart, kY), (Range{6, 8}));
  chart.SetPlotData(plot, std::vector<float>{0, 10, 20}, std::vector<float>{5, 40, 25});
  chart.SetBarStyle(true);
  EXPECT_EQ(RangeOf(chart, kY), (Range{0, 40}));  // bars rise from zero
  chart.ClearData();
  EXPECT_EQ(chart.Plot(plot)->series.size(), 0U);
  EXPECT_EQ(RangeOf(chart, kY), (Range{0, 40}));  // nothing to scale to: the range stays
}

TEST(ChartModel, AttachedCursorsStandOnSamples) {
  ChartModel chart;
  const int plot = chart.AddPlot();
  chart.SetPlotData(plot, std::vector<float>{0, 10, 20, 30}, std::vector<float>{1, 2, 3, 4});
  const int cursor = chart.AddCursor();
  EXPECT_EQ(chart.Cursor(cursor)->x, 15.0);  // a new cursor stands in the middle
  chart.SetCursorPlot(cursor, plot);
  EXPECT_EQ(chart.Cursor(cursor)->pointIndex, 1U);  // 10 is as near as 20: the first wins
  EXPECT_EQ(chart.Cursor(cursor)->y, 2.0);

  chart.SetCursorPosition(cursor, 26.0, 123.0);  // Y follows the sample
  EXPECT_EQ(chart.Cursor(cursor)->pointIndex, 3U);
  EXPECT_EQ(chart.Cursor(cursor)->x, 30.0);
  EXPECT_EQ(chart.Cursor(cursor)->y, 4.0);

  chart.SetCursorPointIndex(cursor, 99);  // past the end: the last sample
  EXPECT_EQ(chart.Cursor(cursor)->pointIndex, 3U);
  chart.SetCursorPointIndex(cursor, 0);
  EXPECT_EQ(chart.Cursor(cursor)->x, 0.0);

  // New data under an attached cursor moves it with its sample index.
  chart.SetPlotData(plot, std::vector<float>{100, 200}, std::vector<float>{-1, -2});
  EXPECT_EQ(chart.Cursor(cursor)->x, 100.0);
  EXPECT_EQ(chart.Cursor(cursor)->y, -1.0);

  // Removing the plot frees the cursor where it stood; a free cursor goes anywhere.
  chart.RemovePlot(plot);
  EXPECT_EQ(chart.Cursor(cursor)->plot, ChartModel::kFreeCursor);
  chart.SetCursorPosition(cursor, 1.5, 2.5);
  EXPECT_EQ(chart.Cursor(cursor)->x, 1.5);
  EXPECT_EQ(chart.Cursor(cursor)->y, 2.5);
  chart.SetCursorPointIndex(cursor, 0);  // a free cursor has no samples
  EXPECT_EQ(chart.Cursor(cursor)->x, 1.5);
}

TEST(ChartModel, AxesComeAndGo) {
  ChartModel chart;
  const int extra = chart.AddYAxis();
  EXPECT_TRUE(chart.Axis(extra)->flags.opposite);  // a new Y axis goes to the right
  const int plot = chart.AddPlot(extra);
  const int level = chart.AddAnnotation({-99999.0, 99999.0}, {5.0, 5.0}, extra, 0x0000FF);
  chart.RemoveYAxis(extra);
  EXPECT_EQ(chart.Axis(extra), nullptr);
  EXPECT_EQ(chart.Plot(plot)->yAxis, kY);
  EXPECT_EQ(chart.annotations().at(0).yAxis, kY);
  EXPECT_EQ(chart.annotations().at(0).id, level);
  chart.RemoveYAxis(kX);
  chart.RemoveYAxis(kY);
  EXPECT_EQ(chart.axes().size(), 2U);      // the X axis and the first Y axis always stay
  EXPECT_EQ(chart.AddYAxis(), extra + 1);  // ids are never reused
  // Plots on an axis that does not exist go to the first Y axis.
  EXPECT_EQ(chart.Plot(chart.AddPlot(77))->yAxis, kY);
}

TEST(ChartModel, TellsWhetherTheContentOrOnlyTheCursorsChanged) {
  ChartModel chart;
  Changes changes;
  chart.SetObserver(&changes);
  const int plot = chart.AddPlot();
  const int cursor = chart.AddCursor();
  chart.SetCursorPosition(cursor, 1.0, 1.0);
  chart.SetAxisCaption(kX, "Time");
  chart.SetBackgroundColor(0xFFFFFF);
  chart.RemovePlot(plot + 100);  // unknown: nothing happens
  EXPECT_EQ(changes.seen, (std::vector<ChartChange>{ChartChange::kContent, ChartChange::kCursors,
                                                    ChartChange::kCursors, ChartChange::kContent,
                                                    ChartChange::kContent}));
}

}  // namespace
}  // namespace orv::ui
