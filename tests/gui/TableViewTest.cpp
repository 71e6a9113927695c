// The table view in the offline graph layout: it lists the shown group's channels beside the
// graph, follows Display Data, the display unit and growing data, and scrolls over long data.
#include "gui/views/TableView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <vector>

#include "gui/app/Application.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/GraphSession.h"
#include "gui/app/MainWindow.h"
#include "gui/views/GraphView.h"
#include "gui/views/TableModel.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

using analysis::DateTime;

const DateTime kStart = DateTime::FromFields(2007, 4, 23, 8, 0, 0);

struct Program {
  test::TempDir dir;
  ui::CommandLineOptions options;
  std::unique_ptr<Application> app;
  std::uint32_t group = 0;
  std::vector<std::uint32_t> channels;

  Program() {
    options.home = dir.File("home");
    app = std::make_unique<Application>(options);
    EXPECT_EQ(app->Start(), -1);
  }
  doc::DataSetList& list() { return app->documentSession()->document().data(); }
  GraphSession& graphs() { return app->documentSession()->graphs(); }
  TableView& table() { return graphs().table(); }
  QString Cell(int row, int column) {
    const QAbstractItemModel* m = table().table()->model();
    return m->data(m->index(row, column), Qt::DisplayRole).toString();
  }
  QString Header(int column) {
    return table().table()->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  }

  // A logger's group: a temperature with one alarm sample, then `extra` more channels.
  void AddGroup(int samples, int extra = 0) {
    group = list().AddGroup("Logger(5)")->id;
    std::vector<float> positions;
    std::vector<float> t;
    for (int i = 0; i < samples; ++i) {
      positions.push_back(static_cast<float>(i));
      t.push_back(i == 3 ? 35.0F : 20.0F);
    }
    storage::DataSetRecord* temperature =
        list().AddChannel(group, positions, t, "Temperature", 60, "°C", kStart, -1, 255, 1);
    temperature->lowAlarm = 0.0F;
    temperature->highAlarm = 30.0F;
    channels = {temperature->id};
    for (int e = 0; e < extra; ++e) {
      channels.push_back(
          list()
              .AddChannel(group, positions, std::vector<float>(positions.size(), 50.0F),
                          "Humidity " + std::to_string(e), 60, "%RH", kStart, -1, 255, 2)
              ->id);
    }
  }
};

TEST(TableView, ListsEveryChannelOfTheShownGroupBesideTheGraph) {
  Program p;
  p.AddGroup(10, 8);
  p.graphs().ShowGroup(p.group);
  // Nine channels: eight plots, nine columns after the number and the time.
  EXPECT_EQ(p.graphs().graph().PlotIds().size(), 8u);
  EXPECT_EQ(p.table().rows().columnCount(), 9u);
  EXPECT_EQ(p.table().table()->model()->columnCount(), 11);
  EXPECT_EQ(p.table().table()->model()->rowCount(), 10);
  EXPECT_EQ(p.Header(1), QStringLiteral("\nTime (Date)"));
  EXPECT_EQ(p.Header(2), QStringLiteral("Logger(5)\nTemperature (°C)"));
  EXPECT_EQ(p.Header(3), QStringLiteral("Logger(5)\nHumidity 0 (%RH)"));
  EXPECT_EQ(p.Cell(3, 0), QStringLiteral("3"));
  EXPECT_EQ(p.Cell(3, 1), QStringLiteral("23-Apr-07 08:03:00"));
  EXPECT_EQ(p.Cell(3, 2), QStringLiteral("35.00"));
  EXPECT_EQ(p.Cell(3, 3), QStringLiteral("50.0"));
  const QAbstractItemModel* m = p.table().table()->model();
  EXPECT_EQ(m->data(m->index(3, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  EXPECT_FALSE(m->data(m->index(2, 2), Qt::ForegroundRole).isValid());

  // The table window is part of the offline graph layout, and draws its rows.
  p.app->mainWindow()->resize(1200, 700);
  p.app->mainWindow()->commandAction(ui::command_id::kDisplayOfflineGraph)->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(p.table().isVisible());
  p.table().resize(400, 300);
  const QImage shot = p.table().grab().toImage();
  int red = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
    }
  }
  EXPECT_GT(red, 10);  // the alarm value

  // Display Data takes a channel out of the graph and the table, and back in.
  p.graphs().DisplayData(p.channels[1]);
  EXPECT_FALSE(p.table().rows().Shows(p.channels[1]));
  p.graphs().DisplayData(p.channels[1]);
  EXPECT_TRUE(p.table().rows().Shows(p.channels[1]));

  // Toggle °C/°F rewrites the temperature's header and cells.
  p.app->mainWindow()->commandAction(ui::command_id::kToolToggleUnit)->trigger();
  EXPECT_EQ(p.Header(2), QStringLiteral("Logger(5)\nTemperature (°F)"));
  EXPECT_EQ(p.Cell(3, 2), QStringLiteral("95.00"));
  p.app->mainWindow()->commandAction(ui::command_id::kToolToggleUnit)->trigger();

  // Removing the group empties the table without touching the freed records.
  p.graphs().RemoveData(p.group);
  EXPECT_EQ(p.table().rows().columnCount(), 0u);
  EXPECT_EQ(p.table().table()->model()->rowCount(), 0);
}

TEST(TableView, GrowingDataAddsRowsAndTheEndOfLongDataIsReached) {
  Program p;
  p.AddGroup(200'000, 1);
  p.graphs().ShowGroup(p.group);
  QTableView* grid = p.table().table();
  p.app->mainWindow()->resize(1200, 700);
  p.app->mainWindow()->commandAction(ui::command_id::kDisplayOfflineGraph)->trigger();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
  // After a click in the first row, End shows the last sample at the bottom, Home the first at
  // the top.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(0, 1)).center());
  QTest::keyClick(grid, Qt::Key_End);
  QCoreApplication::processEvents();
  const int last = grid->rowAt(grid->viewport()->height() - 2);
  EXPECT_EQ(last, 199'999);
  EXPECT_EQ(p.Cell(last, 0), QStringLiteral("199999"));
  QTest::keyClick(grid, Qt::Key_Home);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->rowAt(1), 0);
  QTest::keyClick(grid, Qt::Key_End);

  // Online samples arrive: the refresh adds their rows.
  for (const std::uint32_t c : p.channels) {
    storage::DataSetRecord* d = p.list().FindRecord(c);
    d->positions->push_back(200'000.0F);
    d->values->push_back(21.0F);
  }
  p.table().Refresh();
  EXPECT_EQ(grid->model()->rowCount(), 200'001);
  EXPECT_EQ(p.Cell(200'000, 2), QStringLiteral("21.00"));
}

}  // namespace
}  // namespace orv::gui
