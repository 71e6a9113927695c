/*
 * Starts the whole program against a home folder inside a temporary directory. It checks which
 * commands are enabled, how pending files are handed over, how Display Properties and About
 * behave, what happens when the program folder cannot be made, and how the window placement
 * reaches the settings file. Each modal dialog is answered by a zero-delay timer queued before the
 * command that opens it, so the lambda runs once the dialog's event loop starts.
 */
#include "gui/app/Application.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "gui/app/MainWindow.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/DisplayPropertiesDialog.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;

// Each test gets its own home below the temporary directory, and sub may name a nested path, as in
// file/home.
ui::CommandLineOptions OptionsFor(const test::TempDir& dir, const std::string& sub) {
  ui::CommandLineOptions options;
  options.home = dir.File(sub);
  return options;
}

TEST(Application, StartsWithTheBuiltCommandsEnabledAndTheRestDisabled) {
  test::TempDir dir;
  ui::CommandLineOptions options = OptionsFor(dir, "home");
  options.files = {"/data/first.ovd"};
  Application program(options);
  ASSERT_EQ(program.Start(), -1);
  // The program folder is the home path with a trailing slash, and Start creates it.
  EXPECT_EQ(program.programFolder(), dir.File("home") + "/");
  EXPECT_TRUE(QDir(QString::fromStdString(dir.File("home"))).exists());
  ASSERT_NE(program.mainWindow(), nullptr);
  EXPECT_TRUE(program.mainWindow()->isVisible());

  // The data tree and the offline graph open with the program, so there is something to arrange.
  for (int built : {id::kAbout, id::kHelp, id::kDisplayProperties, id::kExit, id::kComSetup,
                    id::kOpen, id::kToolOpen, id::kToolEnableAlarm, id::kClear, id::kWindowCascade,
                    id::kStatistics, id::kToolExportToExcel, id::kPrint, id::kToolPrint,
                    id::kSetupLogger, id::kToolSetup, id::kAutoSetup, id::kCalibration,
                    id::kDefineNewSensors}) {
    // Streaming the id names the failing command in the test output.
    EXPECT_TRUE(program.mainWindow()->commandAction(built)->isEnabled()) << built;
  }
  // A toolbar button without a command.
  EXPECT_FALSE(program.mainWindow()->commandAction(id::kToolUnused1)->isEnabled());
  // Files wait for whoever opens them.
  EXPECT_EQ(program.pendingFiles(), QStringList{"/data/first.ovd"});
  QStringList opened;
  // Setting the handler hands over the files queued so far at once and empties the queue, so the
  // lambda has already run before the next line.
  program.SetOpenFilesHandler([&](const QStringList& f) { opened << f; });
  EXPECT_EQ(opened, QStringList{"/data/first.ovd"});
  EXPECT_TRUE(program.pendingFiles().isEmpty());

  // It starts in the meters layout: one window shown, the offline graph's windows hidden.
  const QList<QMdiSubWindow*> windows = program.mainWindow()->mdiArea()->subWindowList();
  EXPECT_GE(windows.size(), 3);
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                          [](const QMdiSubWindow* w) { return w->isVisible(); }),
            1);
}

TEST(Application, DisplayPropertiesStoresAndTellsTheViews) {
  test::TempDir dir;
  Application program(OptionsFor(dir, "home"));
  ASSERT_EQ(program.Start(), -1);
  std::vector<ui::DisplaySettings> applied;
  program.SetDisplaySettingsApplied([&](const ui::DisplaySettings& s) { applied.push_back(s); });

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<DisplayPropertiesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->dateOrderGroup()->button(1)->click();
    dialog->accept();
  });
  program.mainWindow()->commandAction(id::kDisplayProperties)->trigger();
  // The hook runs once per accepted dialog with the chosen settings, and the stored settings agree
  // with what it was given.
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].dateOrder, 1);
  EXPECT_EQ(program.displaySettings().Get().dateOrder, 1);
}

TEST(Application, AboutShowsTheVersion) {
  test::TempDir dir;
  Application program(OptionsFor(dir, "home"));
  ASSERT_EQ(program.Start(), -1);
  QString seen;
  QTimer::singleShot(0, [&] {
    auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(about, nullptr);
    seen = about->findChild<QLabel*>(QStringLiteral("versionText"))->text();
    about->accept();
  });
  program.mainWindow()->commandAction(id::kAbout)->trigger();
  EXPECT_EQ(seen, QStringLiteral("Orvantis Plus Version 1.35"));
}

TEST(Application, ProgramFolderThatCannotBeMadeEndsTheStart) {
  test::TempDir dir;
  {
    // A plain file named file makes file/home impossible to create as a folder.
    QFile blocker(QString::fromStdString(dir.File("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  Application program(OptionsFor(dir, "file/home"));
  // The failure is shown in the message dialog; answer it.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    // Return answers the error box, so Start can go on and return 1 without a main window.
    QTest::keyClick(box, Qt::Key_Return);
  });
  EXPECT_EQ(program.Start(), 1);
  EXPECT_EQ(program.mainWindow(), nullptr);
}

TEST(Application, WindowPlacementGoesIntoTheSettingsFileAfterAQuietSecond) {
  test::TempDir dir;
  Application program(OptionsFor(dir, "home"));
  ASSERT_EQ(program.Start(), -1);
  MainWindow* window = program.mainWindow();
  window->setGeometry(140, 120, 700, 500);
  const QRect frame = window->frameGeometry();

  // Reloads the settings file on each call; the stored right and bottom are left plus width and
  // top plus height, so a frame at 140 with width 700 would store 840.
  auto saved = [&] {
    settings::CSettings settings(dir.File("home"), sensors::BuildSensorCatalogue(6), {});
    return settings.Load().ok() && settings.windowRect.left == frame.left() &&
           settings.windowRect.top == frame.top() &&
           settings.windowRect.right == frame.left() + frame.width() &&
           settings.windowRect.bottom == frame.top() + frame.height() && settings.windowState == 1;
  };
  // Placement timer ticks are events; wait for them, up to a generous limit.
  QDeadlineTimer limit(15000);
  // Each pass waits up to 200 ms for events, which gives the save up to 15 s to land.
  while (!saved() && !limit.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 200);
  }
  EXPECT_TRUE(saved());
  // Once the placement is saved, the placement timer is no longer running.
  EXPECT_FALSE(program.timers().IsRunning(platform::timer_id::kWindowPlacement));
}

}  // namespace
}  // namespace orv::gui
