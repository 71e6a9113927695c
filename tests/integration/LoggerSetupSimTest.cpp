// "Setup Logger" against simulated loggers of each generation in each kind of cradle, in
// virtual time: the dialog's values go out as the generation's command list, every command is
// confirmed, and the devices report the new setup.
#include <gtest/gtest.h>

#include "SetupRig.h"
#include "SimRig.h"
#include "doc/AutoSetup.h"
#include "sim/CradleDevice.h"
#include "sim/LoggerDevice.h"

namespace orv::integration {
namespace {

class LoggerSetupSimTest : public ::testing::Test {
 protected:
  // A fresh line with these devices, scanned until the logger in its cradle is found.
  void Line(const std::string& devices) {
    parts_.reset();
    owned_ = std::make_unique<SimRig>();
    owned_->AddLine("/dev/ttyUSB0", devices);
    owned_->Build();
    parts_ = std::make_unique<SetupParts>(*rig().link, rig().prompt);
    rig().link->Start();
    ASSERT_TRUE(rig().RunScan());
    ASSERT_TRUE(rig().link->LoggerDetected()) << rig().link->StatusText();
    rig().port.writes.clear();
  }
  SimRig& rig() { return *owned_; }
  bool RunList(std::int64_t limitMs = 120'000) {
    return rig().timers.RunUntil([&] { return !rig().link->queue().Running(); }, limitMs);
  }
  sim::LoggerDevice& Logger() {
    return dynamic_cast<sim::LoggerDevice&>(rig().simPort.Line("/dev/ttyUSB0")->device(1));
  }
  sim::CradleDevice& Cradle() {
    return dynamic_cast<sim::CradleDevice&>(rig().simPort.Line("/dev/ttyUSB0")->device(0));
  }

  std::unique_ptr<SimRig> owned_;
  std::unique_ptr<SetupParts> parts_;
};

TEST_F(LoggerSetupSimTest, EachGenerationAndCradleTakesItsSetup) {
  struct Case {
    const char* devices;
    bool timer;
    int runMode;  // what a logger of 6 and later reports afterwards
  };
  const Case cases[] = {
      {"cradle:kind=1,logger=fw5", false, -1},
      {"cradle:kind=0,logger=fw6", false, link::run_mode::kCyclic},
      {"cradle:kind=2,logger=fw7.2", true, link::run_mode::kTimer},
      {"cradle:kind=3,logger=fw7.6", false, link::run_mode::kCyclic},
      {"cradle:kind=4,logger=fw7.2", false, link::run_mode::kCyclic},
      {"cradle:kind=4,logger=fw10", false, link::run_mode::kCyclic},
      {"cradle:kind=4,logger=fw13", true, link::run_mode::kTimer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.devices);
    Line(c.devices);
    link::CTessadyn& link = *rig().link;
    const double firmware = link.loggerRecord().firmwareVersion;
    const ui::SetupValues values = parts_->Accept(rig().prompt, [&](ui::SetupDialogModel& m) {
      m.SetInterval(300);
      m.SetComment("Walk-in 3");
      TypeLevels(m, "2", "8", "30", "70");
      if (c.timer) {
        m.SetStartTime(
            analysis::DateTime::FromTicks(rig().clock.NowLocalTicks() + 3600LL * 10'000'000));
        m.ClickTimerRun(true);
      }
      m.SetCradleIdText("7");
      m.CradleIdLeft();
    });
    parts_->setup.QueueSetup(values);
    link.queue().RunQueue(true);
    ASSERT_TRUE(RunList());
    EXPECT_FALSE(link.queue().failed()) << link.StatusText();
    EXPECT_TRUE(rig().prompt.shown().empty());

    // The next statuses report the new setup.
    link.queue().QueueGetStatus();
    link.queue().QueueLookForCradle();
    ASSERT_TRUE(RunList());
    const link::LoggerStatusRecord& l = link.loggerRecord();
    EXPECT_EQ(l.interval, 300);
    EXPECT_EQ(l.sensorByte, 0x06);
    EXPECT_EQ(l.comment, "Walk-in 3");
    const link::RawLimits sent = doc::StatusOrder(values.levels);
    if (firmware >= 6.0) {
      EXPECT_EQ(l.alarmLimitsRaw, sent);
      EXPECT_EQ(l.runMode, c.runMode);
    } else {
      EXPECT_EQ(l.alarmLimitsRaw[link::kTemperatureHigh], sent[link::kTemperatureHigh]);
      EXPECT_FALSE(Logger().state().stopped);
    }
    EXPECT_EQ(Logger().state().samplesHeld, 0);  // the setup cleared the memory
    const link::CradleStatusInfo& cradle = link.cradleRecord();
    EXPECT_EQ(cradle.CradleID, 7);
    EXPECT_EQ(cradle.interval, 300);
    EXPECT_EQ(cradle.sensorByte, 0x06);
    EXPECT_EQ(cradle.Comment, "Walk-in 3");
    if (cradle.kind >= 1) {  // the oldest cradles keep no serial
      EXPECT_EQ(cradle.loggerSerial, l.serialNumber);
    }
  }
}

// The unit window of an auto setup, as the tests see it.
struct UnitWindow final : doc::AutoSetupWindow {
  void Refresh() override { ++refreshes; }
  void ShowStatusText(const std::string& text) override { statusTexts.push_back(text); }
  void CloseStatusDialog() override { ++statusClosed; }
  std::optional<ui::SetupValues> EditSetup() override {
    ++edits;
    return edited;
  }
  void CloseWindow() override { closed = true; }
  std::optional<ui::SetupValues> edited;  // what the setup dialog gives back on "Edit"
  int edits = 0;
  int refreshes = 0;
  int statusClosed = 0;
  bool closed = false;
  std::vector<std::string> statusTexts;
};

TEST_F(LoggerSetupSimTest, AutoSetupGoesOnPastAUnitThatDoesNotAnswer) {
  Line("cradle:kind=4,logger=fw10");
  link::CTessadyn& link = *rig().link;
  const std::int64_t hour = 3600LL * 10'000'000;
  const std::int64_t second = 10'000'000;
  const analysis::DateTime start =
      analysis::DateTime::FromTicks(rig().clock.NowLocalTicks() / second * second + hour);
  const ui::SetupValues values = parts_->Accept(
      rig().prompt,
      [&](ui::SetupDialogModel& m) {
        m.SetInterval(90);
        m.SetStartTime(start);
        m.SetComment("Rack");
      },
      true, 3);
  ASSERT_TRUE(values.timerRun);
  UnitWindow window;
  doc::AutoSetup run(parts_->setup, link, nullptr, rig().prompt, values, 3, window);
  rig().observer->forward = [&](link::LinkMessage m, int a, int b) { run.OnLinkMessage(m, a, b); };
  const auto sendUnit = [&] {
    rig().port.writes.clear();
    run.Send();
    EXPECT_FALSE(run.buttonsEnabled());
    return rig().timers.RunUntil([&] { return run.buttonsEnabled(); }, 300'000);
  };
  // The timer start of the setup frame: year - 2000, month, day, hour, minute, second.
  const auto sentStart = [&] {
    for (auto w = rig().port.writes.rbegin(); w != rig().port.writes.rend(); ++w) {
      if (w->size() == 64 && (*w)[0] == 0xEB && (*w)[2] == 0x0F) {
        return analysis::DateTime::FromFields(2000 + (*w)[57], (*w)[58], (*w)[59], (*w)[60],
                                              (*w)[61], (*w)[62]);
      }
    }
    return analysis::DateTime();
  };

  ASSERT_TRUE(sendUnit());
  EXPECT_EQ(window.statusTexts.back(), "Unit 1: setup was successful");
  EXPECT_EQ(window.statusClosed, 1);
  EXPECT_EQ(Cradle().state().id, 1);
  EXPECT_EQ(sentStart(), start);
  EXPECT_EQ(run.unit(), 2);

  // Unit 2 is not in the cradle: nothing answers.
  Cradle().SetSilent(true);
  Logger().SetSilent(true);
  ASSERT_TRUE(sendUnit());
  EXPECT_EQ(window.statusTexts.back(), "Unit 2: setup was not completed");
  EXPECT_EQ(window.statusClosed, 1);
  EXPECT_EQ(run.notSetUp(), std::vector<int>{2});
  EXPECT_EQ(run.unit(), 3);  // the run goes on

  Cradle().SetSilent(false);
  Logger().SetSilent(false);
  Logger().state().serial = 10004712;  // another logger in the cradle
  run.SetComment("Rack 3");
  ASSERT_TRUE(sendUnit());
  EXPECT_EQ(window.statusTexts.back(), "Unit 3: setup was successful");
  EXPECT_EQ(Cradle().state().id, 3);
  EXPECT_EQ(Cradle().state().loggerSerial, 10004712u);
  EXPECT_EQ(link.loggerRecord().comment, "Rack 3");
  // 90 s over 3 units: each starts 30 s after the one before.
  EXPECT_EQ(sentStart().ticks - start.ticks, 60 * second);
  EXPECT_EQ(run.Report(), "Not set up: 2");
  EXPECT_FALSE(run.nextEnabled());
  EXPECT_TRUE(rig().prompt.shown().empty());

  // "Edit" looks for the docked unit again, opens the setup dialog, and the run goes on with
  // what it gives back; the arrows lead back to the unit that failed.
  ui::SetupValues edited = values;
  edited.interval = 120;
  edited.commentBox = "Shelf";
  window.edited = edited;
  run.Edit();
  EXPECT_FALSE(run.buttonsEnabled());
  ASSERT_TRUE(rig().timers.RunUntil([&] { return run.buttonsEnabled(); }, 300'000));
  EXPECT_EQ(window.edits, 1);
  EXPECT_EQ(run.values().interval, 120);
  EXPECT_EQ(run.comment(), "Shelf");
  run.Previous();
  ASSERT_EQ(run.unit(), 2);
  ASSERT_TRUE(sendUnit());
  EXPECT_EQ(window.statusTexts.back(), "Unit 2: setup was successful");
  EXPECT_EQ(Cradle().state().id, 2);
  EXPECT_EQ(link.loggerRecord().interval, 120);
  EXPECT_EQ(link.loggerRecord().comment, "Shelf");
  EXPECT_TRUE(run.notSetUp().empty());
  EXPECT_TRUE(rig().prompt.shown().empty());
}

}  // namespace
}  // namespace orv::integration
