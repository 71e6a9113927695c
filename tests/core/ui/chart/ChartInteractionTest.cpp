// The chart's mouse rules, in pixels of a plot area, without a widget.
#include "ui/chart/ChartInteraction.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::ui {
namespace {

constexpr int kX = ChartModel::kXAxis;
constexpr int kY = ChartModel::kFirstYAxis;

// A 100 x 100 pixel plot area at (0, 0): X 0 .. 100 across, Y 0 .. 10 and a second Y axis
// 0 .. 1000 upwards, so one pixel is 1 on X, 0.1 on Y and 10 on the second axis.
class ChartInteractionTest : public ::testing::Test {
 protected:
  ChartInteractionTest() {
    second_ = chart_.AddYAxis();
    chart_.SetAxisRange(kX, 0.0, 100.0);
    chart_.SetAxisRange(kY, 0.0, 10.0);
    chart_.SetAxisRange(second_, 0.0, 1000.0);
    mouse_.SetPlotArea({0.0, 0.0, 100.0, 100.0});
  }

  ChartMouseOutcome Drag(ChartPoint from, ChartPoint to) {
    mouse_.Press(MouseButton::kLeft, from);
    mouse_.Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
    mouse_.Move(to);
    return mouse_.Release(MouseButton::kLeft, to);
  }

  void ExpectRange(int axis, double min, double max) {
    EXPECT_NEAR(chart_.AxisMinimum(axis), min, 1e-9) << "axis " << axis;
    EXPECT_NEAR(chart_.AxisMaximum(axis), max, 1e-9) << "axis " << axis;
    EXPECT_FALSE(chart_.Axis(axis)->autoscale);
  }

  ChartModel chart_;
  ChartInteraction mouse_{chart_};
  int second_ = 0;
};

TEST_F(ChartInteractionTest, EventsCarryTheirPointInAxisValues) {
  const ChartMouseOutcome press = mouse_.Press(MouseButton::kRight, {25.0, 40.0});
  EXPECT_EQ(press.event.button, MouseButton::kRight);
  EXPECT_DOUBLE_EQ(press.event.x, 25.0);
  EXPECT_DOUBLE_EQ(press.event.y, 6.0);  // pixels count down, values up
  EXPECT_DOUBLE_EQ(mouse_.YMap(second_).ToValue(40.0), 600.0);
}

TEST_F(ChartInteractionTest, RubberBandZoomsEveryAxisToIt) {
  chart_.SetTrackingMode(TrackingMode::kZoomRectangle);
  mouse_.Press(MouseButton::kLeft, {60.0, 80.0});
  mouse_.Move({20.0, 30.0});
  ASSERT_TRUE(mouse_.RubberBand());
  EXPECT_EQ(*mouse_.RubberBand(), (PixelRect{20.0, 30.0, 60.0, 80.0}));
  const ChartMouseOutcome release = mouse_.Release(MouseButton::kLeft, {20.0, 30.0});
  EXPECT_FALSE(mouse_.RubberBand());
  ASSERT_TRUE(release.zoomed);
  EXPECT_DOUBLE_EQ(release.zoomed->xMin, 20.0);
  EXPECT_DOUBLE_EQ(release.zoomed->xMax, 60.0);
  EXPECT_NEAR(release.zoomed->yMin, 2.0, 1e-12);
  EXPECT_NEAR(release.zoomed->yMax, 7.0, 1e-12);
  ExpectRange(kX, 20.0, 60.0);
  ExpectRange(kY, 2.0, 7.0);
  ExpectRange(second_, 200.0, 700.0);

  // A band of two pixels is a click; a band dragged outside is cut to the plot area.
  EXPECT_FALSE(Drag({50.0, 50.0}, {52.0, 70.0}).zoomed);
  ExpectRange(kX, 20.0, 60.0);
  ASSERT_TRUE(Drag({50.0, 50.0}, {500.0, -70.0}).zoomed);
  ExpectRange(kX, 40.0, 60.0);
  ExpectRange(kY, 4.5, 7.0);
}

TEST_F(ChartInteractionTest, PanMovesTheAxesWithThePointer) {
  chart_.SetTrackingMode(TrackingMode::kPan);
  // Right and up: the content follows, so the ranges go left and down.
  EXPECT_FALSE(Drag({50.0, 50.0}, {60.0, 30.0}).panned);  // the moves panned, not the release
  ExpectRange(kX, -10.0, 90.0);
  ExpectRange(kY, -2.0, 8.0);
  ExpectRange(second_, -200.0, 800.0);
  // A sideways drag leaves the Y axes and their autoscale alone.
  chart_.SetAxisAutoscale(second_, true);
  mouse_.Press(MouseButton::kLeft, {50.0, 50.0});
  EXPECT_TRUE(mouse_.Move({45.0, 50.0}).panned);
  mouse_.Release(MouseButton::kLeft, {45.0, 50.0});
  ExpectRange(kX, -5.0, 95.0);
  EXPECT_TRUE(chart_.Axis(second_)->autoscale);
  // A press outside the plot area (on an axis) starts nothing.
  Drag({150.0, 50.0}, {170.0, 50.0});
  ExpectRange(kX, -5.0, 95.0);
}

TEST_F(ChartInteractionTest, DraggedCursorSnapsToTheNearestSampleAndMayChangePlots) {
  // Plot a: y = x / 10 on the first axis, samples every 10; plot b: flat at 900 on the second.
  const int a = chart_.AddPlot(kY);
  chart_.SetPlotData(a, std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
                     std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  const int b = chart_.AddPlot(second_);
  chart_.SetPlotData(b, std::vector<float>{0, 50, 100}, std::vector<float>{900, 900, 900});
  const int cursor = chart_.AddCursor();
  chart_.SetCursorPlot(cursor, a);
  chart_.SetCursorPointIndex(cursor, 5);  // at pixel (50, 50)

  // Grabbed 4 pixels beside its line, dragged to x = 63 along the curve: sample 6.
  mouse_.Press(MouseButton::kLeft, {54.0, 50.0});
  const ChartMouseOutcome moved = mouse_.Move({63.0, 40.0});
  ASSERT_TRUE(moved.cursorMoved);
  EXPECT_EQ(*moved.cursorMoved, cursor);
  EXPECT_EQ(chart_.Cursor(cursor)->pointIndex, 6U);
  EXPECT_EQ(chart_.Cursor(cursor)->x, 60.0);
  EXPECT_EQ(chart_.Cursor(cursor)->y, 6.0);
  EXPECT_FALSE(mouse_.Move({61.0, 40.0}).cursorMoved);  // still nearest sample 6: no move

  // Up near plot b's line (pixel y 10): the cursor moves over to b.
  EXPECT_TRUE(mouse_.Move({45.0, 12.0}).cursorMoved);
  EXPECT_EQ(chart_.Cursor(cursor)->plot, b);
  EXPECT_EQ(chart_.Cursor(cursor)->pointIndex, 1U);
  EXPECT_EQ(chart_.Cursor(cursor)->y, 900.0);
  mouse_.Release(MouseButton::kLeft, {45.0, 12.0});

  // Pressed away from the cursor's line, nothing is grabbed; a hidden cursor is not grabbed.
  mouse_.Press(MouseButton::kLeft, {20.0, 50.0});
  EXPECT_FALSE(mouse_.Move({30.0, 50.0}).cursorMoved);
  mouse_.Release(MouseButton::kLeft, {30.0, 50.0});
  chart_.SetCursorVisible(cursor, false);
  mouse_.Press(MouseButton::kLeft, {50.0, 10.0});
  EXPECT_FALSE(mouse_.Move({80.0, 10.0}).cursorMoved);
  mouse_.Release(MouseButton::kLeft, {80.0, 10.0});
  EXPECT_EQ(chart_.Cursor(cursor)->x, 50.0);
}

TEST_F(ChartInteractionTest, FreeCursorFollowsThePointer) {
  const int cursor = chart_.AddCursor();  // free, at (50, 5)
  mouse_.Press(MouseButton::kLeft, {50.0, 50.0});
  EXPECT_TRUE(mouse_.Move({70.0, 20.0}).cursorMoved);
  EXPECT_DOUBLE_EQ(chart_.Cursor(cursor)->x, 70.0);
  EXPECT_DOUBLE_EQ(chart_.Cursor(cursor)->y, 8.0);
  // Dragged out of the plot area it stops at the edge.
  mouse_.Move({130.0, 20.0});
  EXPECT_DOUBLE_EQ(chart_.Cursor(cursor)->x, 100.0);
}

}  // namespace
}  // namespace orv::ui
