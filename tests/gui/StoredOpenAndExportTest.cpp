// The document's stored-data open with its "Advanced Open" step, and the export settings, as
// the running program does them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "gui/app/Application.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/GraphSession.h"
#include "gui/app/MainWindow.h"
#include "gui/views/GraphView.h"
#include "gui/dialogs/AdvancedOpenDialog.h"
#include "gui/dialogs/ExportSettingsDialog.h"
#include "gui/platform/QtLocale.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "storage/OrvantisFile.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

using analysis::DateTime;

// kDay names the day file and is the start time of every record in it.
const DateTime kDay = DateTime::FromFields(2007, 4, 23);

// Unit 3's day file: two hours of minute readings, 20 °C with one reading of 35 °C.
void WriteDayFile(const std::string& home) {
  // Record 0 describes the group for logger 3. Record 1 is the temperature channel, with readings
  // at minute positions 0 to 119. The one 35 °C reading at position 22 lies above the 30 °C high
  // alarm.
  std::vector<storage::DataSetRecord> records(2);
  records[0].name = "Logger(3)";
  records[0].unitIdentifier = 3;
  records[0].interval = 60;
  records[0].startTime = kDay;
  storage::DataSetRecord& t = records[1];
  t.name = "Temperature";
  t.unit = "°C";
  t.sensorType = 1;
  t.interval = 60;
  t.startTime = kDay;
  t.lowAlarm = -30.0F;
  t.highAlarm = 30.0F;
  t.positions.emplace();
  t.values.emplace();
  for (int p = 0; p < 120; ++p) {
    t.positions->push_back(static_cast<float>(p));
    t.values->push_back(p == 22 ? 35.0F : 20.0F);
  }
  // Places the file in unit 3's folder under the data folder, named for the day. OpenStored(3,
  // kDay, kDay, false) finds it there.
  const std::string folder = home + "/Orvantis Data/3/";
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(storage::COrvantisFile::Save(folder + "23-Apr-07.opd", records).ok());
}

settings::CSettings SavedSettings(const std::string& home) {
  // Reads the settings file back from disk, so the checks see what was saved and not the program's
  // memory.
  settings::CSettings file(home, sensors::BuildSensorCatalogue(6), {});
  EXPECT_TRUE(file.Load().ok());
  return file;
}

struct Program {
  test::TempDir dir;
  ui::CommandLineOptions options;
  std::unique_ptr<Application> app;

  Program() {
    options.home = dir.File("home");
    app = std::make_unique<Application>(options);
    // Start returning -1 means the program keeps running instead of exiting.
    EXPECT_EQ(app->Start(), -1);
  }
  DocumentSession& session() { return *app->documentSession(); }
  [[nodiscard]] std::vector<const storage::DataSetRecord*> Records() {
    std::vector<const storage::DataSetRecord*> out;
    for (const auto& r : std::as_const(session().document()).data().records()) {
      out.push_back(r.get());
    }
    return out;
  }
};

TEST(StoredOpen, AdvancedOpenResamplesTheGroupAndKeepsTheChoice) {
  Program p;
  WriteDayFile(p.options.home);
  QString offered;
  // OpenStored blocks in the modal dialog's event loop. The zero-delay timer runs this lambda once
  // that loop is running, when the active modal widget is the Advanced Open dialog.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<AdvancedOpenDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    offered = dialog->rateList()->itemText(dialog->rateList()->currentIndex());
    // Average is the choice stored as method 1, as checked below.
    dialog->rateList()->setCurrentIndex(3);  // 60, 120, 300, 600
    dialog->averageButton()->click();
    dialog->accept();
  });
  ASSERT_TRUE(p.session().OpenStored(3, kDay, kDay, false));
  EXPECT_EQ(offered, QStringLiteral("00:01:00 (hh:mm:ss)"));  // the stored default, 60 s

  const std::vector<const storage::DataSetRecord*> records = p.Records();
  ASSERT_EQ(records.size(), 2u);
  const storage::DataSetRecord& t = *records[1];
  EXPECT_EQ(t.interval, 600);
  // The group record takes the new interval along with its channel.
  EXPECT_EQ(records[0]->interval, 600);
  // Periods 0 .. 11; period 2 (minutes 16 .. 25) keeps its alarm reading.
  ASSERT_EQ(t.positions->size(), 12u);
  EXPECT_EQ(t.positions->back(), 11.0F);
  EXPECT_EQ((*t.values)[1], 20.0F);
  EXPECT_EQ((*t.values)[2], 35.0F);

  const settings::CSettings saved = SavedSettings(p.options.home);
  EXPECT_EQ(saved.advancedOpenRate, 600);
  EXPECT_EQ(saved.advancedOpenMethod, 1);
}

TEST(StoredOpen, CancelClearsTheDocumentAgain) {
  Program p;
  WriteDayFile(p.options.home);
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<AdvancedOpenDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Rejecting the dialog makes OpenStored return false and leaves the document without records.
    dialog->reject();
  });
  EXPECT_FALSE(p.session().OpenStored(3, kDay, kDay, false));
  EXPECT_TRUE(p.Records().empty());
  // Nothing was chosen, so nothing was stored.
  if (std::filesystem::exists(p.options.home + "/Settings.ost")) {
    EXPECT_EQ(SavedSettings(p.options.home).advancedOpenRate, 60);
  }
}

TEST(ExportSettings, OkSavesTheFlagAndTheSeparatorFollows) {
  // A locale that writes decimals with a comma separates lists with ";".
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The list separator is read from the default locale when asked. The program is started under
  // the German locale and the default is then put back to C.
  EXPECT_EQ(QtLocale().ListSeparator(), ";");
  Program p;
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(QtLocale().ListSeparator(), ",");
  // The session keeps ";" from the locale it started under, even though the current default now
  // gives ",".
  EXPECT_EQ(p.session().spreadsheetExport().separator(), ";");

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<ExportSettingsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->ignoreBox()->setChecked(true);
    dialog->accept();
  });
  // With "ignore regional settings" checked and accepted, the session's separator becomes "," and
  // the flag is saved as 1.
  p.app->mainWindow()->commandAction(ui::command_id::kExportFileSettings)->trigger();
  EXPECT_EQ(p.session().spreadsheetExport().separator(), ",");
  EXPECT_EQ(SavedSettings(p.options.home).ignoreRegionalSettings, 1);
}

TEST(DewPoint, TheToggleAddsTheCurveOfThePlottedTemperatureAndTakesItAway) {
  Program p;
  doc::DataSetList& list = p.session().document().data();
  const std::uint32_t group = list.AddGroup("Logger(4)")->id;
  const std::vector<float> positions = {0.0F, 1.0F};
  // The group holds temperature and humidity channels, two readings each. Only an internal
  // temperature is plotted, so only the internal dew-point command is enabled.
  const std::uint32_t t =
      list.AddChannel(group, positions, {20.0F, 20.0F}, "Temperature", 60, "°C", kDay, 0, 255, 1)->id;
  (void)list.AddChannel(group, positions, {100.0F, 50.0F}, "Humidity", 60, "%RH", kDay, 0, 255, 2);
  GraphSession& graphs = p.session().graphs();
  graphs.ShowGroup(group);
  QAction* internal = p.app->mainWindow()->commandAction(ui::command_id::kDewPointInternal);
  QAction* external = p.app->mainWindow()->commandAction(ui::command_id::kDewPointExternal);
  // Action states are updated only by RefreshCommands, so it runs before they are checked.
  p.app->mainWindow()->RefreshCommands();
  EXPECT_TRUE(internal->isEnabled());
  EXPECT_FALSE(external->isEnabled());  // no external temperature is plotted

  internal->trigger();
  // The dew point becomes the third plot. Its record is tied to the temperature channel through
  // partnerId.
  const std::vector<std::uint32_t> plots = graphs.graph().PlotIds();
  ASSERT_EQ(plots.size(), 3u);
  const storage::DataSetRecord* dew = std::as_const(list).FindRecord(plots[2]);
  ASSERT_NE(dew, nullptr);
  EXPECT_EQ(dew->name, "Dew Point");
  EXPECT_EQ(dew->partnerId, t);
  // At 100 %RH the dew point equals the 20 °C air temperature. At 50 %RH it is expected near 9.42.
  EXPECT_NEAR((*dew->values)[0], 20.0F, 1e-4);
  EXPECT_NEAR((*dew->values)[1], 9.42F, 0.01);

  // A second trigger removes the dew-point plot and also deletes its record from the list.
  internal->trigger();
  EXPECT_EQ(graphs.graph().PlotIds().size(), 2u);
  EXPECT_EQ(std::as_const(list).FindRecord(plots[2]), nullptr);
}

}  // namespace
}  // namespace orv::gui
