/*
 * Draws a vertical slide gauge: a rounded track filled from the bottom up to the current value, a
 * labelled tick scale on its left, and optional low and high alarm marks with triangle pointers on
 * its right. The setters only store state and schedule a repaint. All geometry is computed in
 * paintEvent from the widget size and the font height, so the gauge scales with its font. Ticks
 * come from the fixed labels when there are any, otherwise from the label format, with as many
 * ticks as the height allows.
 */
#include "gui/controls/Gauge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace orv::gui {
namespace {

QColor Dimmed(const QColor& c) { return c.darker(130); }

}  // namespace

Gauge::Gauge(QWidget* parent) : QWidget(parent) {
  // The painting leaves parts of the widget uncovered, so Qt must draw the background beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void Gauge::SetScale(double low, double high, const std::string& labelFormat) {
  low_ = low;
  // A reversed or empty range becomes one unit wide above low, which keeps the division in
  // paintEvent finite; e.g. SetScale(5, 5) shows 5 to 6.
  high_ = high > low ? high : low + 1.0;
  format_ = ui::AxisLabelFormat::Parse(labelFormat);
  update();
}

void Gauge::SetFixedLabels(std::vector<ui::AxisTick> labels) {
  fixedLabels_ = std::move(labels);
  update();
}

void Gauge::SetValue(std::optional<double> value) {
  value_ = value;
  update();
}

void Gauge::SetAlarmPointers(std::optional<double> low, std::optional<double> high) {
  lowAlarm_ = low;
  highAlarm_ = high;
  update();
}

void Gauge::SetColours(const QColor& value, const QColor& lowAlarm, const QColor& highAlarm) {
  valueColour_ = value;
  lowColour_ = lowAlarm;
  highColour_ = highAlarm;
  update();
}

// Half a line plus a pixel at the top and bottom, so the end labels, centred on their ticks, fit
// inside the widget.
double Gauge::Pad() const { return QFontMetricsF(font()).height() / 2.0 + 1.0; }

std::vector<ui::AxisTick> Gauge::Ticks() const {
  if (!fixedLabels_.empty()) return ui::LabelledTicks(low_, high_, fixedLabels_);
  const double line = QFontMetricsF(font()).height();
  // One tick per 1.6 lines of usable height, at least one; e.g. a height of 200 with 16 px lines
  // leaves 182 px and gives 7 ticks.
  const int maxTicks = std::max(1, static_cast<int>((height() - 2.0 * Pad()) / (line * 1.6)));
  return ui::AxisTicks(low_, high_, format_, maxTicks);
}

QSize Gauge::sizeHint() const {
  const double line = QFontMetricsF(font()).height();
  return {static_cast<int>(line * 5), static_cast<int>(line * 10)};
}

QSize Gauge::minimumSizeHint() const {
  const double line = QFontMetricsF(font()).height();
  return {static_cast<int>(line * 3), static_cast<int>(line * 4)};
}

void Gauge::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  const double top = Pad();
  const double bottom = height() - Pad();
  // Below this height no meaningful track fits, so nothing is painted.
  if (bottom - top < 4.0) return;

  const std::vector<ui::AxisTick> ticks = Ticks();
  double labelWidth = 0.0;
  for (const ui::AxisTick& t : ticks) {
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(QString::fromStdString(t.label)));
  }
  // The track is about 0.8 lines wide, no narrower than 6 px and no wider than 30 % of the widget
  // unless that is under 6 px.
  const double trackWidth = std::clamp(line * 0.8, 6.0, std::max(6.0, width() * 0.3));
  const double tickLength = line * 0.3;
  const double gap = line * 0.2;
  const double pointer = line * 0.55;
  const double total = labelWidth + gap + tickLength + trackWidth + pointer + 2.0;
  // The whole group is centred horizontally and is pinned to the left edge when it is wider than
  // the widget.
  const double left = std::max(0.0, (width() - total) / 2.0);
  const double trackLeft = left + labelWidth + gap + tickLength;
  const double trackRight = trackLeft + trackWidth;
  const auto yOf = [&](double v) {
    // Values outside the scale are pinned to its ends, so an out-of-range value shows the track
    // empty or full.
    const double f = std::clamp((v - low_) / (high_ - low_), 0.0, 1.0);
    return bottom - f * (bottom - top);
  };

  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const QColor text = palette().color(group, QPalette::WindowText);
  const QColor frame = palette().color(group, QPalette::Mid);

  // The slide, filled up to the value.
  const QRectF track(trackLeft, top, trackWidth, bottom - top);
  const double radius = trackWidth * 0.3;
  p.setPen(QPen(frame, 1.0));
  p.setBrush(palette().color(group, QPalette::Base));
  p.drawRoundedRect(track, radius, radius);
  if (value_) {
    const double y = yOf(*value_);
    QPainterPath clip;
    // The fill is clipped 1.5 px inside the rounded outline, so it covers neither the frame nor
    // the corners.
    clip.addRoundedRect(track.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    p.save();
    p.setClipPath(clip);
    p.fillRect(QRectF(trackLeft, y, trackWidth, bottom - y), valueColour_);
    p.restore();
    // A darker line at least 2 px thick marks the value's level across the track.
    p.setPen(QPen(Dimmed(valueColour_), std::max(2.0, line * 0.12)));
    p.drawLine(QPointF(trackLeft, y), QPointF(trackRight, y));
  }

  // The scale on the left.
  p.setPen(QPen(text, 1.0));
  for (const ui::AxisTick& t : ticks) {
    const double y = yOf(t.value);
    p.drawLine(QPointF(trackLeft - tickLength, y), QPointF(trackLeft - 1.0, y));
    p.drawText(QRectF(left, y - line / 2.0, labelWidth, line), Qt::AlignRight | Qt::AlignVCenter,
               QString::fromStdString(t.label));
  }

  // Alarm pointers: a mark across the slide and a triangle pointing at it from the right.
  const auto drawPointer = [&](std::optional<double> level, const QColor& colour) {
    if (!level) return;
    const double y = yOf(*level);
    p.setPen(QPen(colour, std::max(1.5, line * 0.08)));
    p.drawLine(QPointF(trackLeft, y), QPointF(trackRight, y));
    const QPointF tip(trackRight + 1.0, y);
    const QPolygonF triangle({tip, QPointF(tip.x() + pointer, y - pointer / 2.0),
                              QPointF(tip.x() + pointer, y + pointer / 2.0)});
    p.setPen(QPen(Dimmed(colour), 1.0));
    p.setBrush(colour);
    p.drawPolygon(triangle);
  };
  // The high pointer is drawn last, so it lies on top when both alarms sit at the same level.
  drawPointer(lowAlarm_, lowColour_);
  drawPointer(highAlarm_, highColour_);
}

}  // namespace orv::gui
