/*
 * Draws a battery outline with a nub on the right, fills it by how far the voltage lies between
 * kEmptyVolts and kFullVolts, and writes the voltage over it. With no level set, it draws an empty
 * outline and no text.
 */
#include "gui/controls/BatteryGauge.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "analysis/NumberFormat.h"

namespace orv::gui {

BatteryGauge::BatteryGauge(QWidget* parent) : QWidget(parent) {}

void BatteryGauge::SetLevel(std::optional<double> volts) {
  volts_ = volts;
  update();
}

QString BatteryGauge::LevelText() const {
  if (!volts_) return {};
  return QString::fromStdString(analysis::FormatTrimmedNumber(*volts_, 2)) + QStringLiteral(" V");
}

QSize BatteryGauge::sizeHint() const {
  const double line = QFontMetricsF(font()).height();
  // With a 16-pixel line height, the hint is 80 by 22 pixels.
  return {static_cast<int>(line * 5), static_cast<int>(line * 1.4)};
}

void BatteryGauge::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  // The one-pixel inset keeps the outline's pen inside the widget.
  const QRectF r = QRectF(rect()).adjusted(1.0, 1.0, -1.0, -1.0);
  const double nub = std::max(2.0, r.height() * 0.15);
  const QRectF body(r.left(), r.top(), r.width() - nub, r.height());
  const double radius = r.height() * 0.18;
  const QColor frame = palette().color(group, QPalette::WindowText);
  p.setPen(QPen(frame, std::max(1.0, r.height() * 0.06)));
  p.setBrush(palette().color(group, QPalette::Base));
  p.drawRoundedRect(body, radius, radius);
  p.setBrush(frame);
  p.drawRect(QRectF(body.right(), r.center().y() - r.height() * 0.2, nub, r.height() * 0.4));
  if (volts_) {
    // A voltage halfway from empty to full fills half the inner width; values outside the range
    // clamp to an empty or full bar.
    const double f = std::clamp((*volts_ - kEmptyVolts) / (kFullVolts - kEmptyVolts), 0.0, 1.0);
    const QRectF inner =
        body.adjusted(r.height() * 0.12, r.height() * 0.12, -r.height() * 0.12, -r.height() * 0.12);
    QColor fill = *volts_ < kLowVolts ? QColor(0xE0, 0x30, 0x30) : QColor(0x2D, 0xD2, 0x31);
    // A disabled gauge drops the low and normal colors for grey.
    if (!isEnabled()) fill = QColor(0x95, 0x95, 0x95);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(inner.left(), inner.top(), inner.width() * f, inner.height()),
                      radius * 0.6, radius * 0.6);
  }
  p.setPen(palette().color(group, QPalette::WindowText));
  p.drawText(body, Qt::AlignCenter, LevelText());
}

}  // namespace orv::gui
