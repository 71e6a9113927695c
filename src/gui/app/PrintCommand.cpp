/*
 * Drives printing. Run checks that the graph's first slot holds data, builds the Print options
 * from that data set's start time and interval and the chart's current X range, then sends either
 * the graph or a resolved row range of the table through Output. Output opens the print preview or
 * the standard print dialog on printer_. Because printer_ is a member, Print Setup and every print
 * dialog edit the same printer, so its choices carry to the next print.
 */
#include "gui/app/PrintCommand.h"

#include <QAbstractPrintDialog>
#include <QDateTime>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTableView>

#include "gui/controls/Chart.h"
#include "gui/app/WorkProgress.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/views/GraphPrinter.h"
#include "gui/views/GraphView.h"
#include "gui/views/TablePrinter.h"
#include "gui/views/TableView.h"
#include "ui/PrintOptionsModel.h"

namespace orv::gui {

PrintCommand::PrintCommand(const Ports& ports) : p_(ports) {}

void PrintCommand::NoData() {
  (void)p_.prompt.ShowMessage(ui::kNoDataMessage, platform::MessageType::kOk);
}

void PrintCommand::Run() {
  const ui::GraphSlots& slots = p_.graph.slots();
  // Without a first data set there is no start time or interval to build the options from, so the
  // user only sees the no-data message.
  if (slots.used() == 0 || slots.slot(0).dataSet == nullptr) {
    NoData();
    return;
  }
  const storage::DataSetRecord& first = *slots.slot(0).dataSet;
  const ui::ChartModel& chart = p_.graph.chart()->model();
  ui::PrintOptionsModel model(first.startTime, first.interval,
                              chart.AxisMinimum(ui::ChartModel::kXAxis),
                              chart.AxisMaximum(ui::ChartModel::kXAxis));
  PrintOptionsDialog dialog(model, p_.window);
  if (dialog.exec() != QDialog::Accepted || !dialog.selection()) return;
  const ui::PrintSelection selection = *dialog.selection();
  if (!selection.table) {
    Output(dialog.preview(), [this](QPrinter& printer) { return PrintGraph(printer); });
    return;
  }
  // The table's range is resolved before any print dialog opens, so an empty selection ends with
  // the no-data message instead of a blank printout.
  const std::optional<ui::PrintRange> range = TableRange(selection);
  if (!range) return;
  Output(dialog.preview(),
         [this, range](QPrinter& printer) { return PrintTable(printer, *range); });
}

void PrintCommand::Output(bool preview, const std::function<bool(QPrinter&)>& print) {
  if (preview) {
    QPrintPreviewDialog dialog(&printer_, p_.window);
    // Capturing print by reference holds because exec blocks until the preview closes. The preview
    // repaints through this lambda whenever it needs its pages, and the result is ignored here.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&print](QPrinter* printer) { (void)print(*printer); });
    dialog.exec();
    return;
  }
  QPrintDialog dialog(&printer_, p_.window);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  // Only whole documents are printed, so the range is reset to all pages after the page-range
  // options are switched off.
  printer_.setPrintRange(QPrinter::AllPages);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!print(printer_)) {
    (void)p_.prompt.ShowMessage("The printout could not be completed.", platform::MessageType::kOk);
  }
}

void PrintCommand::RunPageSetup() {
  QPageSetupDialog dialog(&printer_, p_.window);
  dialog.exec();
}

bool PrintCommand::PrintGraph(QPrinter& printer) {
  GraphPrintJob job;
  job.chart = p_.graph.chart();
  job.statistics = p_.graph.statisticsShown();
  if (job.statistics && p_.statistics) job.statisticsTexts = p_.statistics();
  return PrintGraphPage(printer, job);
}

std::optional<ui::PrintRange> PrintCommand::TableRange(const ui::PrintSelection& selection) {
  const ui::TableRows& rows = p_.table.rows();
  std::span<const float> positions;
  // Only the first RowCount positions are passed, which assumes the first column's data set holds
  // at least that many. With no rows the span stays empty, and an empty result from
  // ResolvePrintRange leads to the no-data message.
  if (rows.RowCount() > 0) {
    positions =
        std::span<const float>(*rows.columns().front().dataSet->positions).first(rows.RowCount());
  }
  std::optional<ui::PrintRange> range = ui::ResolvePrintRange(positions, selection);
  if (!range) NoData();
  return range;
}

bool PrintCommand::PrintTable(QPrinter& printer, const ui::PrintRange& range) {
  TablePrintJob job;
  job.rows = &p_.table.rows();
  job.format = p_.table.format();
  job.columnWidths = p_.table.ColumnWidths();
  job.font = p_.table.table()->font();
  job.title = QString::fromUtf8(ui::kReportTitle);
  job.range = range;
  job.date = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
  WorkProgress progress(p_.window, QStringLiteral("Printing the table..."));
  job.progress = progress.Callback();
  // A print the user cancelled is no failure to report.
  return PrintTablePages(printer, job) || progress.cancelled();
}

}  // namespace orv::gui
