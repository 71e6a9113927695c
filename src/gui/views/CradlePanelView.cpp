/*
 * Builds one cradle panel out of child labels, gauges, battery gauges and lamp indicators, fills
 * them from a ui::CradlePanelModel in Show, and places them by hand in Arrange rather than with a
 * layout. The constructor creates every child once and ends by showing a default-constructed
 * model, so the children are in a defined state before the first real update. Arrange runs on each
 * resize and font change. It derives one pixel text size from the panel's size, then puts the
 * gauges on the left, a column of batteries, contact lamp, time and alarm button on the right, and
 * the connection-lost banner raised over everything. paintEvent draws the rounded frame, which
 * turns red and thicker while Show has set alarmFrame_.
 */
#include "gui/views/CradlePanelView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/controls/BatteryGauge.h"
#include "gui/controls/Gauge.h"
#include "gui/controls/Indicator.h"
#include "gui/controls/RgbNumber.h"

namespace orv::gui {
namespace {

constexpr const char* kConnectionLost = "Connection Lost";
constexpr const char* kAlarmCaption = "Alarm";
const QColor kAlarmOn(0xFF, 0x00, 0x00);
const QColor kContactOn(0xFF, 0xA0, 0x00);
const QColor kLampOff(0x70, 0x70, 0x70);
const QColor kLostBanner(0xC0, 0x30, 0x20, 235);

// The object name is shared by labels of the same role (all gauge captions are "caption"); the
// label is owned by parent through the usual QObject parent link.
QLabel* MakeLabel(QWidget* parent, const char* name, Qt::Alignment align) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(align);
  return label;
}

// Pixel size is pixels × factor, rounded and kept at least 1: 20 px × 1.15 = 23 px, 9 px × 1.15 =
// 10.35 → 10 px.
QFont Scaled(const QFont& base, int pixels, double factor, bool bold) {
  QFont f = base;
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * factor))));
  f.setBold(bold);
  return f;
}

}  // namespace

CradlePanelView::CradlePanelView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("cradlePanel"));
  title_ = MakeLabel(this, "title", Qt::AlignLeft | Qt::AlignVCenter);
  // One caption, gauge and value label per gauge slot; the three arrays are always indexed alike
  // by k.
  for (std::size_t k = 0; k < gauges_.size(); ++k) {
    captions_[k] = MakeLabel(this, "caption", Qt::AlignCenter);
    gauges_[k] = new Gauge(this);
    values_[k] = MakeLabel(this, "valueText", Qt::AlignCenter);
  }
  cradleLabel_ = MakeLabel(this, "cradleLabel", Qt::AlignLeft | Qt::AlignBottom);
  loggerLabel_ = MakeLabel(this, "loggerLabel", Qt::AlignLeft | Qt::AlignBottom);
  cradleBattery_ = new BatteryGauge(this);
  loggerBattery_ = new BatteryGauge(this);
  contact_ = new Indicator(Indicator::Look::kLamp, this);
  contact_->SetColours(kContactOn, kLampOff);
  time_ = MakeLabel(this, "time", Qt::AlignLeft | Qt::AlignVCenter);
  time_->setWordWrap(true);
  alarm_ = new Indicator(Indicator::Look::kLamp, this);
  alarm_->setText(QString::fromLatin1(kAlarmCaption));
  alarm_->SetColours(kAlarmOn, kLampOff);
  // Only the alarm lamp is made two-state; the clicked handler below forwards the bool that
  // QAbstractButton::clicked carries.
  alarm_->SetTwoState(true);
  lost_ = new Indicator(Indicator::Look::kBanner, this);
  lost_->setText(QString::fromLatin1(kConnectionLost));
  // Same colour for both states and the value fixed to true, so the banner always looks the same;
  // it stays hidden until Show reports a lost connection.
  lost_->SetColours(kLostBanner, kLostBanner);
  lost_->SetValue(true);
  lost_->hide();
  connect(alarm_, &QAbstractButton::clicked, this,
          [this](bool on) { Q_EMIT AlarmSwitched(cradle_, on); });
  ui::CradlePanelModel offline;
  // A default-constructed model fills every child, so the panel never shows uninitialised texts or
  // gauges.
  Show(offline);
}

QString CradlePanelView::valueText(int gauge) const {
  // at() throws std::out_of_range for a gauge index outside the arrays instead of reading past
  // them.
  return values_.at(static_cast<std::size_t>(gauge))->text();
}

QString CradlePanelView::caption(int gauge) const {
  return captions_.at(static_cast<std::size_t>(gauge))->text();
}

void CradlePanelView::Show(const ui::CradlePanelModel& panel) {
  cradle_ = panel.cradle();
  setEnabled(panel.enabled());
  titleText_ = QString::fromStdString(panel.title());
  // Elides against title_'s current width; Arrange elides again once the title has its real
  // geometry and font.
  ElideTitle();
  const QColor value = FromRgbNumber(panel.valueColour());
  const QColor low = FromRgbNumber(panel.lowAlarmColour());
  const QColor high = FromRgbNumber(panel.highAlarmColour());
  for (std::size_t k = 0; k < gauges_.size(); ++k) {
    const ui::MeterGauge& g = panel.gauge(static_cast<int>(k));
    Gauge& gauge = *gauges_[k];
    gauge.SetScale(g.scaleLow, g.scaleHigh, g.LabelFormat());
    // A contact gauge labels the scale's two ends, 0 and 1, with the open and close texts; the
    // empty list for other gauges clears labels left from an earlier contact display.
    gauge.SetFixedLabels(g.contact
                             ? std::vector<ui::AxisTick>{{0.0, g.openText}, {1.0, g.closeText}}
                             : std::vector<ui::AxisTick>{});
    gauge.SetValue(g.value);
    gauge.SetAlarmPointers(g.lowAlarm, g.highAlarm);
    gauge.SetColours(value, low, high);
    captions_[k]->setText(QString::fromStdString(g.label));
    values_[k]->setText(QString::fromStdString(g.ValueText()));
  }
  const bool labels = panel.labelsShown();
  // Empty text rather than hiding keeps the labels' places in the right column unchanged.
  cradleLabel_->setText(labels ? QStringLiteral("Cradle") : QString());
  loggerLabel_->setText(labels ? QStringLiteral("Tessadyn") : QString());
  cradleBattery_->SetLevel(panel.cradleBattery());
  loggerBattery_->SetLevel(panel.loggerBattery());
  contact_->setVisible(panel.contactShown());
  contact_->setText(QString::fromStdString(panel.contactText()));
  contact_->SetValue(panel.contactClosed());
  time_->setText(QString::fromStdString(panel.timeText()));
  alarm_->SetValue(panel.alarm());
  lost_->setVisible(panel.connectionLost());
  // Raised on every Show so the banner stays above its siblings.
  lost_->raise();
  // The red frame follows "alarm and enabled": an alarm on a disabled panel keeps the plain frame.
  // A repaint is asked only when this value flips.
  if (alarmFrame_ != (panel.alarm() && panel.enabled())) {
    alarmFrame_ = !alarmFrame_;
    update();
  }
}

void CradlePanelView::ElideTitle() {
  const QFontMetricsF metrics(title_->font());
  // The label shows the title cut with an ellipsis to its width, while the full text stays in
  // titleText_ and the tool tip.
  title_->setText(metrics.elidedText(titleText_, Qt::ElideRight, title_->width()));
  title_->setToolTip(titleText_);
}

void CradlePanelView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void CradlePanelView::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The panel's own font is the base Arrange scales from, so a change to it re-derives every
  // child's font and geometry.
  if (event->type() == QEvent::FontChange) Arrange();
}

void CradlePanelView::Arrange() {
  const int w = width();
  const int h = height();
  // A zero-sized panel has nothing to place; returning early also keeps the divisions below from
  // giving zero or negative sizes.
  if (w <= 0 || h <= 0) return;
  // One text size for the whole panel, from the panel's size: legible in a small window, in
  // proportion on a large screen.
  const int px = std::clamp(std::min(h / 21, w / 32), 9, 48);
  const QFont base = font();
  const QFont text = Scaled(base, px, 1.0, false);
  const QFont titleFont = Scaled(base, px, 1.15, true);
  const QFont valueFont = Scaled(base, px, 1.15, true);
  // Every direct child first gets the plain size; the title, value labels and banner are
  // overwritten afterwards with larger bold fonts, so this order matters.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    child->setFont(text);
  }
  title_->setFont(titleFont);
  for (QLabel* v : values_) v->setFont(valueFont);
  lost_->setFont(Scaled(base, px, 1.5, true));

  // The height of a plain text line is the unit for all heights below. The margin is 40 % of it
  // and at least 3 px: a 24 px line gives 9.
  const double line = QFontMetricsF(text).height();
  const int margin = std::max(3, static_cast<int>(line * 0.4));
  const int titleHeight = static_cast<int>(QFontMetricsF(titleFont).height() * 1.3);
  title_->setGeometry(margin, margin / 2, w - 2 * margin, titleHeight);
  // Elides again now that the title has its final width and font.
  ElideTitle();

  const int top = margin / 2 + titleHeight + margin / 2;
  const int bottom = h - margin;
  // Gauges get 63 % of the width left after three margins, split evenly into columns: w = 640 and
  // margin = 9 give (640 − 27) × 63 / 100 = 386, so 128 px per column for three gauges.
  const int gaugesWidth = (w - 3 * margin) * 63 / 100;
  const int column = gaugesWidth / static_cast<int>(gauges_.size());
  const int captionHeight = static_cast<int>(line * 1.2);
  const int valueHeight = static_cast<int>(QFontMetricsF(valueFont).height() * 1.3);
  for (std::size_t k = 0; k < gauges_.size(); ++k) {
    const int x = margin + static_cast<int>(k) * column;
    captions_[k]->setGeometry(x, top, column, captionHeight);
    gauges_[k]->setGeometry(x, top + captionHeight, column,
                            std::max(0, bottom - valueHeight - top - captionHeight));
    values_[k]->setGeometry(x, bottom - valueHeight, column, valueHeight);
  }

  // The column on the right, top to bottom.
  const int rx = margin * 2 + gaugesWidth;
  const int rw = std::max(0, w - rx - margin);
  const int labelHeight = static_cast<int>(line * 1.15);
  const int batteryHeight = static_cast<int>(line * 1.35);
  int y = top;
  cradleLabel_->setGeometry(rx, y, rw, labelHeight);
  y += labelHeight;
  // Battery gauges are no wider than six text lines, and no wider than the column.
  cradleBattery_->setGeometry(rx, y, std::min(rw, static_cast<int>(line * 6)), batteryHeight);
  y += batteryHeight + margin / 2;
  loggerLabel_->setGeometry(rx, y, rw, labelHeight);
  y += labelHeight;
  loggerBattery_->setGeometry(rx, y, std::min(rw, static_cast<int>(line * 6)), batteryHeight);
  y += batteryHeight + margin;
  const int lampHeight = static_cast<int>(line * 1.5);
  contact_->setGeometry(rx, y, rw, lampHeight);
  y += lampHeight + margin / 2;
  const int alarmHeight = static_cast<int>(line * 1.8);
  // The alarm button is anchored to the bottom edge; the time label gets whatever height is left
  // between the contact lamp and the alarm button, zero if nothing is left.
  const int alarmTop = bottom - alarmHeight;
  time_->setGeometry(rx, y, rw, std::max(0, alarmTop - y - margin / 2));
  alarm_->setGeometry(rx, alarmTop, rw, alarmHeight);

  // The connection-lost banner across the middle of the panel.
  const int bannerHeight = std::max(static_cast<int>(line * 3), h / 4);
  // The banner spans the middle 80 % of the width (w/10 on each side). It is vertically centred
  // and as tall as three text lines or a quarter of the panel, whichever is larger.
  lost_->setGeometry(w / 10, (h - bannerHeight) / 2, w - w / 5, bannerHeight);
  lost_->raise();
}

void CradlePanelView::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  // The alarm frame is at least 2 px and grows on tall panels (height 360 → 3 px). The rectangle
  // is inset by half the pen so the whole stroke lies inside the widget.
  const double border = alarmFrame_ ? std::max(2.0, height() / 120.0) : 1.0;
  const QRectF r = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
  p.setPen(QPen(alarmFrame_ ? kAlarmOn : palette().color(group, QPalette::Mid), border));
  // A disabled panel is filled with the window colour instead of the base colour and framed with
  // the disabled palette.
  p.setBrush(palette().color(group, isEnabled() ? QPalette::Base : QPalette::Window));
  const double radius = std::min(width(), height()) * 0.03;
  p.drawRoundedRect(r, radius, radius);
}

}  // namespace orv::gui
