// Printing the table and the graph to PDF files, read back as text: what a user finds on paper.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <utility>
#include <vector>

#include "gui/app/Application.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/GraphSession.h"
#include "gui/app/MainWindow.h"
#include "gui/app/PrintCommand.h"
#include "gui/controls/Chart.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/views/GraphView.h"
#include "gui/views/TablePrinter.h"
#include "gui/views/TableView.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

using analysis::DateTime;

// With one sample a minute from 08:00:00, sample i prints at 08:00 plus i minutes, so sample 149
// prints at 10:29:00.
const DateTime kStart = DateTime::FromFields(2007, 4, 23, 8, 0, 0);

// Members are destroyed in reverse order, so app goes before dir removes the files it used.
struct Program {
  test::TempDir dir;
  ui::CommandLineOptions options;
  std::unique_ptr<Application> app;
  std::uint32_t group = 0;

  Program() {
    options.home = dir.File("home");
    app = std::make_unique<Application>(options);
    EXPECT_EQ(app->Start(), -1);
  }
  doc::DataSetList& list() { return app->documentSession()->document().data(); }
  GraphSession& graphs() { return app->documentSession()->graphs(); }

  // 150 minutes of a temperature (35 °C at sample 3 is above its high level), a door contact
  // whose alarm is "closed", and a humidity that lacks positions 1 and 2.
  void ShowFixture() {
    group = list().AddGroup("Logger(5)")->id;
    std::vector<float> positions;
    std::vector<float> t;
    std::vector<float> door;
    for (int i = 0; i < 150; ++i) {
      positions.push_back(static_cast<float>(i));
      // Only sample 3 exceeds the high level of 30, so it alone prints as "> 35 <".
      t.push_back(i == 3 ? 35.0F : 20.5F);
      // Door samples alternate 0, 1. With lowAlarm set to 1, every odd row, 149 included, prints
      // "> Close <" and even rows print "Open".
      door.push_back(static_cast<float>(i % 2));
    }
    // The rows come out a minute apart, 08:00:00 and then 08:01:00, which matches the 60 passed
    // here.
    storage::DataSetRecord* temperature =
        list().AddChannel(group, positions, t, "Temperature", 60, "°C", kStart, -1, 255, 1);
    temperature->lowAlarm = -30.0F;
    temperature->highAlarm = 30.0F;
    storage::DataSetRecord* contact =
        list().AddChannel(group, positions, door, "Door", 60, "", kStart, -1, 255, 3);
    contact->lowAlarm = 1.0F;
    // Humidity exists only at positions 0, 3 and 4, so rows 1 and 2 leave its column empty and row
    // 3 shows 43.
    std::vector<float> humidityAt = {0.0F, 3.0F, 4.0F};
    storage::DataSetRecord* humidity = list().AddChannel(group, humidityAt, {40.0F, 43.0F, 44.0F},
                                                         "Humidity", 60, "%RH", kStart, -1, 255, 2);
    // No low level is set, and the header prints it as Low = 0.00.
    humidity->highAlarm = 100.0F;
    graphs().ShowGroup(group);
  }

  QString PdfPath(const char* name) {
    // ORV_PRINT_OUTPUT keeps the files for a look at them.
    const QByteArray keep = qgetenv("ORV_PRINT_OUTPUT");
    // When ORV_PRINT_OUTPUT is set, the PDFs are written there and outlive the temporary
    // directory.
    return keep.isEmpty() ? QString::fromStdString(dir.File(name))
                          : QString::fromUtf8(keep) + "/" + name;
  }
};

void ToPdf(QPrinter& printer, const QString& path) {
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  printer.setResolution(600);
  printer.setPageSize(QPageSize(QPageSize::A4));
}

// Runs the external pdftotext with -layout and "-" so the text arrives on standard output. If the
// tool is absent, the EXPECT fails and the empty text makes the later checks fail too.
QString PdfText(const QString& path) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
  return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The words of a line of the text, blanks collapsed.
QStringList Lines(const QString& text) {
  QStringList lines;
  // simplified() collapses runs of blanks, so column widths do not affect the comparisons.
  for (const QString& line : text.split('\n')) lines << line.simplified();
  return lines;
}

TEST(Print, TheTableComesOutPageByPageWithHeaderAlarmLevelsRowsAndFooter) {
  Program p;
  p.ShowFixture();
  QPrinter printer(QPrinter::HighResolution);
  const QString path = p.PdfPath("table.pdf");
  ToPdf(printer, path);
  // A default PrintSelection covers every sample, 0 to 149.
  const auto range = p.graphs().print().TableRange(ui::PrintSelection{});
  ASSERT_EQ(range, (ui::PrintRange{0, 149}));
  ASSERT_TRUE(p.graphs().print().PrintTable(printer, *range));

  const QString text = PdfText(path);
  // pdftotext separates pages with form feeds; SkipEmptyParts drops the empty piece after the last
  // one.
  const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  const int count = static_cast<int>(pages.size());
  for (int i = 0; i < count; ++i) {
    const QStringList lines = Lines(pages[i]);
    EXPECT_TRUE(lines.contains(QStringLiteral("Orvantis Plus Orvantis Plus report"))) << i;
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(count))) << i;
    // The alarm level block is printed on the first page only, while the header and footer repeat
    // on every page.
    EXPECT_EQ(pages[i].contains(QStringLiteral("Alarm levels setup")), i == 0) << i;
  }
  const QStringList first = Lines(pages[0]);
  EXPECT_TRUE(first.contains(QStringLiteral("Temperature(°C) : Low = -30.00 High = 30.00")));
  EXPECT_TRUE(first.contains(QStringLiteral("Door : Alarm level = Close")));
  EXPECT_TRUE(first.contains(QStringLiteral("Humidity(%RH) : Low = 0.00 High = 100.00")));
  // The group name heads each of the three channel columns.
  EXPECT_TRUE(first.contains(QStringLiteral("Logger(5) Logger(5) Logger(5)")));
  EXPECT_TRUE(first.contains(QStringLiteral("Time (Date) Temperature (°C) Door Humidity (%RH)")));
  // Rows: the index, the time, the values; alarms marked; the humidity's gaps left empty.
  EXPECT_TRUE(first.contains(QStringLiteral("0 23-Apr-07 08:00:00 20.5 Open 40")));
  EXPECT_TRUE(first.contains(QStringLiteral("1 23-Apr-07 08:01:00 20.5 > Close <")));
  EXPECT_TRUE(first.contains(QStringLiteral("2 23-Apr-07 08:02:00 20.5 Open")));
  EXPECT_TRUE(first.contains(QStringLiteral("3 23-Apr-07 08:03:00 > 35 < > Close < 43")));
  EXPECT_TRUE(
      Lines(pages.back()).contains(QStringLiteral("149 23-Apr-07 10:29:00 20.5 > Close <")));
  // Every sample once, in order.
  const QRegularExpression row(QStringLiteral("^(\\d+) 23-Apr-07 "));
  // next must meet the numbers 0 to 149 in order across page breaks; a repeated or skipped row
  // fails either here or at the final count.
  int next = 0;
  for (const QString& line : Lines(text)) {
    const QRegularExpressionMatch m = row.match(line);
    if (m.hasMatch()) {
      EXPECT_EQ(m.captured(1).toInt(), next++) << line.toStdString();
    }
  }
  EXPECT_EQ(next, 150);

  // Told to stop by its progress report (Cancel), the print ends after the pages done.
  TablePrintJob job;
  TableView& table = p.graphs().table();
  job.rows = &table.rows();
  job.format = table.format();
  job.columnWidths = table.ColumnWidths();
  job.font = table.table()->font();
  job.range = *range;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> reports;
  // Returning false stops the print. done < 1 lets the report for page 0 pass and stops at the
  // report for page 1, so exactly two reports arrive.
  job.progress = [&reports](std::uint64_t done, std::uint64_t total) {
    reports.emplace_back(done, total);
    return done < 1;
  };
  QPrinter stopped(QPrinter::HighResolution);
  ToPdf(stopped, p.PdfPath("stopped.pdf"));
  EXPECT_FALSE(PrintTablePages(stopped, job));
  // Every report's total is the page count of the full table printed above.
  const auto pageCount = static_cast<std::uint64_t>(count);
  EXPECT_EQ(reports, (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{0, pageCount},
                                                                             {1, pageCount}}));
}

TEST(Print, AFromToRangePrintsItsRowsAndAnEmptyOneSaysSo) {
  Program p;
  p.ShowFixture();
  ui::PrintSelection selection;
  selection.allData = false;
  selection.from = 10;
  selection.to = 12;
  EXPECT_EQ(p.graphs().print().TableRange(selection), (ui::PrintRange{10, 12}));
  QPrinter printer(QPrinter::HighResolution);
  const QString path = p.PdfPath("range.pdf");
  ToPdf(printer, path);
  ASSERT_TRUE(p.graphs().print().PrintTable(printer, ui::PrintRange{10, 12}));
  const QString text = PdfText(path);
  // Exactly rows 10, 11 and 12 appear. 08:09:00 belongs to row 9, which lies outside the range.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\b1[0-2] +23-Apr-07"))), 3);
  EXPECT_FALSE(text.contains(QStringLiteral("08:09:00")));
  EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));

  QString message;
  // The zero timer catches the message box that TableRange opens modally. rejecting it lets
  // TableRange return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    message = box->textLabel()->text();
    box->reject();
  });
  // A range from 12 to 12 yields no range at all and the "No data available" message, while 10 to
  // 12 gives three rows.
  selection.from = 12;
  selection.to = 12;
  EXPECT_EQ(p.graphs().print().TableRange(selection), std::nullopt);
  EXPECT_EQ(message, QStringLiteral("No data available"));
}

TEST(Print, TheGraphPageHasTheChartAndTheStatisticsBand) {
  Program p;
  p.ShowFixture();
  GraphView& graph = p.graphs().graph();
  // Statistics on and cursor 1 shown. The print must leave this state as it was, as checked at the
  // end.
  graph.ShowStatistics(true);
  graph.ToggleCursor();
  QPrinter printer(QPrinter::HighResolution);
  const QString path = p.PdfPath("graph.pdf");
  ToPdf(printer, path);
  printer.setPageOrientation(QPageLayout::Landscape);
  ASSERT_TRUE(p.graphs().print().PrintGraph(printer));
  const QString text = PdfText(path);
  // A single form feed means the graph fits on one page.
  EXPECT_EQ(text.count('\f'), 1);  // one page
  EXPECT_TRUE(text.contains(QStringLiteral("Statistics")));
  EXPECT_TRUE(text.contains(QStringLiteral("Time")));
  for (const char* word : {"Min:", "Max:", "Average:", "MKT:", "Temperature"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
  }
  // The chart looks as before: cursor 1 still shown.
  EXPECT_EQ(graph.Cursors().mode, ui::GraphCursors::Mode::kOne);
  EXPECT_TRUE(graph.chart()->model().cursors().front().visible);
}

TEST(Print, TheOptionsDialogChoosesGraphOrTableAndARange) {
  // Positions 0 to 149 at 60 each from 08:00 put the To time at 10:29:00.
  ui::PrintOptionsModel model(kStart, 60, 0.0, 149.0);
  PrintOptionsDialog dialog(model);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print options"));
  EXPECT_TRUE(dialog.tableButton()->isChecked());
  EXPECT_TRUE(dialog.allDataBox()->isChecked());
  EXPECT_FALSE(dialog.fromDate()->isEnabled());
  EXPECT_EQ(dialog.toTime()->time(), QTime(10, 29, 0));

  dialog.allDataBox()->setChecked(false);
  EXPECT_TRUE(dialog.fromTime()->isEnabled());
  // A time before the first sample is pulled back to 08:00.
  dialog.fromTime()->setTime(QTime(7, 0, 0));  // before the first sample: back to it
  EXPECT_EQ(dialog.fromTime()->time(), QTime(8, 0, 0));
  dialog.fromTime()->setTime(QTime(8, 30, 0));
  dialog.toTime()->setTime(QTime(8, 40, 0));
  // In graph mode the all-data box and the date edits are disabled.
  dialog.graphButton()->setChecked(true);
  EXPECT_FALSE(dialog.allDataBox()->isEnabled());
  EXPECT_FALSE(dialog.toDate()->isEnabled());
  dialog.tableButton()->setChecked(true);
  EXPECT_TRUE(dialog.toDate()->isEnabled());
  dialog.printButton()->click();
  ASSERT_TRUE(dialog.selection().has_value());
  EXPECT_FALSE(dialog.preview());
  // 08:30 and 08:40 are 30 and 40 minutes after the start, so they map to positions 30 and 40.
  EXPECT_EQ(dialog.selection()->from, 30);
  EXPECT_EQ(dialog.selection()->to, 40);
  EXPECT_FALSE(dialog.selection()->allData);
}

// Without ShowFixture there are no plots, so triggering the print command only shows the message
// box.
TEST(Print, WithoutPlotsThePrintCommandSaysThereIsNoData) {
  Program p;
  QString message;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    message = box->textLabel()->text();
    box->reject();
  });
  p.app->mainWindow()->commandAction(ui::command_id::kPrint)->trigger();
  EXPECT_EQ(message, QStringLiteral("No data available"));
}

}  // namespace
}  // namespace orv::gui
