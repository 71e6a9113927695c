// Turning a plot into what is drawn: the decimated polyline, its clipping, and bars.
#include "ui/chart/PlotGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orv::ui {
namespace {

// A plot area of 100 x 100 pixels at the origin showing X 0 .. 100 and Y 0 .. 100.
const PixelRect kArea{0.0, 0.0, 100.0, 100.0};
const AxisMap kX(0.0, 100.0, 0.0, 100.0);
const AxisMap kY(0.0, 100.0, 100.0, 0.0);

void ExpectPoints(const std::vector<ChartPoint>& actual, const std::vector<ChartPoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-6) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-6) << "point " << i;
  }
}

PlotSeries Series(std::vector<float> xs, std::vector<float> ys) {
  PlotSeries series;
  series.SetData(xs, ys);
  return series;
}

TEST(BuildPolyline, AMillionSamplesGiveAtMostFourPointsPerColumn) {
  std::vector<float> xs(1'000'000);
  std::vector<float> ys(xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = static_cast<float>(i) * 1e-4F;
    ys[i] = 50.0F + 40.0F * static_cast<float>(std::sin(static_cast<double>(i) * 1e-3));
  }
  const PlotSeries series = Series(xs, ys);
  std::vector<SampleRun> runs;
  std::vector<ChartPoint> points;
  BuildPolyline(series, ColumnGrid(0.0, 100.0, 100), kX, kY, runs, points);
  EXPECT_EQ(runs.size(), 100U);
  EXPECT_LE(points.size(), 4U * 100U);
  // Each column reaches its samples' extremes: the sine's peaks at 10 and 90.
  double top = 1e9;
  double bottom = -1e9;
  for (const ChartPoint& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_NEAR(top, 10.0, 1e-3);
  EXPECT_NEAR(bottom, 90.0, 1e-3);
}

TEST(BuildPolyline, ZoomedIntoAGapTheLineJoinsTheSamplesEitherSide) {
  const PlotSeries series = Series({-50, -10, 200, 300}, {0, 20, 80, 0});
  std::vector<SampleRun> runs;
  std::vector<ChartPoint> points;
  BuildPolyline(series, ColumnGrid(0.0, 100.0, 100), kX, kY, runs, points);
  EXPECT_TRUE(runs.empty());
  const std::vector<ChartPoint> expected = {{-10.0, 80.0}, {200.0, 20.0}};
  EXPECT_EQ(points, expected);
}

TEST(BuildPolyline, UnsortedSamplesKeepSegmentsThatCrossTheView) {
  // Left, right, left, left: the two crossings must stay, the last stretch keeps both ends.
  const PlotSeries series = Series({-10, 150, -20, -30, -40}, {50, 50, 10, 20, 30});
  std::vector<SampleRun> runs;
  std::vector<ChartPoint> points;
  BuildPolyline(series, ColumnGrid(0.0, 100.0, 100), kX, kY, runs, points);
  const std::vector<ChartPoint> expected = {{-10, 50}, {150, 50}, {-20, 90}, {-40, 70}};
  EXPECT_EQ(points, expected);
}

TEST(BuildStrokes, DenseColumnsBecomeSpansJoinedWhereTheSpansDoNotCoverTheJoin) {
  // Columns 0, 1 and 2 (X 0 .. 3) hold six samples each: two zig-zags between 10 and 90, then a
  // narrow band at 80 .. 88; column 3 holds two samples.
  const PlotSeries series =
      Series({0.0F,   0.125F, 0.25F, 0.5F,   0.625F, 0.875F, 1.0F,   1.125F, 1.25F, 1.5F,
              1.625F, 1.875F, 2.0F,  2.125F, 2.25F,  2.5F,   2.625F, 2.875F, 3.25F, 3.75F},
             {50, 10, 90, 10, 90, 40, 60, 90, 10, 90, 10, 30, 80, 85, 82, 88, 81, 84, 70, 75});
  std::vector<SampleRun> runs;
  PlotStrokes strokes;
  // Pixel x = 10 x value, pixel y = 100 - value.
  BuildStrokes(series, ColumnGrid(0.0, 10.0, 10), AxisMap(0.0, 10.0, 0.0, 100.0), kY, runs,
               strokes);
  // One span per dense column, at the middle of its first and last samples.
  const std::vector<ColumnSpan> spans = {
      {4.375, 10.0, 90.0}, {14.375, 10.0, 90.0}, {24.375, 12.0, 20.0}};
  EXPECT_EQ(strokes.spans, spans);
  // Column 0's last sample (y 60) to column 1's first (y 40) stays inside both spans: no join.
  // Column 1's last (y 70) to column 2's first (y 20) leaves column 2's span: joined. Then the
  // line runs from column 2's last sample through the sparse column.
  ExpectPoints(strokes.points, {{18.75, 70}, {20, 20}, {28.75, 16}, {32.5, 30}, {37.5, 25}});
  EXPECT_EQ(strokes.lengths, (std::vector<int>{2, 3}));

  PlotStrokes clipped;
  ClipStrokes(strokes, PixelRect{10.0, 20.0, 100.0, 100.0}, clipped);
  EXPECT_EQ(clipped.spans, (std::vector<ColumnSpan>{{14.375, 20.0, 90.0}, {24.375, 20.0, 20.0}}));
}

TEST(ClipPolyline, CutsSegmentsAtTheEdgesAndSplitsWhereTheLineLeaves) {
  struct Case {
    const char* what;
    std::vector<ChartPoint> in;
    std::vector<ChartPoint> pieces;
    std::vector<int> lengths;
  };
  const Case cases[] = {
      {"inside stays whole", {{10, 10}, {20, 20}, {30, 10}}, {{10, 10}, {20, 20}, {30, 10}}, {3}},
      {"far outside on both ends", {{-1e9, 50}, {1e9, 50}}, {{0, 50}, {100, 50}}, {2}},
      {"leaves and comes back",
       {{50, 50}, {50, 150}, {60, 150}, {60, 50}},
       {{50, 50}, {50, 100}, {60, 100}, {60, 50}},
       {2, 2}},
      {"entirely outside", {{-5, -5}, {-1, 200}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ChartPoint> pieces;
    std::vector<int> lengths;
    ClipPolyline(c.in, kArea, pieces, lengths);
    ExpectPoints(pieces, c.pieces);
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST(BuildBars, EachBarSpansFromThePreviousSampleAndRisesFromZero) {
  const PlotSeries series = Series({0, 10, 30, 60}, {99, 40, 70, -20});
  std::vector<PixelRect> bars;
  BuildBars(series, kX, AxisMap(-50.0, 100.0, 100.0, 0.0), kArea, bars);
  // Y -50 .. 100 over 100 pixels: zero is at 66.67.
  const double zero = 100.0 - 50.0 * 100.0 / 150.0;
  ASSERT_EQ(bars.size(), 3U);  // the first sample only closes the first bar
  EXPECT_DOUBLE_EQ(bars[0].left, 0.0);
  EXPECT_DOUBLE_EQ(bars[0].right, 10.0);
  EXPECT_NEAR(bars[0].top, 100.0 - 90.0 * 100.0 / 150.0, 1e-9);
  EXPECT_NEAR(bars[0].bottom, zero, 1e-9);
  EXPECT_DOUBLE_EQ(bars[1].left, 10.0);
  EXPECT_DOUBLE_EQ(bars[1].right, 30.0);
  // A negative value hangs below zero.
  EXPECT_NEAR(bars[2].top, zero, 1e-9);
  EXPECT_NEAR(bars[2].bottom, 100.0 - 30.0 * 100.0 / 150.0, 1e-9);

  // Zoomed to X 20 .. 40: only the bars reaching into it, cut at the area's edges; zero lies
  // below the range 10 .. 90, so bars rise from the bottom.
  BuildBars(series, AxisMap(20.0, 40.0, 0.0, 100.0), AxisMap(10.0, 90.0, 100.0, 0.0), kArea, bars);
  ASSERT_EQ(bars.size(), 2U);
  EXPECT_DOUBLE_EQ(bars[0].left, 0.0);
  EXPECT_DOUBLE_EQ(bars[0].right, 50.0);
  EXPECT_DOUBLE_EQ(bars[0].bottom, 100.0);
  EXPECT_DOUBLE_EQ(bars[1].left, 50.0);
  EXPECT_DOUBLE_EQ(bars[1].right, 100.0);
}

}  // namespace
}  // namespace orv::ui
