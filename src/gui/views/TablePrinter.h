#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "platform/Progress.h"
#include "ui/PrintLayout.h"
#include "ui/TableCells.h"
#include "ui/TableRows.h"

class QPrinter;

namespace orv::gui {

// One print of the table: its columns, their screen widths and font, the rows to print.
struct TablePrintJob {
  const ui::TableRows* rows = nullptr;
  ui::TableFormat format;
  std::vector<int> columnWidths;  // grid columns: number, time, data sets
  QFont font;                     // the cells' font on screen
  QString title;                  // centred in every page's header
  ui::PrintRange range;
  QString date;  // at the right of every page's footer
  platform::ProgressCallback progress;  // told before each page; false stops the print
};

// Prints the table page by page: a header with the program's title and the job's title, the
// alarm levels of the printed data sets on the first page, the two header rows and the rows,
// a footer "Page n of m" with the date. The pages are the grid as on screen, scaled to the
// printable width. False when the printer refused a page or the progress callback said stop;
// the job is then aborted.
bool PrintTablePages(QPrinter& printer, const TablePrintJob& job);

}  // namespace orv::gui
