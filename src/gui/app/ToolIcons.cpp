/*
 * Maps each toolbar icon value to a QIcon. Some come from the application style; the rest are
 * painted by Drawn into a 24 by 24 transparent antialiased pixmap, using shared ink, blue, green
 * and red colors. Values without a case of their own, kNone included, fall through to a dotted
 * grey square.
 */
#include "gui/app/ToolIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace orv::gui {
namespace {

constexpr int kSize = 24;

QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
  }
  return QIcon(pixmap);
}

QIcon Standard(QStyle::StandardPixmap which) { return QApplication::style()->standardIcon(which); }

const QColor kInk(40, 40, 48);
const QColor kBlue(30, 90, 200);
const QColor kGreen(20, 140, 60);
const QColor kRed(200, 40, 40);

}  // namespace

QIcon ToolIconFor(ui::ToolIcon icon) {
  using ui::ToolIcon;
  switch (icon) {
    case ToolIcon::kOpen:
      return Standard(QStyle::SP_DialogOpenButton);
    case ToolIcon::kPrint:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(190, 190, 200));
        p.drawRoundedRect(QRectF(3, 9, 18, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 14, 10, 7));
      });
    case ToolIcon::kExport:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kGreen, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 3, 16, 18));
        // Horizontal table lines are drawn at y 8, 12, 16 and 20; the next step, 24, would pass
        // the sheet's bottom edge at 21.
        for (int y = 8; y < 21; y += 4) p.drawLine(QPointF(3, y), QPointF(19, y));
        p.drawLine(QPointF(9, 3), QPointF(9, 21));
        p.setPen(QPen(kBlue, 2));
        // A blue arrow leaves the sheet: a shaft from x 14 to 22 at y 14, with two head strokes
        // meeting its tip at (22, 14).
        p.drawLine(QPointF(14, 14), QPointF(22, 14));
        p.drawLine(QPointF(19, 11), QPointF(22, 14));
        p.drawLine(QPointF(19, 17), QPointF(22, 14));
      });
    case ToolIcon::kSetup:
      return Drawn([](QPainter& p) {
        // A logger: a small box with a display and a probe lead.
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(235, 235, 240));
        p.drawRoundedRect(QRectF(4, 3, 12, 18), 2, 2);
        p.setBrush(QColor(150, 200, 150));
        p.drawRect(QRectF(6, 6, 8, 5));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBlue, 2));
        p.drawEllipse(QPointF(18, 16), 3.5, 3.5);
        // The lead runs from y 10 down to 12.5, which is the top of the probe circle centered at y
        // 16 with radius 3.5.
        p.drawLine(QPointF(18, 10), QPointF(18, 12.5));
      });
    case ToolIcon::kToggleUnit:
      return Drawn([](QPainter& p) {
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kRed);
        // Two lines of bold 10-pixel text fill the 24-pixel height: the red one sits in y 1 to 12
        // and the blue one in y 12 to 23.
        p.drawText(QRectF(0, 1, kSize, 11), Qt::AlignCenter,
                   QString::fromUtf8("\xC2\xB0"
                                     "C"));
        p.setPen(kBlue);
        p.drawText(QRectF(0, 12, kSize, 11), Qt::AlignCenter,
                   QString::fromUtf8("\xC2\xB0"
                                     "F"));
      });
    case ToolIcon::kMeters:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        // Pie angles are in sixteenths of a degree, so 180 * 16 is a half circle running
        // counterclockwise from the 3 o'clock position. That draws the upper half of the circle
        // centered at (12, 15), where the needle starts.
        p.drawPie(QRectF(2, 5, 20, 20), 0, 180 * 16);
        p.setPen(QPen(kRed, 2));
        p.drawLine(QPointF(12, 15), QPointF(17, 8));
      });
    case ToolIcon::kMultipleGraphs:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        for (int row = 0; row < 3; ++row) {
          for (int col = 0; col < 2; ++col) {
            // Cells sit 10.5 apart across and 7 apart down, so the 2 by 3 grid starts at (2, 2)
            // and its last cell ends at (22, 22).
            const QRectF cell(2 + col * 10.5, 2 + row * 7, 9.5, 6);
            p.setPen(QPen(kInk, 1));
            p.drawRect(cell);
            p.setPen(QPen(kBlue, 1));
            // Each cell gets a rising line from just inside its bottom-left corner to near its
            // top-right.
            p.drawLine(cell.bottomLeft() + QPointF(1, -1), cell.topRight() + QPointF(-1, 2));
          }
        }
      });
    case ToolIcon::kOffline:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.drawLine(QPointF(3, 3), QPointF(3, 21));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        QPainterPath path(QPointF(4, 16));
        path.cubicTo(QPointF(8, 4), QPointF(12, 20), QPointF(20, 6));
        p.setPen(QPen(kBlue, 2));
        p.drawPath(path);
      });
    case ToolIcon::kCradleMap:
      return Drawn([](QPainter& p) {
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(225, 235, 210));
        p.drawRect(QRectF(2, 4, 20, 16));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(5, 7, 4, 4));
        p.setBrush(kGreen);
        p.drawRect(QRectF(14, 9, 4, 4));
        p.setBrush(kBlue);
        p.drawRect(QRectF(8, 14, 4, 4));
      });
    case ToolIcon::kScrollBack:
      return Standard(QStyle::SP_MediaSeekBackward);
    case ToolIcon::kAutoScroll:
      return Standard(QStyle::SP_MediaPlay);
    case ToolIcon::kScrollForward:
      return Standard(QStyle::SP_MediaSeekForward);
    case ToolIcon::kAlarm:
      return Drawn([](QPainter& p) {
        QPainterPath bell(QPointF(5, 18));
        bell.cubicTo(QPointF(7, 15), QPointF(6, 5), QPointF(12, 4));
        bell.cubicTo(QPointF(18, 5), QPointF(17, 15), QPointF(19, 18));
        bell.closeSubpath();
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(QColor(240, 200, 60));
        p.drawPath(bell);
        // The clapper below the bell's rim at y 18 is drawn with the same pen and yellow brush.
        p.drawEllipse(QPointF(12, 20), 2, 2);
      });
    case ToolIcon::kNone:
      break;
  }
  // The half-pixel offsets put the one-pixel dotted border on pixel centers, so antialiasing keeps
  // it sharp.
  return Drawn([](QPainter& p) {
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    p.drawRect(QRectF(4.5, 4.5, 15, 15));
  });
}

}  // namespace orv::gui
