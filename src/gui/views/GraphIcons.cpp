/*
 * Paints the graph tool bar's icons and the zoom pointer with QPainter at run time. Each icon is a
 * lambda drawing in a 24-unit square. Drawn renders that lambda at device pixel ratios 1 and 2
 * into one QIcon, so HiDPI screens get the sharper pixmap. Arrow and Curve are strokes shared by
 * several icons. ShowAsIcons gives existing actions their pictures and switches the tool bar to
 * icon-only buttons.
 */
#include "gui/views/GraphIcons.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>
#include <algorithm>
#include <functional>

namespace orv::gui {
namespace {

constexpr int kSize = 24;
const QColor kInk(40, 40, 48);
const QColor kBlue(30, 90, 200);
const QColor kRed(200, 40, 40);

// The drawing in 24 × 24 units, at one and at two device pixels per unit.
QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QIcon icon;
  for (const int ratio : {1, 2}) {
    QPixmap pixmap(kSize * ratio, kSize * ratio);
    // With the ratio set, the painter keeps working in 24 units while the 48 px pixmap gets two
    // device pixels per unit.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter must be ended before the pixmap is added to the icon.
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void Arrow(QPainter& p, QPointF from, QPointF to) {
  p.drawLine(from, to);
  // d is the unit direction; dividing by at least 1 avoids dividing by zero when the ends
  // coincide. n is d turned a quarter turn. Each barb goes 4 units back along the shaft and 3 to
  // either side.
  const QPointF d = (to - from) / std::max(1.0, QLineF(from, to).length());
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - d * 4 + n * 3);
  p.drawLine(to, to - d * 4 - n * 3);
}

void Curve(QPainter& p, const QColor& colour) {
  QPainterPath path(QPointF(3, 17));
  // A single cubic from (3, 17) to (21, 8), with one control point high and one low, gives an
  // S-shaped wave across the icon.
  path.cubicTo(QPointF(8, 4), QPointF(13, 22), QPointF(21, 8));
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

}  // namespace

QIcon GraphIconFor(GraphIcon icon) {
  switch (icon) {
    case GraphIcon::kZoom:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 2));
        p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 15), QPointF(21, 21));
        p.setPen(QPen(kBlue, 1.5));
        p.drawLine(QPointF(7, 10), QPointF(13, 10));
        p.drawLine(QPointF(10, 7), QPointF(10, 13));
      });
    case GraphIcon::kPan:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.8));
        Arrow(p, {12, 12}, {12, 3});
        Arrow(p, {12, 12}, {12, 21});
        Arrow(p, {12, 12}, {3, 12});
        Arrow(p, {12, 12}, {21, 12});
      });
    case GraphIcon::kAutoscale:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        p.drawRect(QRectF(3, 3, 18, 18));
        Curve(p, kBlue);
      });
    case GraphIcon::kCursor:
      return Drawn([](QPainter& p) {
        Curve(p, QColor(150, 150, 160));
        p.setPen(QPen(kRed, 1.8));
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        p.setBrush(kRed);
        p.drawEllipse(QPointF(12, 12.5), 2.2, 2.2);
      });
    case GraphIcon::kSecondCursor:
      return Drawn([](QPainter& p) {
        Curve(p, QColor(150, 150, 160));
        p.setPen(QPen(kRed, 1.8));
        p.drawLine(QPointF(7, 2), QPointF(7, 22));
        p.setPen(QPen(kBlue, 1.8));
        p.drawLine(QPointF(17, 2), QPointF(17, 22));
      });
    case GraphIcon::kProperties:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.6));
        for (const int y : {6, 12, 18}) p.drawLine(QPointF(3, y), QPointF(21, y));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 3.5, 4, 5));
        p.drawRect(QRectF(6, 9.5, 4, 5));
        p.drawRect(QRectF(15, 15.5, 4, 5));
      });
    case GraphIcon::kCopy:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 12, 14));
        p.drawRect(QRectF(9, 7, 12, 14));
        p.setPen(QPen(kBlue, 1.5));
        p.drawLine(QPointF(11, 17), QPointF(14, 13));
        p.drawLine(QPointF(14, 13), QPointF(16, 16));
        p.drawLine(QPointF(16, 16), QPointF(19, 11));
      });
    case GraphIcon::kAlarmLevels:
      return Drawn([](QPainter& p) {
        Curve(p, kBlue);
        p.setPen(QPen(kRed, 1.6, Qt::DashLine));
        p.drawLine(QPointF(2, 5), QPointF(22, 5));
        p.drawLine(QPointF(2, 19), QPointF(22, 19));
      });
  }
  // Reached only for a value outside the enum's cases; it returns an empty icon.
  return {};
}

QCursor ZoomPointer() {
  // The pointer is a single 32 × 32 pixmap, not a 1×/2× pair like the icons.
  QPixmap glass(32, 32);
  glass.fill(Qt::transparent);
  QPainter p(&glass);
  p.setRenderHint(QPainter::Antialiasing);
  // The white 5 px stroke drawn under the black 2.5 px one leaves a white outline, so the glass
  // shows on dark and light backgrounds.
  p.setPen(QPen(Qt::white, 5));
  p.drawEllipse(QPointF(12, 12), 8, 8);
  p.drawLine(QPointF(18, 18), QPointF(28, 28));
  p.setPen(QPen(Qt::black, 2.5));
  p.drawEllipse(QPointF(12, 12), 8, 8);
  p.drawLine(QPointF(18, 18), QPointF(28, 28));
  p.setPen(QPen(Qt::black, 1.5));
  p.drawLine(QPointF(8, 12), QPointF(16, 12));
  p.drawLine(QPointF(12, 8), QPointF(12, 16));
  p.end();
  // The hot spot (12, 12) is the centre of the glass, where the plus sign is drawn.
  return QCursor(glass, 12, 12);
}

void ShowAsIcons(QToolBar& tools, std::initializer_list<std::pair<QAction*, GraphIcon>> icons) {
  for (const auto& [action, icon] : icons) {
    action->setIcon(GraphIconFor(icon));
    // Icon-only buttons hide the action text, so the text becomes the tool tip.
    action->setToolTip(action->text());
  }
  tools.setToolButtonStyle(Qt::ToolButtonIconOnly);
  // At 20 × 20 the 24-unit drawings are shown slightly scaled down.
  tools.setIconSize(QSize(20, 20));
}

}  // namespace orv::gui
