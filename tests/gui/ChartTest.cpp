// The chart control drawn offscreen and driven with the mouse.
#include "gui/controls/Chart.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <vector>

namespace orv::gui {
namespace {

constexpr int kX = ui::ChartModel::kXAxis;
constexpr int kY = ui::ChartModel::kFirstYAxis;

// Whether a pixel is mostly the given pure colour on the white background (edges of a smoothed
// line are blends).
bool IsColor(QRgb pixel, QRgb color) {
  const int dr = std::abs(qRed(pixel) - qRed(color));
  const int dg = std::abs(qGreen(pixel) - qGreen(color));
  const int db = std::abs(qBlue(pixel) - qBlue(color));
  return dr + dg + db < 300 && !(qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230);
}

// Whether any pixel within `radius` device pixels of (x, y) has the colour.
bool ColorNear(const QImage& image, double x, double y, QRgb color, int radius = 2) {
  const int cx = static_cast<int>(std::lround(x));
  const int cy = static_cast<int>(std::lround(y));
  for (int py = cy - radius; py <= cy + radius; ++py) {
    for (int px = cx - radius; px <= cx + radius; ++px) {
      if (image.valid(px, py) && IsColor(image.pixel(px, py), color)) return true;
    }
  }
  return false;
}

class ChartTest : public ::testing::Test {
 protected:
  ChartTest() {
    chart_.resize(400, 300);
    chart_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&chart_));
  }

  ui::ChartModel& model() { return chart_.model(); }

  // The widget pixel of an axis value pair on the given Y axis.
  QPointF PixelOf(double x, double y, int yAxis = kY) {
    const QRectF area = chart_.PlotArea();
    const double fx =
        (x - model().AxisMinimum(kX)) / (model().AxisMaximum(kX) - model().AxisMinimum(kX));
    const double fy = (y - model().AxisMinimum(yAxis)) /
                      (model().AxisMaximum(yAxis) - model().AxisMinimum(yAxis));
    return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
  }

  Chart chart_;
};

TEST_F(ChartTest, DrawsAMillionSamplesWhereTheyBelongAtAnyPixelRatio) {
  // A step from 20 to 80 halfway, a million samples, red on the first axis; and a flat blue
  // line at 700 on a second axis of 0 .. 1000.
  std::vector<float> xs(1'000'000);
  std::vector<float> ys(xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xs[i] = static_cast<float>(i) * 1e-4F;
    ys[i] = xs[i] < 50.0F ? 20.0F : 80.0F;
  }
  const int red = model().AddPlot();
  model().SetPlotData(red, xs, ys);
  model().SetPlotAppearance(red, {0xFF0000, ui::LineStyle::kSolid, 1, 0, ui::MarkerStyle::kNone});
  const int second = model().AddYAxis();
  const int blue = model().AddPlot(second);
  model().SetPlotData(blue, std::vector<float>{0, 100}, std::vector<float>{700, 700});
  model().SetPlotAppearance(blue, {0x0000FF, ui::LineStyle::kSolid, 1, 0, ui::MarkerStyle::kNone});
  model().SetAxisRange(kX, 0.0, 100.0);
  model().SetAxisRange(kY, 0.0, 100.0);
  model().SetAxisRange(second, 0.0, 1000.0);

  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage image = chart_.ToImage(chart_.size(), ratio);
    ASSERT_EQ(image.width(), static_cast<int>(400 * ratio));
    auto at = [&](double x, double y, int axis = kY) { return PixelOf(x, y, axis) * ratio; };
    for (const double x : {5.0, 25.0, 45.0}) {
      EXPECT_TRUE(ColorNear(image, at(x, 20).x(), at(x, 20).y(), 0xFFFF0000)) << x;
      EXPECT_FALSE(ColorNear(image, at(x, 80).x(), at(x, 80).y(), 0xFFFF0000)) << x;
    }
    for (const double x : {55.0, 75.0, 95.0}) {
      EXPECT_TRUE(ColorNear(image, at(x, 80).x(), at(x, 80).y(), 0xFFFF0000)) << x;
      EXPECT_FALSE(ColorNear(image, at(x, 20).x(), at(x, 20).y(), 0xFFFF0000)) << x;
    }
    // The step is drawn all the way up in its pixel column.
    for (const double y : {30.0, 50.0, 70.0}) {
      EXPECT_TRUE(ColorNear(image, at(50, y).x(), at(50, y).y(), 0xFFFF0000)) << y;
    }
    // Mapped on its own axis: 700 of 1000 is where 70 of 100 would be, not 7 or 700.
    EXPECT_TRUE(ColorNear(image, at(30, 700, second).x(), at(30, 700, second).y(), 0xFF0000FF));
    EXPECT_FALSE(ColorNear(image, at(30, 7).x(), at(30, 7).y(), 0xFF0000FF));
  }

  // A picture replays the same drawing.
  const QPicture picture = chart_.ToPicture(chart_.size());
  EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 400, 300));
  QImage replayed(chart_.size(), QImage::Format_ARGB32_Premultiplied);
  replayed.fill(Qt::white);
  QPainter painter(&replayed);
  painter.drawPicture(0, 0, picture);
  painter.end();
  EXPECT_TRUE(ColorNear(replayed, PixelOf(25, 20).x(), PixelOf(25, 20).y(), 0xFFFF0000));
  EXPECT_FALSE(ColorNear(replayed, PixelOf(25, 80).x(), PixelOf(25, 80).y(), 0xFFFF0000));
  const QByteArray svg = chart_.ToSvg(chart_.size());
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("#ff0000"));
}

TEST_F(ChartTest, BarsSpanFromThePreviousSample) {
  model().SetBarStyle(true);
  const int plot = model().AddPlot();
  model().SetPlotData(plot, std::vector<float>{0, 10, 20, 30}, std::vector<float>{90, 50, 100, 25});
  model().SetPlotAppearance(plot, {0x00A000, ui::LineStyle::kSolid, 1, 0, ui::MarkerStyle::kNone});
  model().SetAxisRange(kX, 0.0, 30.0);
  model().SetAxisRange(kY, 0.0, 100.0);
  const QImage image = chart_.ToImage(chart_.size());
  const QRgb green = 0xFF00A000;
  auto filled = [&](double x, double y) {
    const QPointF p = PixelOf(x, y);
    return IsColor(image.pixel(p.toPoint()), green);
  };
  EXPECT_TRUE(filled(5, 40));   // bar 1: 0 .. 10, up to 50
  EXPECT_FALSE(filled(5, 60));  // ... not to the first sample's 90
  EXPECT_TRUE(filled(15, 95));  // bar 2: 10 .. 20, up to 100
  EXPECT_TRUE(filled(25, 20));  // bar 3: 20 .. 30, up to 25
  EXPECT_FALSE(filled(25, 40));
}

TEST_F(ChartTest, AlarmLevelRunsAcrossTheWholePlotOnItsBackground) {
  model().SetAxisRange(kX, 0.0, 100.0);
  model().SetAxisRange(kY, 0.0, 100.0);
  model().SetBackgroundColor(0xFFFFE0);
  // The graph view's alarm level: coordinates far beyond any range, cut to the plot area.
  model().AddAnnotation({-99999.0, 99999.0}, {30.0, 30.0}, kY, 0x00A000);
  const QImage image = chart_.ToImage(chart_.size());
  for (const double x : {0.5, 50.0, 99.5}) {
    EXPECT_TRUE(ColorNear(image, PixelOf(x, 30).x(), PixelOf(x, 30).y(), 0xFF00A000, 1)) << x;
  }
  EXPECT_FALSE(ColorNear(image, PixelOf(50, 40).x(), PixelOf(50, 40).y(), 0xFF00A000));
  EXPECT_EQ(image.pixel(1, 1), 0xFFFFFFE0U);
  EXPECT_EQ(image.pixel(PixelOf(50, 60).toPoint()), 0xFFFFFFE0U);
}

TEST_F(ChartTest, DraggedCursorSnapsToTheNearestSampleAndReportsIt) {
  const int plot = model().AddPlot();
  model().SetPlotData(plot, std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
                      std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  model().SetAxisRange(kX, 0.0, 100.0);
  model().SetAxisRange(kY, 0.0, 100.0);
  const int cursor = model().AddCursor();
  model().SetCursorPlot(cursor, plot);
  model().SetCursorPointIndex(cursor, 5);
  QSignalSpy moved(&chart_, &Chart::CursorMoved);

  QTest::mousePress(&chart_, Qt::LeftButton, {}, PixelOf(50, 50).toPoint());
  QTest::mouseMove(&chart_, PixelOf(63, 63).toPoint());
  QTest::mouseRelease(&chart_, Qt::LeftButton, {}, PixelOf(63, 63).toPoint());
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved.at(0).at(0).toInt(), cursor);
  EXPECT_EQ(model().Cursor(cursor)->pointIndex, 6U);
  EXPECT_EQ(model().Cursor(cursor)->x, 60.0);
  EXPECT_EQ(model().Cursor(cursor)->y, 60.0);
}

TEST_F(ChartTest, RubberBandZoomsAndDragPans) {
  model().SetAxisRange(kX, 0.0, 100.0);
  model().SetAxisRange(kY, 0.0, 10.0);
  model().SetTrackingMode(ui::TrackingMode::kZoomRectangle);
  std::vector<ui::AxisRect> zooms;
  std::vector<ui::ChartMouseEvent> presses;
  QObject::connect(&chart_, &Chart::Zoomed, [&](const ui::AxisRect& r) { zooms.push_back(r); });
  QObject::connect(&chart_, &Chart::MousePressed,
                   [&](const ui::ChartMouseEvent& e) { presses.push_back(e); });

  const QPoint from = PixelOf(20, 8).toPoint();
  const QPoint to = PixelOf(60, 3).toPoint();
  // What the pixels the mouse can hit stand for: the expected ranges.
  const QRectF area = chart_.PlotArea();
  auto xAt = [&](int px) { return 100.0 * (px - area.left()) / area.width(); };
  auto yAt = [&](int py) { return 10.0 * (area.bottom() - py) / area.height(); };
  QTest::mousePress(&chart_, Qt::LeftButton, {}, from);
  QTest::mouseMove(&chart_, to);
  QTest::mouseRelease(&chart_, Qt::LeftButton, {}, to);
  ASSERT_EQ(presses.size(), 1U);
  EXPECT_NEAR(presses[0].x, xAt(from.x()), 1e-9);
  EXPECT_NEAR(presses[0].y, yAt(from.y()), 1e-9);
  ASSERT_EQ(zooms.size(), 1U);
  EXPECT_NEAR(model().AxisMinimum(kX), xAt(from.x()), 1e-9);
  EXPECT_NEAR(model().AxisMaximum(kX), xAt(to.x()), 1e-9);
  EXPECT_NEAR(model().AxisMinimum(kY), yAt(to.y()), 1e-9);
  EXPECT_NEAR(model().AxisMaximum(kY), yAt(from.y()), 1e-9);
  EXPECT_NEAR(zooms[0].xMin, model().AxisMinimum(kX), 1e-12);
  EXPECT_NEAR(zooms[0].yMax, model().AxisMaximum(kY), 1e-12);

  // Pan: 50 pixels to the right moves the X range left by 50 pixels' worth.
  model().SetAxisRange(kX, 0.0, 100.0);
  model().SetAxisRange(kY, 0.0, 10.0);
  model().SetTrackingMode(ui::TrackingMode::kPan);
  QSignalSpy panned(&chart_, &Chart::Panned);
  const QPoint start = PixelOf(50, 5).toPoint();
  // The labels of the new range may shift the plot area afterwards; the pan used this one.
  const double shift = 50.0 * 100.0 / chart_.PlotArea().width();
  QTest::mousePress(&chart_, Qt::LeftButton, {}, start);
  QTest::mouseMove(&chart_, start + QPoint(50, 0));
  QTest::mouseRelease(&chart_, Qt::LeftButton, {}, start + QPoint(50, 0));
  EXPECT_EQ(panned.count(), 1);
  EXPECT_NEAR(model().AxisMinimum(kX), -shift, 1e-9);
  EXPECT_NEAR(model().AxisMaximum(kX), 100.0 - shift, 1e-9);
  EXPECT_NEAR(model().AxisMinimum(kY), 0.0, 1e-12);
  EXPECT_NEAR(model().AxisMaximum(kY), 10.0, 1e-12);
}

}  // namespace
}  // namespace orv::gui
