/*
 * Prints the table grid with QPainter, one page at a time. PrintTablePages checks the job,
 * measures the page in screen-pixel units, builds the pagination, alarm lines and cells, and maps
 * those units onto the printer's page. A PagePainter then draws each page from that shared state
 * in a fixed order: the header band, the alarm block when the page has one, the two header rows,
 * the sample rows and the footer. The progress callback runs before each page and can stop the
 * print.
 */
#include "gui/views/TablePrinter.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <cstdint>
#include <numeric>

#include "gui/views/TableModel.h"

namespace orv::gui {
namespace {

using ui::TablePageMetrics;
using ui::TablePagination;

// Light grey behind every cell of the two header rows, drawn before the grid line and the text.
const QColor kHeaderFill(0xF0, 0xF0, 0xF0);

class PagePainter {
 public:
  // Holds only references to the painter, job, pagination, metrics and cells, so all of them must
  // outlive it; PrintTablePages keeps them as locals for the whole page loop. bold_ starts as a
  // copy of the font.
  PagePainter(QPainter& painter, const TablePrintJob& job, const TablePagination& pages,
              const ui::TableCells& cells, QFont font)
      : p_(painter),
        job_(job),
        pages_(pages),
        m_(pages.metrics()),
        cells_(cells),
        font_(std::move(font)),
        bold_(font_) {
    bold_.setBold(true);
    // The left margin is four character widths. The header, the alarm block, both kinds of grid
    // row and the footer all start there, so the columns line up on every page.
    left_ = 4 * m_.charWidth;
  }

  void Draw(int index, const std::vector<std::string>& alarmLines) {
    const TablePagination::Page page = pages_.page(index);
    Header();
    // A negative blockTop marks a page without the alarm block.
    if (page.blockTop >= 0) AlarmBlock(page.blockTop, alarmLines);
    HeaderRows(page.tableTop);
    // Row i of the page shows sample firstRow + i. Rows are stacked one lineHeight apart from
    // rowsTop, so a page with rowsTop 200 and lineHeight 18 puts its third row at y 236.
    for (std::size_t i = 0; i < page.rowCount; ++i) {
      Row(page.firstRow + i, page.rowsTop + static_cast<int>(i) * m_.lineHeight);
    }
    Footer(index);
  }

 private:
  void Header() {
    const int band = pages_.headerHeight();
    p_.setFont(bold_);
    p_.setPen(Qt::black);
    p_.drawText(QRect(left_, 0, m_.pageWidth - left_, band), Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromUtf8(ui::kProgramTitle));
    // The job title is centred across the whole page width, not the width to the right of the
    // margin, so it sits in the middle of the paper.
    p_.drawText(QRect(0, 0, m_.pageWidth, band), Qt::AlignCenter, job_.title);
    p_.drawLine(0, band, m_.pageWidth, band);
  }

  void AlarmBlock(int top, const std::vector<std::string>& lines) {
    p_.setFont(font_);
    p_.setPen(Qt::black);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int y = top + static_cast<int>(i) * m_.lineHeight;
      p_.drawText(QRect(left_, y, m_.pageWidth - left_, m_.lineHeight),
                  Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(lines[i]));
    }
  }

  void HeaderRows(int top) {
    p_.setFont(font_);
    for (int row = 0; row < 2; ++row) {
      const int y = top + row * m_.lineHeight;
      int x = left_;
      for (std::size_t c = 0; c < job_.columnWidths.size(); ++c) {
        const QRect cell(x, y, job_.columnWidths[c], m_.lineHeight);
        p_.fillRect(cell, kHeaderFill);
        GridCell(cell);
        p_.setPen(Qt::black);
        p_.drawText(cell, Qt::AlignCenter, QString::fromStdString(cells_.Header(row, c)));
        x += job_.columnWidths[c];
      }
    }
  }

  void Row(std::size_t sample, int y) {
    p_.setFont(font_);
    int x = left_;
    for (std::size_t c = 0; c < job_.columnWidths.size(); ++c) {
      const QRect cell(x, y, job_.columnWidths[c], m_.lineHeight);
      // GridCell leaves the pen on the grid colour, so the cell's own colour has to be set after
      // it and before the text.
      GridCell(cell);
      const ui::TableCell text = cells_.PrintedCell(sample, c);
      p_.setPen(FromWindowsRgb(text.colour));
      p_.drawText(cell, Qt::AlignCenter, QString::fromStdString(text.text));
      x += job_.columnWidths[c];
    }
  }

  void GridCell(const QRect& cell) {
    p_.setPen(QPen(FromWindowsRgb(ui::kTableGridColour), 1));
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(cell);
  }

  void Footer(int index) {
    const int top = pages_.footerTop();
    p_.setPen(Qt::black);
    p_.drawLine(0, top, m_.pageWidth, top);
    p_.setFont(bold_);
    // One rectangle serves both footer texts, page number on the left and date on the right. It
    // starts half a character below the rule and stops one margin short of the right edge.
    const QRect text(left_, top + m_.charHeight / 2, m_.pageWidth - 2 * left_, m_.charHeight);
    p_.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                QStringLiteral("%1 %2 %3 %4")
                    .arg(QStringLiteral("Page"))
                    .arg(index + 1)
                    .arg(QStringLiteral("of"))
                    .arg(pages_.pageCount()));
    p_.drawText(text, Qt::AlignRight | Qt::AlignTop, job_.date);
  }

  QPainter& p_;
  const TablePrintJob& job_;
  const TablePagination& pages_;
  const TablePageMetrics& m_;
  const ui::TableCells& cells_;
  QFont font_;
  QFont bold_;
  int left_ = 0;
};

}  // namespace

bool PrintTablePages(QPrinter& printer, const TablePrintJob& job) {
  // Without rows or a catalogue nothing can be laid out, and false is returned before the printer
  // is touched.
  if (job.rows == nullptr || job.format.catalogue == nullptr) return false;
  // Logical units are the grid's screen pixels: the font keeps its size in pixels and the
  // page is scaled onto the printable area.
  QFont font = job.font;
  // Setting the size in pixels (at least 1) keeps the metrics in screen pixels, the same unit as
  // job.columnWidths.
  font.setPixelSize(std::max(1, QFontInfo(job.font).pixelSize()));
  const QFontMetrics metrics(font);
  const QString sample = QString::fromUtf8(ui::kMetricsText);
  // The grid's total width: widths 60, 105 and 80 give 245.
  const int columns = std::accumulate(job.columnWidths.begin(), job.columnWidths.end(), 0);
  const int horzRes = printer.width();
  const int vertRes = printer.height();
  const TablePageMetrics m = ui::MeasureTablePage(metrics.horizontalAdvance(sample),
                                                  metrics.height(), columns, horzRes, vertRes);
  const std::vector<std::string> alarmLines =
      ui::AlarmBlockLines(*job.rows, job.format.celsius, *job.format.catalogue, job.format.users);
  // The page count depends on the metrics, the print range and how many alarm lines take room.
  const TablePagination pages(m, job.range, alarmLines.size());
  const ui::TableCells cells(*job.rows, job.format);

  printer.setDocName(QString::fromUtf8(ui::kProgramTitle));
  QPainter painter;
  // When the painter cannot open the printer, false is returned and no page is made.
  if (!painter.begin(&printer)) return false;
  // The window is one logical page in grid pixels and the viewport is the whole printable area, so
  // everything drawn scales by horzRes / pageWidth horizontally and vertRes / pageHeight
  // vertically.
  painter.setWindow(0, 0, m.pageWidth, m.pageHeight);
  painter.setViewport(0, 0, horzRes, vertRes);
  PagePainter page(painter, job, pages, cells, font);
  const auto total = static_cast<std::uint64_t>(pages.pageCount());
  for (int i = 0; i < pages.pageCount(); ++i) {
    // With three pages the callback hears (0, 3), (1, 3) and (2, 3), each before its page. Without
    // a callback, printing goes on.
    const bool goOn = !job.progress || job.progress(static_cast<std::uint64_t>(i), total);
    // Only pages after the first need newPage. A stop or a refused page aborts the printer job,
    // closes the painter and returns false.
    if (!goOn || (i > 0 && !printer.newPage())) {
      printer.abort();
      painter.end();
      return false;
    }
    page.Draw(i, alarmLines);
  }
  return painter.end();
}

}  // namespace orv::gui
