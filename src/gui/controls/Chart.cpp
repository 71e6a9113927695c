/*
 * Connects a Qt widget to a chart model, an interaction object and a renderer. The model reports
 * changes through OnChartChanged: a content change drops the cached layout frame and content
 * image, and every change schedules a repaint. Frame lays the chart out lazily and hands the plot
 * area to the interaction, which is why each mouse handler calls it before forwarding the event.
 * Painting rebuilds the cached content image only when it is invalid or its pixel size or ratio
 * changed, then draws cursors and the rubber band over it. Exports use the renderer's full Render
 * path and never touch the cache.
 */
#include "gui/controls/Chart.h"

#include <QBuffer>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>

namespace orv::gui {

namespace {

// Buttons other than left, right and middle map to kNone.
ui::MouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return ui::MouseButton::kLeft;
    case Qt::RightButton:
      return ui::MouseButton::kRight;
    case Qt::MiddleButton:
      return ui::MouseButton::kMiddle;
    default:
      return ui::MouseButton::kNone;
  }
}

ui::ChartPoint PointOf(const QMouseEvent* event) {
  return {event->position().x(), event->position().y()};
}

}  // namespace

// The model keeps a pointer back to this widget; the destructor sets it to null again.
Chart::Chart(QWidget* parent) : QWidget(parent) {
  model_.SetObserver(this);
  // Moves are reported without a button too: the owner shapes the pointer over the axes.
  setMouseTracking(true);
  // The widget paints every pixel itself, by drawing the full-size content image at the origin in
  // paintEvent.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

Chart::~Chart() { model_.SetObserver(nullptr); }

// Only content changes invalidate the cached image and layout; any other change just repaints,
// reusing the content and redrawing the overlay.
void Chart::OnChartChanged(ui::ChartChange change) {
  if (change == ui::ChartChange::kContent) {
    contentValid_ = false;
    frame_.reset();
  }
  update();
}

// The interaction gets the new plot area at the same moment as the layout, so its pixel mapping
// matches what is drawn.
const ChartFrame& Chart::Frame() {
  if (!frame_) {
    frame_ = renderer_.Layout(model_, font(), QSizeF(size()));
    interaction_.SetPlotArea(frame_->layout.plot);
  }
  return *frame_;
}

QRectF Chart::PlotArea() {
  const ui::PixelRect& plot = Frame().layout.plot;
  return QRectF(QPointF(plot.left, plot.top), QPointF(plot.right, plot.bottom));
}

void Chart::paintEvent(QPaintEvent* /*event*/) {
  const ChartFrame& frame = Frame();
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  // Example: a 480×320 widget at ratio 1.5 needs a 720×480 image; on a screen with ratio 2 both
  // size and ratio differ, so the image is rebuilt even though the content stayed valid.
  if (!contentValid_ || content_.size() != pixels || content_.devicePixelRatio() != ratio) {
    content_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    content_.setDevicePixelRatio(ratio);
    QPainter painter(&content_);
    renderer_.DrawContent(painter, model_, font(), frame);
    contentValid_ = true;
  }
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), content_);
  renderer_.DrawOverlay(painter, model_, frame, interaction_.RubberBand());
}

// Both the layout and the pixel image depend on the size, so both are dropped and rebuilt by the
// next paint.
void Chart::resizeEvent(QResizeEvent* event) {
  frame_.reset();
  contentValid_ = false;
  QWidget::resizeEvent(event);
}

void Chart::changeEvent(QEvent* event) {
  // Text metrics drive the layout, so a font change is handled like a content change.
  if (event->type() == QEvent::FontChange) OnChartChanged(ui::ChartChange::kContent);
  QWidget::changeEvent(event);
}

void Chart::Report(const ui::ChartMouseOutcome& outcome,
                   void (Chart::*mouseSignal)(const ui::ChartMouseEvent&)) {
  // The overlay is painted over the cached image, so a plain update redraws it without rendering
  // the content again.
  if (outcome.overlayChanged) update();
  Q_EMIT(this->*mouseSignal)(outcome.event);
  if (outcome.cursorMoved) Q_EMIT CursorMoved(*outcome.cursorMoved);
  if (outcome.zoomed) Q_EMIT Zoomed(*outcome.zoomed);
  if (outcome.panned) Q_EMIT Panned();
}

void Chart::mousePressEvent(QMouseEvent* event) {
  // Called only for its side effect: the interaction must know the current plot area before it
  // interprets the point.
  Frame();
  Report(interaction_.Press(ButtonOf(event->button()), PointOf(event)), &Chart::MousePressed);
}

void Chart::mouseMoveEvent(QMouseEvent* event) {
  Frame();
  Report(interaction_.Move(PointOf(event)), &Chart::MouseMoved);
}

void Chart::mouseReleaseEvent(QMouseEvent* event) {
  Frame();
  Report(interaction_.Release(ButtonOf(event->button()), PointOf(event)), &Chart::MouseReleased);
}

void Chart::Render(QPainter& painter, const QSizeF& size) const {
  renderer_.Render(painter, model_, font(), size);
}

QImage Chart::ToImage(const QSize& size, qreal devicePixelRatio) const {
  QImage image((QSizeF(size) * devicePixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&image);
  Render(painter, QSizeF(size));
  return image;
}

// The bounding rectangle is set explicitly so the picture reports the requested size rather than
// the extent of what was painted.
QPicture Chart::ToPicture(const QSize& size) const {
  QPicture picture;
  QPainter painter(&picture);
  Render(painter, QSizeF(size));
  painter.end();
  picture.setBoundingRect(QRect(QPoint(0, 0), size));
  return picture;
}

// The view box equals the size, so one SVG unit is one logical pixel; painter.end() finishes the
// document before the buffer is read.
QByteArray Chart::ToSvg(const QSize& size) const {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  QPainter painter(&svg);
  Render(painter, QSizeF(size));
  painter.end();
  return buffer.data();
}

}  // namespace orv::gui
