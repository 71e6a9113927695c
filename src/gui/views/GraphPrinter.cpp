/*
 * Prints one graph page. The chart is rendered at its screen size and scaled into the picture
 * rectangle that ui::LayOutGraphPage computes from the printable page and the printer and screen
 * resolutions; columns of statistics text may follow below it. PrintDress is a scope guard created
 * before the layout and destroyed on every return. For the whole print it changes the chart's
 * axes, cursors, background and font for paper, then puts back what it recorded.
 */
#include "gui/views/GraphPrinter.h"

#include <QFontInfo>
#include <QPainter>
#include <QPrinter>
#include <vector>

#include "gui/controls/Chart.h"
#include "ui/PrintLayout.h"

namespace orv::gui {
namespace {

using ui::ChartModel;

// The chart dressed for paper while it lives: every Y axis shown, a white background, no
// cursors, and its font sized in pixels, so that the text keeps its size against the chart
// when the picture is scaled up to the printer's resolution.
class PrintDress {
 public:
  explicit PrintDress(Chart& chart)
      : chart_(chart),
        font_(chart.font()),
        ownFont_(chart.testAttribute(Qt::WA_SetFont)),
        background_(chart.model().backgroundColor()) {
    ChartModel& model = chart.model();
    // Records each axis's and cursor's visibility before changing it, so the destructor can
    // restore them by id.
    for (const ui::ChartAxis& axis : model.axes()) axes_.push_back({axis.id, axis.visible});
    for (const ui::ChartCursor& cursor : model.cursors()) {
      cursors_.push_back({cursor.id, cursor.visible});
    }
    for (const auto& [id, visible] : axes_) model.SetAxisVisible(id, true);
    for (const auto& [id, visible] : cursors_) model.SetCursorVisible(id, false);
    model.SetBackgroundColor(0xFFFFFF);
    QFont pixels = font_;
    // QFontInfo reports the resolved pixel size even when the font was given in points, so the
    // printed text keeps the size it has on screen.
    pixels.setPixelSize(std::max(1, QFontInfo(font_).pixelSize()));
    chart.setFont(pixels);
  }
  ~PrintDress() {
    ChartModel& model = chart_.model();
    for (const auto& [id, visible] : axes_) model.SetAxisVisible(id, visible);
    for (const auto& [id, visible] : cursors_) model.SetCursorVisible(id, visible);
    model.SetBackgroundColor(background_);
    // If the chart had a font of its own, that font is restored; otherwise the chart is given a
    // default QFont.
    chart_.setFont(ownFont_ ? font_ : QFont());
  }
  PrintDress(const PrintDress&) = delete;
  PrintDress& operator=(const PrintDress&) = delete;

 private:
  Chart& chart_;
  QFont font_;
  bool ownFont_;
  ui::Rgb background_;
  std::vector<std::pair<int, bool>> axes_;
  std::vector<std::pair<int, bool>> cursors_;
};

void DrawStatistics(QPainter& painter, const ui::GraphPageLayout& l, const GraphPrintJob& job) {
  QFont plain(QStringLiteral("Times New Roman"));
  plain.setStyleHint(QFont::Serif);
  plain.setPixelSize(std::max(1, l.fontHeight));
  QFont underlined = plain;
  underlined.setUnderline(true);
  painter.setPen(Qt::black);
  painter.setFont(underlined);
  // columnEdges holds column boundaries, so band c uses entries c and c + 1. It needs one more
  // entry than statisticsTexts has texts, and the last entry is the heading's right edge.
  const int right = l.columnEdges.back();
  painter.drawText(QRect(0, l.headingTop, right, l.headingBottom - l.headingTop),
                   Qt::AlignLeft | Qt::AlignTop, QStringLiteral(" %1 ").arg("Statistics"));
  painter.setFont(plain);
  for (std::size_t c = 0; c < job.statisticsTexts.size(); ++c) {
    const QRect band(l.columnEdges[c], l.columnsTop, l.columnEdges[c + 1] - l.columnEdges[c],
                     l.columnsBottom - l.columnsTop);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignTop, job.statisticsTexts[c]);
  }
}

}  // namespace

bool PrintGraphPage(QPrinter& printer, const GraphPrintJob& job) {
  if (job.chart == nullptr) return false;
  // Constructed before anything can fail, so the chart is restored on every return below,
  // including when begin() fails.
  const PrintDress dress(*job.chart);
  ui::GraphPageInput in;
  const QRectF paper = printer.pageLayout().paintRect(QPageLayout::Millimeter);
  in.printableWidthMm = paper.width();
  in.printableHeightMm = paper.height();
  in.printerDpiX = printer.logicalDpiX();
  in.printerDpiY = printer.logicalDpiY();
  in.screenDpiX = job.chart->logicalDpiX();
  in.screenDpiY = job.chart->logicalDpiY();
  in.horzRes = printer.width();
  in.vertRes = printer.height();
  in.statistics = job.statistics;
  const ui::GraphPageLayout l = ui::LayOutGraphPage(in);

  printer.setDocName(QStringLiteral("2002"));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // Scales the screen-sized rendering up to the picture size in printer pixels; for example, an
  // 800 px wide chart printed 4000 px wide is scaled by 5.
  if (l.screenWidth > 0 && l.screenHeight > 0) {
    painter.save();
    painter.scale(static_cast<double>(l.pictureWidth) / l.screenWidth,
                  static_cast<double>(l.pictureHeight) / l.screenHeight);
    job.chart->Render(painter, QSizeF(l.screenWidth, l.screenHeight));
    painter.restore();
  }
  if (l.statistics) DrawStatistics(painter, l, job);
  // The result is whether the painter finished, so a failure at end() is reported as a failed
  // print.
  return painter.end();
}

}  // namespace orv::gui
