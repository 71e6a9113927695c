// "Setup Logger" end to end on a real pseudo-terminal through the Qt adapters: the values of
// the setup dialog go out as the Pro logger's command list, in order, and the simulated
// logger and cradle report the new setup in their next statuses.
#include <gtest/gtest.h>

#include <QTest>

#include "LinkObserver.h"
#include "SetupRig.h"
#include "gui/platform/QtClock.h"
#include "gui/platform/QtPortCatalog.h"
#include "gui/platform/QtSerialPort.h"
#include "gui/platform/QtTimerHost.h"
#include "sim/PtySimulator.h"
#include "support/PtySim.h"

namespace orv::integration {
namespace {

constexpr int kWaitMs = 30'000;

TEST(LoggerSetupPty, TheDialogsValuesReachALoggerInItsCradle) {
  orv::test::TempDir dir;
  auto sim = orv::test::StartPtySimulator("cradle:kind=4,logger=fw10", dir.File("ttyORV0"));
  ASSERT_NE(sim, nullptr);
  gui::QtTimerHost timers;
  gui::QtClock clock;
  gui::QtSerialPort serial;
  RecordingPort port{serial};
  gui::QtPortCatalog catalog{[] { return std::vector<platform::PortEntry>{}; }};
  platform::ScriptedPrompt prompt;
  link::MemoryLinkSettings linkSettings;
  link::CTessadyn link{link::LinkPorts{timers, clock, port, catalog, prompt, linkSettings}};
  LinkObserver observer{link};
  ASSERT_GT(link.AddPortPath(sim->DevicePath()), 0);
  SetupParts parts(link, prompt);
  link.Start();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return link.LoggerDetected() && !link.ScanRunning(); }, kWaitMs))
      << link.StatusText();
  ASSERT_EQ(link.loggerRecord().comment, "Lab bench 21°C");

  const ui::SetupValues values = parts.Accept(prompt, [](ui::SetupDialogModel& m) {
    m.SetInterval(300);
    m.SetComment("Walk-in 3 (4°C)");
    TypeLevels(m, "2", "8", "30", "70");
    m.SetHumidityChecked(true);
    m.SetCradleIdText("17");
    m.CradleIdLeft();
  });
  ASSERT_TRUE(values.cyclicRun);
  port.writes.clear();
  parts.setup.QueueSetup(values);
  link.queue().RunQueue(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !link.queue().Running(); }, kWaitMs));
  EXPECT_FALSE(link.queue().failed()) << link.StatusText();
  // The cradle's wake-up, look for the cradle and read the logger (whose wake-up is skipped
  // once it has answered), stop it, set the cradle up, then the logger's setup frame.
  EXPECT_EQ(FrameKinds(port.writes),
            (std::vector<std::string>{"burst", "BE 29 F0", "EB 92 F0", "EB 92 44", "BE 29 F0",
                                      "BE 29 0F", "EB 92 0F"}));
  EXPECT_EQ(observer.Count(link::LinkMessage::kCommandListDone, 0, 0), 1);

  link.queue().QueueGetStatus();
  link.queue().QueueLookForCradle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !link.queue().Running(); }, kWaitMs));
  const link::LoggerStatusRecord& l = link.loggerRecord();
  EXPECT_EQ(l.interval, 300);
  EXPECT_TRUE(l.channels.temperatureOn);
  EXPECT_TRUE(l.channels.humidityOn);
  EXPECT_FALSE(l.channels.externalOn);
  EXPECT_EQ(l.comment, "Walk-in 3 (4°C)");
  EXPECT_EQ(l.alarmLimitsRaw, doc::StatusOrder(values.levels));
  EXPECT_NEAR(l.alarmLimits[link::kTemperatureLow], 2.0, 1e-6);
  EXPECT_NEAR(l.alarmLimits[link::kTemperatureHigh], 8.0, 1e-6);
  EXPECT_NEAR(l.alarmLimits[link::kHumidityHigh], 70.0, 1e-6);
  EXPECT_EQ(l.runMode, link::run_mode::kCyclic);
  const link::CradleStatusInfo& cradle = link.cradleRecord();
  EXPECT_EQ(cradle.CradleID, 17);
  EXPECT_EQ(cradle.interval, 300);
  EXPECT_EQ(cradle.loggerSerial, l.serialNumber);
  EXPECT_EQ(cradle.Comment, "Walk-in 3 (4°C)");
  EXPECT_TRUE(prompt.shown().empty());
}

}  // namespace
}  // namespace orv::integration
