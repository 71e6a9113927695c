/*
 * Runs LinkSession against pseudo-terminal simulators in three ways. The whole program finds its
 * own simulated receiver, and the Communication Setup dialog disconnects and reconnects the link.
 * A session scanning a silent receiver stops when the user works offline. WantsSimulator decides
 * when a simulator starts on its own. The link status window reports the scan, showing Work
 * offline while scanning and OK once a receiver is found, and its text is mirrored in the status
 * bar.
 */
#include "gui/app/LinkSession.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "gui/app/Application.h"
#include "gui/app/MainWindow.h"
#include "gui/dialogs/CommSetupDialog.h"
#include "gui/dialogs/LinkStatusWindow.h"
#include "platform/ScriptedPrompt.h"
#include "sim/PtySimulator.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

// Upper bound in ms for waits on the pseudo-terminal scans; qWaitFor returns as soon as its
// condition holds.
constexpr int kWaitMs = 20'000;

QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Runs the Communication Setup command; inspect() sees the open dialog and presses a button.
void RunCommSetup(Application& program, const std::function<void(CommSetupDialog&)>& inspect) {
  bool seen = false;
  // The zero-time shot fires inside the modal loop that Execute enters, so it finds the dialog as
  // the active modal widget. inspect must close the dialog or Execute does not return, and an
  // ASSERT here leaves only the lambda.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CommSetupDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    seen = true;
    inspect(*dialog);
  });
  ASSERT_TRUE(program.router().Execute(ui::command_id::kComSetup));
  // seen proves the dialog actually opened; Execute alone would not show that.
  EXPECT_TRUE(seen);
}

TEST(LinkSession, ProgramFindsItsSimulatorAndThePortDialogActsOnTheLink) {
  test::TempDir dir;
  ui::CommandLineOptions options;
  options.home = dir.File("home");
  options.simulate = ui::SimulateMode::kAlways;
  options.simulateUnits = 2;
  Application program(options);
  // Start must return -1 here, and the session and its simulator must exist afterwards.
  ASSERT_EQ(program.Start(), -1);
  LinkSession* session = program.linkSession();
  ASSERT_NE(session, nullptr);
  ASSERT_NE(session->simulator(), nullptr);
  // The simulator's device path identifies its row in the port list below.
  const QString simPath = QString::fromStdString(session->simulator()->DevicePath());

  LinkStatusWindow* window = session->statusWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // OK appears only once the scan has ended, so its visibility marks the end; on timeout the
  // window text is printed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->okButton()->isVisible(); }, kWaitMs))
      << window->text().toStdString();
  EXPECT_EQ(window->text(), QStringLiteral("Receiver was detected"));
  EXPECT_FALSE(window->workOfflineButton()->isVisible());
  EXPECT_TRUE(window->counters().contains(QStringLiteral("bytes received")))
      << window->counters().toStdString();
  // The main window's status text mirrors the status window.
  EXPECT_EQ(program.mainWindow()->statusText(), QStringLiteral("Receiver was detected"));
  QTest::mouseClick(window->okButton(), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());

  // The connected port is listed with its device; "Work offline" lets go of it.
  RunCommSetup(program, [&](CommSetupDialog& dialog) {
    const QStringList lines = Lines(dialog.portList());
    // Each line starts with a space; a connected port adds its state and the receiver version
    // after the path.
    EXPECT_TRUE(lines.contains(QStringLiteral(" ") + simPath +
                               QStringLiteral(": Receiver is connected (v.2.300)")))
        << lines.join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(dialog.workOfflineButton(), Qt::LeftButton);
  });
  EXPECT_FALSE(session->link().Connected());
  // Going offline releases the port but leaves the simulator plugged, so it can be found again.
  EXPECT_TRUE(session->simulator()->plugged());

  // Now a plain line; checked and tried, it connects again.
  RunCommSetup(program, [&](CommSetupDialog& dialog) {
    const QStringList lines = Lines(dialog.portList());
    // indexOf gives -1 when the bare path line is absent, and the ASSERT then prints the whole
    // list.
    const int row = static_cast<int>(lines.indexOf(QStringLiteral(" ") + simPath));
    ASSERT_GE(row, 0) << lines.join(QLatin1Char('|')).toStdString();
    dialog.portList()->item(row)->setCheckState(Qt::Checked);
    QTest::mouseClick(dialog.tryToConnectButton(), Qt::LeftButton);
  });
  // Trying to connect reopens the status window for the new scan.
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return session->link().Connected(); }, kWaitMs));
  EXPECT_EQ(session->link().PathOf(session->link().CurrentPort()), simPath.toStdString());

  // "Cancel" changes nothing.
  RunCommSetup(program, [&](CommSetupDialog& dialog) {
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(session->link().Connected());
}

TEST(LinkSession, WorkOfflineDuringTheScanStopsTheLink) {
  test::TempDir dir;
  platform::Status status;
  // SetSilent(true) keeps this receiver from answering, so the scan is still running while the
  // test looks at it.
  auto silent = sim::PtySimulator::StartReceiver(1, status);
  ASSERT_NE(silent, nullptr) << status.ToString();
  silent->SetSilent(true);

  QtTimerHost timers;
  QtClock clock;
  platform::ScriptedPrompt prompt;
  QString statusBar;
  // Null is passed for the settings and the window, and the last callback stands in for the status
  // bar by recording its text.
  LinkSession session(timers, clock, prompt, nullptr, nullptr,
                      [&](const QString& text) { statusBar = text; });
  ui::CommandLineOptions options;
  options.ports = {silent->DevicePath()};
  ASSERT_TRUE(session.Start(options).ok());
  LinkStatusWindow* window = session.statusWindow();
  // Waits until the window text holds a period, at which point it must read as a scan in progress.
  ASSERT_TRUE(QTest::qWaitFor([&] { return window->text().contains(QLatin1Char('.')); }, kWaitMs));
  EXPECT_TRUE(window->text().startsWith(QStringLiteral("Scanning port ")))
      << window->text().toStdString();
  EXPECT_TRUE(statusBar.startsWith(QStringLiteral("Scanning port ")));
  ASSERT_TRUE(window->workOfflineButton()->isVisible());
  EXPECT_FALSE(window->okButton()->isVisible());

  QTest::mouseClick(window->workOfflineButton(), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  // Work offline stops the scan itself, not just the window, and raises no prompt.
  EXPECT_FALSE(session.link().ScanRunning());
  EXPECT_FALSE(session.link().Connected());
  EXPECT_TRUE(prompt.shown().empty());
}

TEST(LinkSession, SimulatorStartsOnItsOwnOnlyWithoutAUsbSerialDevice) {
  const std::vector<platform::PortEntry> none = {{1, "/dev/ttyS0", "ttyS0"}};
  const std::vector<platform::PortEntry> adapter = {{1, "/dev/ttyUSB0", "FT232R USB UART"}};
  // kAuto asks for a simulator only when no entry is a USB serial adapter; kAlways and kOff
  // override the port list either way.
  EXPECT_TRUE(LinkSession::WantsSimulator(ui::SimulateMode::kAuto, none));
  EXPECT_FALSE(LinkSession::WantsSimulator(ui::SimulateMode::kAuto, adapter));
  EXPECT_TRUE(LinkSession::WantsSimulator(ui::SimulateMode::kAlways, adapter));
  EXPECT_FALSE(LinkSession::WantsSimulator(ui::SimulateMode::kOff, none));
}

}  // namespace
}  // namespace orv::gui
