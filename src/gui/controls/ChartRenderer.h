#pragma once

#include <QFont>
#include <QPainter>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

#include "ui/chart/ChartLayout.h"
#include "ui/chart/ChartModel.h"
#include "ui/chart/PlotGeometry.h"

namespace orv::gui {

// Where everything of a chart goes at one size, with the ticks its axes show there.
struct ChartFrame {
  struct YAxis {
    int id = 0;
    bool right = false;
    double line = 0.0;   // x of the axis line
    double width = 0.0;  // room it takes beside the plot area
    std::vector<ui::AxisTick> ticks;
  };

  QSizeF size;
  ui::ChartLayout layout;
  std::vector<ui::AxisTick> xTicks;
  std::vector<YAxis> yAxes;  // the visible Y axes
};

// Draws a chart model with QPainter on any paint device: a widget, an image at any device pixel
// ratio, a picture or an SVG generator. A plot costs about one step per device pixel column
// whatever its number of samples: dense columns are filled as spans (straight into the pixels
// of a 32-bit image), the rest is a clipped polyline. Keeps scratch buffers between drawings;
// not for use from two threads at once.
class ChartRenderer {
 public:
  [[nodiscard]] ChartFrame Layout(const ui::ChartModel& model, const QFont& font,
                                  const QSizeF& size) const;
  // Everything but the cursors and the rubber band.
  void DrawContent(QPainter& painter, const ui::ChartModel& model, const QFont& font,
                   const ChartFrame& frame);
  void DrawOverlay(QPainter& painter, const ui::ChartModel& model, const ChartFrame& frame,
                   const std::optional<ui::PixelRect>& rubberBand) const;
  // The whole chart with its cursors, into size (logical pixels) at the painter's origin.
  void Render(QPainter& painter, const ui::ChartModel& model, const QFont& font,
              const QSizeF& size);

 private:
  void DrawGrid(QPainter& painter, const ui::ChartModel& model, const ChartFrame& frame) const;
  void DrawPlots(QPainter& painter, const ui::ChartModel& model, const ChartFrame& frame);
  void DrawAnnotations(QPainter& painter, const ui::ChartModel& model, const ChartFrame& frame);
  void DrawAxes(QPainter& painter, const ui::ChartModel& model, const QFont& font,
                const ChartFrame& frame) const;
  void DrawPieces(QPainter& painter, const std::vector<ui::ChartPoint>& points,
                  const std::vector<int>& lengths);
  void DrawSpans(QPainter& painter, const QColor& color, int lineWidth, const ui::PixelRect& plot);

  std::vector<ui::SampleRun> runs_;
  std::vector<ui::ChartPoint> points_;
  std::vector<ui::ChartPoint> pieces_;
  std::vector<int> lengths_;
  ui::PlotStrokes strokes_;
  ui::PlotStrokes clipped_;
  std::vector<QRect> pixelSpans_;
  std::vector<QRectF> rects_;
  QPolygonF polyline_;
  std::vector<ui::PixelRect> bars_;
};

}  // namespace orv::gui
