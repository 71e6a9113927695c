// Alarms on the desktop and the progress of long work: the tray icon follows the units in
// alarm and brings the window back, the switch is kept in the user's profile, an alarm reaches
// the desktop's notification service, monitoring reaches the notifier, and the progress window's
// Cancel reaches the work.
#include "gui/app/DesktopAlarms.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QMainWindow>
#include <QProcess>
#include <QProgressDialog>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTest>

#include "gui/SimulatedProgram.h"
#include "gui/app/Application.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/WorkProgress.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;

void ForgetSwitch() {
  QSettings(QStringLiteral("Tessadyn"), QStringLiteral("Orvantis Plus"))
      .remove(QStringLiteral("Desktop"));
}

bool SavedSwitch() {
  return QSettings(QStringLiteral("Tessadyn"), QStringLiteral("Orvantis Plus"))
      .value(QStringLiteral("Desktop/AlarmNotifications"), true)
      .toBool();
}

TEST(DesktopAlarms, TrayFollowsTheAlarmsAndTheSwitchIsKept) {
  ForgetSwitch();
  ui::CommandRouter router;
  QMainWindow window;
  const auto make = [&](bool trayAvailable) {
    auto alarms = std::make_unique<DesktopAlarms>(
        DesktopAlarms::Ports{router, &window, [](int unit) { return unit == 9; }, trayAvailable});
    alarms->RegisterCommands();
    return alarms;
  };
  auto alarms = make(true);
  ASSERT_NE(alarms->tray(), nullptr);
  EXPECT_EQ(alarms->tray()->toolTip(), QStringLiteral("Orvantis Plus"));
  EXPECT_FALSE(alarms->tray()->icon().isNull());
  EXPECT_EQ(router.State(id::kDesktopNotifications), (ui::CommandState{true, true}));

  doc::MonitorViews& views = alarms->views();
  views.UnitEvaluated(3, 1);
  views.UnitEvaluated(9, 1);
  EXPECT_EQ(alarms->tray()->toolTip(), QStringLiteral("Orvantis Plus: 2 units in alarm"));
  views.UnitEvaluated(9, 0);
  EXPECT_EQ(alarms->tray()->toolTip(), QStringLiteral("Orvantis Plus: 1 unit in alarm"));

  // A click on the tray icon brings the window back.
  window.showMinimized();
  Q_EMIT alarms->tray()->activated(QSystemTrayIcon::Trigger);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());

  // Switched off: no tray, and the next start remembers it.
  ASSERT_TRUE(router.Execute(id::kDesktopNotifications));
  EXPECT_EQ(alarms->tray(), nullptr);
  EXPECT_FALSE(router.State(id::kDesktopNotifications).checked);
  EXPECT_FALSE(SavedSwitch());
  alarms = make(true);
  EXPECT_EQ(alarms->tray(), nullptr);
  EXPECT_FALSE(alarms->notifier().enabled());
  // Switched on again, the tray shows the alarm that is still on.
  alarms->views().UnitEvaluated(3, 1);
  ASSERT_TRUE(router.Execute(id::kDesktopNotifications));
  ASSERT_NE(alarms->tray(), nullptr);
  EXPECT_EQ(alarms->tray()->toolTip(), QStringLiteral("Orvantis Plus: 1 unit in alarm"));
  EXPECT_TRUE(SavedSwitch());

  // Without a tray on the desktop nothing is shown, whatever the switch says.
  alarms = make(false);
  EXPECT_EQ(alarms->tray(), nullptr);
  alarms->views().UnitEvaluated(3, 1);
  EXPECT_EQ(alarms->tray(), nullptr);
  ForgetSwitch();
}

// The desktop's notification service, as a notification daemon offers it on the session bus.
class FakeNotifications final : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public:
  QStringList summaries;
  QStringList bodies;
  QVariantMap hints;

 public Q_SLOTS:
  uint Notify(const QString& /*app*/, uint /*replaces*/, const QString& /*icon*/,
              const QString& summary, const QString& body, const QStringList& /*actions*/,
              const QVariantMap& hintsGiven, int /*timeout*/) {
    summaries << summary;
    bodies << body;
    hints = hintsGiven;
    return static_cast<uint>(summaries.size());
  }
};

// A session bus of the test's own (dbus-daemon, from the bootstrap's packages).
struct PrivateBus {
  QProcess daemon;
  QString address;

  PrivateBus() {
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address=1")});
    if (daemon.waitForStarted(5000) && daemon.waitForReadyRead(5000)) {
      address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
  }
  ~PrivateBus() {
    for (const char* name : {"orvService", "orvProgram"}) {
      QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
    }
    daemon.kill();
    daemon.waitForFinished();
  }
};

TEST(DesktopAlarms, AnAlarmReachesTheNotificationServiceWithoutATray) {
  ForgetSwitch();
  PrivateBus bus;
  ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
  QDBusConnection service = QDBusConnection::connectToBus(bus.address, "orvService");
  FakeNotifications fake;
  ASSERT_TRUE(service.registerObject(DesktopAlarms::kNotificationPath, &fake,
                                     QDBusConnection::ExportAllSlots));
  ASSERT_TRUE(service.registerService(DesktopAlarms::kNotificationService));
  ui::CommandRouter router;
  QMainWindow window;
  DesktopAlarms alarms(DesktopAlarms::Ports{router, &window, {}, false,
                                            QDBusConnection::connectToBus(bus.address,
                                                                          "orvProgram")});
  alarms.RegisterCommands();

  alarms.views().UnitEvaluated(3, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fake.summaries.size() == 1; }, 5000));
  EXPECT_EQ(fake.summaries.front(), QStringLiteral("Unit 3"));
  EXPECT_EQ(fake.bodies.front(), QStringLiteral("Unit 3 is in alarm."));
  EXPECT_EQ(fake.hints.value(QStringLiteral("urgency")).toInt(), 2);
  EXPECT_EQ(alarms.tray(), nullptr);
  // No second notice while the unit stays in alarm, and none at all when switched off.
  alarms.views().UnitEvaluated(3, 1);
  ASSERT_TRUE(router.Execute(id::kDesktopNotifications));
  alarms.views().UnitEvaluated(5, 1);
  QTest::qWait(300);
  EXPECT_EQ(fake.summaries.size(), 1);
  ForgetSwitch();
}

TEST(DesktopAlarms, OnlineMonitoringReachesTheNotifier) {
  ForgetSwitch();
  SimulatedProgram run;
  ASSERT_TRUE(run.Start("receiver:units=2,interval=1,alarm=2@0-100000"));
  Application& program = *run.program;
  ASSERT_NE(program.desktopAlarms(), nullptr);
  EXPECT_TRUE(program.router().State(id::kDesktopNotifications).enabled);
  const doc::AlarmNotifier& notifier = program.desktopAlarms()->notifier();
  EXPECT_TRUE(QTest::qWaitFor([&] { return notifier.unitsInAlarm() == 1; }, 30'000));
  // The offscreen test desktop has no tray: the alarm is counted, nothing is shown.
  EXPECT_EQ(program.desktopAlarms()->tray(), nullptr);
}

TEST(WorkProgress, AppearsOnlyForLongWorkAndCancelStopsIt) {
  QWidget window;
  WorkProgress progress(&window, QStringLiteral("Opening the stored days..."));
  QProgressDialog* dialog = progress.dialog();
  EXPECT_EQ(dialog->minimumDuration(), 500);
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog->labelText(), QStringLiteral("Opening the stored days..."));
  const platform::ProgressCallback report = progress.Callback();
  // Quick work: no window.
  EXPECT_TRUE(report(1, 4));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->value(), 250);
  // Cancel: this and every later report stops the work.
  dialog->cancel();
  EXPECT_FALSE(report(2, 4));
  EXPECT_TRUE(progress.cancelled());
  EXPECT_FALSE(report(3, 4));
}

}  // namespace
}  // namespace orv::gui

#include "DesktopAlarmsTest.moc"
