/*
 * Turns a chart model into QPainter drawing in two stages. Layout measures text with the given
 * font, sizes the title, the X axis band and each visible Y axis, decides how many ticks fit, and
 * returns a ChartFrame. The drawing methods then use only that frame and the model. DrawContent
 * paints the background, caption, grid, clipped plots and annotations, the frame and the axes;
 * DrawOverlay adds cursors and a rubber band, so a caller can cache the content and redraw only
 * the overlay. Plot lines pass through shared scratch buffers: strokes from the geometry helpers
 * become polyline pieces plus column spans filled per device pixel.
 */
#include "gui/controls/ChartRenderer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/chart/AxisMap.h"

namespace orv::gui {

namespace {

using ui::ChartModel;

constexpr double kTick = 4.0;  // tick mark length
constexpr double kGap = 3.0;   // between a tick, its label and the caption
constexpr double kMarkerSize = 7.0;
constexpr double kCursorDot = 4.0;
const QColor kText(Qt::black);
const QColor kFrame(0x80, 0x80, 0x80);
// Cursors on the chart take these colours in turn.
const std::array<QColor, 3> kCursorColors = {QColor(0x20, 0x20, 0x20), QColor(0x00, 0x70, 0x70),
                                             QColor(0x90, 0x40, 0x00)};

// The top byte is forced to 0xFF, so a colour from the model is always drawn fully opaque.
QColor ToColor(ui::Rgb rgb) { return QColor::fromRgb(0xFF000000U | rgb); }

ui::AxisMap XMap(const ui::ChartAxis& axis, const ui::PixelRect& plot) {
  return {axis.min, axis.max, plot.left, plot.right};
}

// Pixel y grows downwards, so the axis minimum maps to plot.bottom and larger values rise towards
// plot.top.
ui::AxisMap YMap(const ui::ChartAxis& axis, const ui::PixelRect& plot) {
  return {axis.min, axis.max, plot.bottom, plot.top};
}

// An unknown axis id falls back to the first Y axis, so whatever refers to it still draws against
// some scale.
const ui::ChartAxis& YAxisOf(const ChartModel& model, int axis) {
  const ui::ChartAxis* found = model.Axis(axis);
  return found != nullptr ? *found : *model.Axis(ChartModel::kFirstYAxis);
}

QRectF ToRect(const ui::PixelRect& r) {
  return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// Fixed value labels take precedence, and maxTicks then has no effect.
std::vector<ui::AxisTick> TicksOf(const ui::ChartAxis& axis, int maxTicks) {
  if (!axis.valueLabels.empty()) return ui::LabelledTicks(axis.min, axis.max, axis.valueLabels);
  return ui::AxisTicks(axis.min, axis.max, axis.format, maxTicks);
}

double WidestLabel(const QFontMetricsF& metrics, const std::vector<ui::AxisTick>& ticks) {
  double widest = 0.0;
  for (const ui::AxisTick& tick : ticks) {
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(tick.label)));
  }
  return widest;
}

// Each marker fits a kMarkerSize square centred on the point; whether it is filled depends on the
// brush the caller set.
void DrawMarker(QPainter& painter, ui::MarkerStyle style, const QPointF& at) {
  const double r = kMarkerSize / 2.0;
  switch (style) {
    case ui::MarkerStyle::kNone:
      break;
    case ui::MarkerStyle::kSolidCircle:
      painter.drawEllipse(at, r, r);
      break;
    case ui::MarkerStyle::kEmptySquare:
      painter.drawRect(QRectF(at.x() - r, at.y() - r, kMarkerSize, kMarkerSize));
      break;
    case ui::MarkerStyle::kCross:
      painter.drawLine(QPointF(at.x() - r, at.y() - r), QPointF(at.x() + r, at.y() + r));
      painter.drawLine(QPointF(at.x() - r, at.y() + r), QPointF(at.x() + r, at.y() - r));
      break;
    case ui::MarkerStyle::kSolidDiamond: {
      const QPointF diamond[4] = {
          {at.x(), at.y() - r}, {at.x() + r, at.y()}, {at.x(), at.y() + r}, {at.x() - r, at.y()}};
      painter.drawPolygon(diamond, 4);
      break;
    }
  }
}

}  // namespace

ChartFrame ChartRenderer::Layout(const ChartModel& model, const QFont& font,
                                 const QSizeF& size) const {
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  const ui::ChartAxis& x = *model.Axis(ChartModel::kXAxis);
  ChartFrame frame;
  frame.size = size;

  ui::ChartLayoutInput input;
  input.width = size.width();
  input.height = size.height();
  // A chart without a caption reserves no title band.
  input.titleHeight = model.caption().empty() ? 0.0 : line + kGap;
  // Y labels are drawn centred on their ticks in DrawAxes, so half a line of the top and bottom
  // labels reaches past the plot area.
  input.yLabelOverhang = line / 2.0;
  if (x.visible) {
    // This sum mirrors what DrawAxes draws below the plot: tick, gap, a label line, then a caption
    // line and its gap.
    input.xAxisHeight = (x.flags.ticks ? kTick : 0.0) + kGap + (x.flags.labels ? line : 0.0) +
                        (x.caption.empty() ? 0.0 : line + kGap);
  }
  // The plot area's height does not depend on the Y axes' widths: lay it out once without them.
  const double plotHeight = ui::ChartLayout::Compute(input).plot.height();
  // Each Y tick gets about 1.8 lines of height; e.g. a 200 px plot with 16 px lines gives 200 /
  // 28.8, so 6 ticks, and never fewer than one.
  const int yTickRoom = std::max(1, static_cast<int>(plotHeight / (line * 1.8)));
  for (const ui::ChartAxis& axis : model.axes()) {
    if (axis.id == ChartModel::kXAxis || !axis.visible) continue;
    ChartFrame::YAxis y{axis.id, axis.flags.opposite, 0.0, 0.0, TicksOf(axis, yTickRoom)};
    // The width mirrors DrawAxes: tick, gap, widest label plus a gap, then a caption line and its
    // gap.
    y.width = (axis.flags.ticks ? kTick : 0.0) + kGap +
              (axis.flags.labels ? WidestLabel(metrics, y.ticks) + kGap : 0.0) +
              (axis.caption.empty() ? 0.0 : line + kGap);
    (y.right ? input.rightWidths : input.leftWidths).push_back(y.width);
    frame.yAxes.push_back(std::move(y));
  }
  // X labels: a first guess at ten ticks gives their width, which sets how many fit.
  double xLabel = 0.0;
  if (x.visible && x.flags.labels) {
    // Ten ticks is only a guess used to measure label width; the real count is chosen once the
    // plot width is known.
    xLabel = WidestLabel(metrics, TicksOf(x, 10));
    input.xLabelOverhang = xLabel / 2.0;
  }
  frame.layout = ui::ChartLayout::Compute(input);
  std::size_t left = 0;
  std::size_t right = 0;
  // Axes take the line positions of their side in the order they were pushed, which is the same
  // order as leftWidths and rightWidths.
  for (ChartFrame::YAxis& y : frame.yAxes) {
    y.line = y.right ? frame.layout.rightLines[right++] : frame.layout.leftLines[left++];
  }
  // Each X label gets its width plus one line of spacing, and at least two lines; e.g. a 400 px
  // plot with 50 px labels and 16 px lines gives 400 / 66, so 6 ticks.
  const int xTickRoom = std::max(
      1, static_cast<int>(frame.layout.plot.width() / (std::max(xLabel, line) + line)));
  frame.xTicks = TicksOf(x, xTickRoom);
  // A narrow chart whose few nice steps all fall outside the range still gets one label: the
  // middle one of a finer step.
  for (int room = xTickRoom + 1; frame.xTicks.empty() && room <= xTickRoom + 3; ++room) {
    std::vector<ui::AxisTick> finer = TicksOf(x, room);
    if (!finer.empty()) frame.xTicks = {finer.at(finer.size() / 2)};
  }
  return frame;
}

void ChartRenderer::Render(QPainter& painter, const ChartModel& model, const QFont& font,
                           const QSizeF& size) {
  // Lays the chart out again for this size, independent of any frame a widget has cached.
  const ChartFrame frame = Layout(model, font, size);
  DrawContent(painter, model, font, frame);
  DrawOverlay(painter, model, frame, std::nullopt);
}

void ChartRenderer::DrawContent(QPainter& painter, const ChartModel& model, const QFont& font,
                                const ChartFrame& frame) {
  painter.save();
  // The background covers the whole frame, which is what lets the widget paint opaquely.
  painter.fillRect(QRectF(QPointF(0, 0), frame.size), ToColor(model.backgroundColor()));
  painter.setFont(font);
  if (!model.caption().empty()) {
    painter.setPen(kText);
    painter.drawText(
        QRectF(0, ui::ChartLayout::kMargin, frame.size.width(), QFontMetricsF(font).height()),
        Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(model.caption()));
  }
  DrawGrid(painter, model, frame);
  // The grid is drawn before the clip; plots and annotations are clipped to the plot area, and the
  // frame and axes come after clipping is switched off because they lie outside it.
  painter.setClipRect(ToRect(frame.layout.plot));
  DrawPlots(painter, model, frame);
  DrawAnnotations(painter, model, frame);
  painter.setClipping(false);
  painter.setPen(kFrame);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(ToRect(frame.layout.plot));
  DrawAxes(painter, model, font, frame);
  painter.restore();
}

void ChartRenderer::DrawGrid(QPainter& painter, const ChartModel& model,
                             const ChartFrame& frame) const {
  const ui::PixelRect& plot = frame.layout.plot;
  const ui::ChartAxis& x = *model.Axis(ChartModel::kXAxis);
  if (x.visible && x.flags.grid) {
    // A pen width of 0 is a cosmetic line one device pixel wide, whatever the painter's scale.
    painter.setPen(QPen(ToColor(x.gridColor), 0));
    const ui::AxisMap map = XMap(x, plot);
    for (const ui::AxisTick& tick : frame.xTicks) {
      const double px = map.ToPixel(tick.value);
      painter.drawLine(QPointF(px, plot.top), QPointF(px, plot.bottom));
    }
  }
  for (const ChartFrame::YAxis& y : frame.yAxes) {
    const ui::ChartAxis& axis = YAxisOf(model, y.id);
    if (!axis.flags.grid) continue;
    painter.setPen(QPen(ToColor(axis.gridColor), 0));
    const ui::AxisMap map = YMap(axis, plot);
    for (const ui::AxisTick& tick : y.ticks) {
      const double py = map.ToPixel(tick.value);
      painter.drawLine(QPointF(plot.left, py), QPointF(plot.right, py));
    }
  }
}

void ChartRenderer::DrawPieces(QPainter& painter, const std::vector<ui::ChartPoint>& points,
                               const std::vector<int>& lengths) {
  std::size_t start = 0;
  for (const int length : lengths) {
    // lengths splits points into consecutive pieces: each piece takes the next length points, so
    // the lengths must not add up to more than points.size().
    polyline_.resize(length);
    for (int i = 0; i < length; ++i) {
      const ui::ChartPoint& p = points[start + static_cast<std::size_t>(i)];
      polyline_[i] = QPointF(p.x, p.y);
    }
    painter.drawPolyline(polyline_);
    start += static_cast<std::size_t>(length);
  }
}

void ChartRenderer::DrawSpans(QPainter& painter, const QColor& color, int lineWidth,
                              const ui::PixelRect& plot) {
  // Each span fills whole device pixels: its column, and every row from its top to its bottom
  // sample, widened like the pen for thick lines, inside the plot area.
  const QTransform device = painter.deviceTransform();
  // Device-pixel arithmetic is used only for a positive scale plus translation; otherwise the
  // spans are computed in logical coordinates with an identity mapping.
  const bool upright =
      device.type() <= QTransform::TxScale && device.m11() > 0.0 && device.m22() > 0.0;
  const double sx = upright ? device.m11() : 1.0;
  const double sy = upright ? device.m22() : 1.0;
  const double dx = upright ? device.dx() : 0.0;
  const double dy = upright ? device.dy() : 0.0;
  // Line width in device pixels, at least one, and spread is the number of extra pixels on each
  // side; e.g. width 2 at scale 1.5 gives 3 pixels with spread 1, while a 4-pixel width also gets
  // spread 1 and its extra column falls on the right.
  const double width = std::max(1.0, std::round(lineWidth * sx));
  const double spread = std::floor((width - 1.0) / 2.0);
  // Only device pixels wholly inside the plot area count: the left and top edges round up, the
  // right and bottom edges round down, minus one to make them inclusive.
  const QRect area(QPoint(static_cast<int>(std::ceil(plot.left * sx + dx)),
                          static_cast<int>(std::ceil(plot.top * sy + dy))),
                   QPoint(static_cast<int>(std::floor(plot.right * sx + dx)) - 1,
                          static_cast<int>(std::floor(plot.bottom * sy + dy)) - 1));
  pixelSpans_.clear();
  for (const ui::ColumnSpan& span : clipped_.spans) {
    // The height covers the rows from the top sample's row to the bottom sample's row inclusive,
    // plus spread rows above and below; e.g. top 10.2 and bottom 13.7 at scale 1 with spread 0
    // give rows 10 to 13, a height of 4.
    const QRect pixels(
        QPoint(static_cast<int>(std::floor(span.x * sx + dx) - spread),
               static_cast<int>(std::floor(span.top * sy + dy) - spread)),
        QSize(static_cast<int>(width),
              static_cast<int>(std::floor(span.bottom * sy + dy) - std::floor(span.top * sy + dy) +
                               1.0 + 2.0 * spread)));
    const QRect kept = pixels.intersected(area);
    if (!kept.isEmpty()) pixelSpans_.push_back(kept);
  }
  // Into a 32-bit image without rotation the pixels are written directly: QPainter fills a
  // one-pixel-wide rectangle row by row, at several times the cost.
  QImage* image = painter.device() != nullptr && painter.device()->devType() == QInternal::Image
                      ? static_cast<QImage*>(painter.device())
                      : nullptr;
  // Writing pixels directly matches SourceOver painting only for an opaque colour, full opacity
  // and one 32-bit QRgb per pixel; isDetached ensures the write cannot change another image
  // sharing the same data.
  const bool direct =
      upright && image != nullptr && image->isDetached() &&
      (image->format() == QImage::Format_ARGB32_Premultiplied ||
       image->format() == QImage::Format_ARGB32 || image->format() == QImage::Format_RGB32) &&
      color.alpha() == 255 && painter.opacity() == 1.0 &&
      painter.compositionMode() == QPainter::CompositionMode_SourceOver;
  if (direct) {
    const QRect bounds = image->rect();
    const QRgb rgb = color.rgba();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const QRect& span : pixelSpans_) {
      // Spans are clamped again to the image, since the plot area in device coordinates may reach
      // past its edges.
      const QRect kept = span.intersected(bounds);
      for (int y = kept.top(); y <= kept.bottom(); ++y) {
        // Rows are stride bytes apart, which can be more than the width times four.
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (int x = kept.left(); x <= kept.right(); ++x) row[x] = rgb;
      }
    }
    return;
  }
  rects_.clear();
  for (const QRect& span : pixelSpans_) {
    // The fallback maps the device pixel rectangles back into the painter's logical coordinates,
    // so the painter fills the same pixels.
    rects_.emplace_back((span.left() - dx) / sx, (span.top() - dy) / sy, span.width() / sx,
                        span.height() / sy);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawRects(rects_.data(), static_cast<int>(rects_.size()));
}

void ChartRenderer::DrawPlots(QPainter& painter, const ChartModel& model, const ChartFrame& frame) {
  const ui::PixelRect& plot = frame.layout.plot;
  const ui::ChartAxis& x = *model.Axis(ChartModel::kXAxis);
  const ui::AxisMap xMap = XMap(x, plot);
  // One column per device pixel, so a HiDPI image or a scaled print is as sharp as its pixels
  // allow.
  const double scale = std::clamp(std::abs(painter.deviceTransform().m11()), 1.0, 16.0);
  const ui::ColumnGrid grid(x.min, x.max,
                            std::max(1, static_cast<int>(std::ceil(plot.width() * scale))));
  for (const ui::ChartPlot& p : model.plots()) {
    if (p.series.empty()) continue;
    const ui::PlotAppearance& look = p.appearance;
    const ui::AxisMap yMap = YMap(YAxisOf(model, p.yAxis), plot);
    const QColor color = ToColor(look.lineColor);
    const bool line = look.lineStyle != ui::LineStyle::kNone;
    const bool markers = look.markerStyle != ui::MarkerStyle::kNone;
    // Bars replace lines: a plot with a line style draws bars in bar style, and one without a line
    // style draws neither; markers are handled separately.
    if (model.barStyle() && line) {
      ui::BuildBars(p.series, xMap, yMap, plot.Grown(1.0), bars_);
      painter.setPen(QPen(color.darker(150), 0));
      painter.setBrush(color);
      for (const ui::PixelRect& bar : bars_) painter.drawRect(ToRect(bar));
    }
    if (line && !model.barStyle()) {
      ui::BuildStrokes(p.series, grid, xMap, yMap, runs_, strokes_);
      // The clip rectangle grows by the line width plus one so thick strokes reaching just past
      // the edge stay whole until the painter's clip trims them.
      ui::ClipStrokes(strokes_, plot.Grown(look.lineWidth + 1.0), clipped_);
      QPen pen(color, look.lineWidth,
               look.lineStyle == ui::LineStyle::kDashed ? Qt::DashLine : Qt::SolidLine);
      // Flat caps make each stroke stop exactly at its end points.
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      // The pieces and the dense column spans both come from the same clipped strokes, and drawing
      // both together gives the full line.
      DrawPieces(painter, clipped_.points, clipped_.lengths);
      DrawSpans(painter, color, look.lineWidth, plot);
    }
    if (markers) {
      ui::BuildPolyline(p.series, grid, xMap, yMap, runs_, points_);
      const QColor markerColor = ToColor(look.markerColor);
      painter.setPen(QPen(markerColor, 1));
      const bool filled = look.markerStyle == ui::MarkerStyle::kSolidCircle ||
                          look.markerStyle == ui::MarkerStyle::kSolidDiamond;
      painter.setBrush(filled ? QBrush(markerColor) : QBrush(Qt::NoBrush));
      // Markers whose centre lies up to one marker size outside the plot are still drawn, so
      // markers cut by the edge show partly through the painter's clip.
      const ui::PixelRect room = plot.Grown(kMarkerSize);
      for (const ui::ChartPoint& point : points_) {
        if (room.Contains(point.x, point.y)) {
          DrawMarker(painter, look.markerStyle, QPointF(point.x, point.y));
        }
      }
    }
  }
}

void ChartRenderer::DrawAnnotations(QPainter& painter, const ChartModel& model,
                                    const ChartFrame& frame) {
  const ui::PixelRect& plot = frame.layout.plot;
  const ui::AxisMap xMap = XMap(*model.Axis(ChartModel::kXAxis), plot);
  painter.setBrush(Qt::NoBrush);
  for (const ui::ChartAnnotation& annotation : model.annotations()) {
    const ui::AxisMap yMap = YMap(YAxisOf(model, annotation.yAxis), plot);
    points_.clear();
    for (std::size_t i = 0; i < annotation.xs.size(); ++i) {
      // xs and ys are paired by index, so ys must have at least as many entries as xs.
      points_.push_back({xMap.ToPixel(annotation.xs[i]), yMap.ToPixel(annotation.ys[i])});
    }
    pieces_.clear();
    lengths_.clear();
    // The buffers are cleared first so only this annotation's pieces are drawn; the margin is two
    // pixels.
    ui::ClipPolyline(points_, plot.Grown(2.0), pieces_, lengths_);
    painter.setPen(QPen(ToColor(annotation.color), 1));
    DrawPieces(painter, pieces_, lengths_);
  }
}

void ChartRenderer::DrawAxes(QPainter& painter, const ChartModel& model, const QFont& font,
                             const ChartFrame& frame) const {
  const QFontMetricsF metrics(font);
  const double line = metrics.height();
  const ui::PixelRect& plot = frame.layout.plot;
  const ui::ChartAxis& x = *model.Axis(ChartModel::kXAxis);
  if (x.visible) {
    const ui::AxisMap map = XMap(x, plot);
    painter.setPen(ToColor(x.color));
    painter.drawLine(QPointF(plot.left, plot.bottom), QPointF(plot.right, plot.bottom));
    const double tick = x.flags.ticks ? kTick : 0.0;
    for (const ui::AxisTick& t : frame.xTicks) {
      const double px = map.ToPixel(t.value);
      painter.setPen(ToColor(x.color));
      if (x.flags.ticks)
        painter.drawLine(QPointF(px, plot.bottom), QPointF(px, plot.bottom + kTick));
      if (!x.flags.labels) continue;
      const QString label = QString::fromStdString(t.label);
      const double width = metrics.horizontalAdvance(label);
      painter.setPen(kText);
      // Each label box is centred on its tick and placed below the tick and one gap.
      painter.drawText(QRectF(px - width / 2.0, plot.bottom + tick + kGap, width + 1.0, line),
                       Qt::AlignCenter, label);
    }
    if (!x.caption.empty()) {
      // This is the same stack Layout reserved in xAxisHeight, so the caption falls inside the X
      // band.
      const double top = plot.bottom + tick + kGap + (x.flags.labels ? line : 0.0) + kGap;
      painter.setPen(kText);
      painter.drawText(QRectF(plot.left, top, plot.width(), line), Qt::AlignCenter,
                       QString::fromStdString(x.caption));
    }
  }
  for (const ChartFrame::YAxis& y : frame.yAxes) {
    const ui::ChartAxis& axis = YAxisOf(model, y.id);
    const ui::AxisMap map = YMap(axis, plot);
    const double out = y.right ? 1.0 : -1.0;  // away from the plot area
    painter.setPen(ToColor(axis.color));
    painter.drawLine(QPointF(y.line, plot.top), QPointF(y.line, plot.bottom));
    const double tick = axis.flags.ticks ? kTick : 0.0;
    // Labels begin outside the tick and the gap: on a right axis they extend rightwards from this
    // edge, on a left axis they end at it.
    const double labelEdge = y.line + out * (tick + kGap);
    for (const ui::AxisTick& t : y.ticks) {
      const double py = map.ToPixel(t.value);
      painter.setPen(ToColor(axis.color));
      if (axis.flags.ticks)
        painter.drawLine(QPointF(y.line, py), QPointF(y.line + out * kTick, py));
      if (!axis.flags.labels) continue;
      const QString label = QString::fromStdString(t.label);
      const double width = metrics.horizontalAdvance(label) + 1.0;
      painter.setPen(kText);
      const QRectF box(y.right ? labelEdge : labelEdge - width, py - line / 2.0, width, line);
      painter.drawText(box, (y.right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, label);
    }
    if (!axis.caption.empty()) {
      // The caption stands at the outer edge, read upwards.
      const double centre = y.line + out * (y.width - kGap - line / 2.0);
      painter.save();
      painter.setPen(kText);
      // After the -90 degree rotation the rectangle's width runs along the plot height, so the
      // caption is centred vertically and reads bottom to top.
      painter.translate(centre, (plot.top + plot.bottom) / 2.0);
      painter.rotate(-90.0);
      painter.drawText(QRectF(-plot.height() / 2.0, -line / 2.0, plot.height(), line),
                       Qt::AlignCenter, QString::fromStdString(axis.caption));
      painter.restore();
    }
  }
}

void ChartRenderer::DrawOverlay(QPainter& painter, const ChartModel& model, const ChartFrame& frame,
                                const std::optional<ui::PixelRect>& rubberBand) const {
  const ui::PixelRect& plot = frame.layout.plot;
  painter.save();
  // The clip reaches past the plot by the dot radius plus one pixel, so a dot at the edge is drawn
  // whole.
  painter.setClipRect(ToRect(plot.Grown(kCursorDot + 1.0)));
  const ui::AxisMap xMap = XMap(*model.Axis(ChartModel::kXAxis), plot);
  for (const ui::ChartCursor& cursor : model.cursors()) {
    if (!cursor.visible) continue;
    const ui::ChartPlot* on = model.Plot(cursor.plot);
    const ui::AxisMap yMap =
        YMap(YAxisOf(model, on != nullptr ? on->yAxis : ChartModel::kFirstYAxis), plot);
    const QPointF at(xMap.ToPixel(cursor.x), yMap.ToPixel(cursor.y));
    // The colour follows the cursor id modulo three; e.g. id 4 gets the second colour.
    const QColor color = kCursorColors[static_cast<std::size_t>(cursor.id) % kCursorColors.size()];
    painter.setPen(QPen(color, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // Each crosshair line is drawn only when its coordinate lies inside the plot, so a cursor
    // beyond one edge still shows its other line.
    if (at.x() >= plot.left && at.x() <= plot.right) {
      painter.drawLine(QPointF(at.x(), plot.top), QPointF(at.x(), plot.bottom));
    }
    if (at.y() >= plot.top && at.y() <= plot.bottom) {
      painter.drawLine(QPointF(plot.left, at.y()), QPointF(plot.right, at.y()));
    }
    if (plot.Contains(at.x(), at.y())) {
      painter.setPen(QPen(color, 1.5));
      painter.drawEllipse(at, kCursorDot, kCursorDot);
    }
  }
  if (rubberBand) {
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 1, Qt::DashLine));
    painter.setBrush(QColor(0x30, 0x60, 0xC0, 0x30));
    painter.drawRect(ToRect(*rubberBand));
  }
  painter.restore();
}

}  // namespace orv::gui
