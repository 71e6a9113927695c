/*
 * Draws an on/off indicator built on a checkable QAbstractButton, so its value is the checked
 * state. Clicks change the value only in two-state mode, because hitButton refuses every point
 * otherwise. paintEvent draws the banner or the lamp look, chosen by look_, and colours it by the
 * checked and enabled state.
 */
#include "gui/controls/Indicator.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orv::gui {

Indicator::Indicator(Look look, QWidget* parent) : QAbstractButton(parent), look_(look) {
  // setChecked is ignored on a button that is not checkable, so SetValue depends on this even when
  // the user may not switch the indicator.
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
}

void Indicator::SetColours(const QColor& on, const QColor& off) {
  on_ = on;
  off_ = off;
  update();
}

void Indicator::SetTwoState(bool twoState) {
  twoState_ = twoState;
  setFocusPolicy(twoState ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(twoState ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Outside two-state mode no point counts as on the button, so presses never toggle it or emit
// clicked.
bool Indicator::hitButton(const QPoint& pos) const {
  return twoState_ && QAbstractButton::hitButton(pos);
}

QSize Indicator::sizeHint() const {
  const QFontMetricsF metrics(font());
  const double line = metrics.height();
  // The width leaves room for the lamp and margins beside the text: with a line height of 16 and
  // text 60 wide, the hint is 100 by 25.
  return {static_cast<int>(metrics.horizontalAdvance(text()) + line * 2.5),
          static_cast<int>(line * 1.6)};
}

void Indicator::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts 1-pixel outlines on pixel centres, so antialiasing keeps them sharp.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const double radius = std::min(r.height(), r.width()) * 0.2;
  if (look_ == Look::kBanner) {
    p.setPen(QPen(on_.darker(150), 2.0));
    p.setBrush(isChecked() ? on_ : off_);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
    QFont big = font();
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text());
    return;
  }
  // A raised face for a button the user switches, a flat one for a display.
  p.setPen(QPen(palette().color(group, QPalette::Mid), 1.0));
  p.setBrush(palette().color(group, twoState_ ? QPalette::Button : QPalette::Window));
  p.drawRoundedRect(r, radius, radius);
  // The lamp is at most 62% of the height and half the width: a face 25 high and 99 wide gives a
  // lamp 15.5 across.
  const double lamp = std::min(r.height() * 0.62, r.width() * 0.5);
  const QRectF lampRect(r.left() + r.height() * 0.2, r.center().y() - lamp / 2.0, lamp, lamp);
  const QColor lit = isEnabled() ? (isChecked() ? on_ : off_) : off_.lighter(160);
  p.setPen(QPen(lit.darker(160), 1.0));
  // The gradient centre sits up and to the left of the lamp's centre to give a highlight; a
  // checked lamp gets the brighter centre.
  QRadialGradient glow(lampRect.center() - QPointF(lamp * 0.15, lamp * 0.15), lamp * 0.7);
  glow.setColorAt(0.0, lit.lighter(isChecked() ? 160 : 120));
  glow.setColorAt(1.0, lit);
  p.setBrush(glow);
  p.drawEllipse(lampRect);
  p.setPen(palette().color(group, QPalette::ButtonText));
  const QRectF caption(lampRect.right() + lamp * 0.35, r.top(), r.right() - lampRect.right(),
                       r.height());
  p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, caption.width()));
}

}  // namespace orv::gui
