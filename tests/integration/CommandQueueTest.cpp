// The command queue against the simulated devices, in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SimRig.h"
#include "link/AnswerChecks.h"
#include "link/CommandQueue.h"
#include "link/SensorDefinitionBlock.h"
#include "sensors/SensorCatalogue.h"
#include "sim/LoggerDevice.h"

namespace orv::integration {
namespace {

using link::LinkMessage;
namespace ct = link::command_type;
namespace cp = link::command_progress;

// Fixture holding one SimRig per test. Its helpers connect a line, run the queue in virtual time,
// and read back what the observer and the simulated port recorded.
class CommandQueueTest : public ::testing::Test {
 protected:
  // The ASSERTs here end only this helper, not the calling test. Observer messages and port writes
  // are cleared after the scan, so Progress and Bursts see only what the test's own commands
  // produce.
  void Connect(const std::string& devices) {
    rig_.AddLine("/dev/ttyUSB0", devices);
    rig_.Build();
    rig_.link->Start();
    ASSERT_TRUE(rig_.RunScan());
    ASSERT_TRUE(rig_.link->Connected());
    rig_.observer->messages.clear();
    rig_.port.writes.clear();
  }
  // Starts the queue, then drives the virtual timers until Running turns false or 120'000 ms of
  // virtual time pass. Callers assert the result RunUntil reports.
  bool RunQueue(bool listMode) {
    rig_.link->queue().RunQueue(listMode);
    return rig_.timers.RunUntil([&] { return !rig_.link->queue().Running(); }, 120'000);
  }
  // The 103 notifications in order, as "first,second".
  [[nodiscard]] std::vector<std::string> Progress() const {
    std::vector<std::string> out;
    // Each observer entry is a (message, first, second) triple. Tick notifications are skipped, so
    // the list holds only the steps whose order the tests compare.
    for (const auto& [message, first, second] : rig_.observer->messages) {
      if (message != static_cast<int>(LinkMessage::kCommandProgress) || first == cp::kTick)
        continue;
      out.push_back(std::to_string(first) + "," + std::to_string(second));
    }
    return out;
  }
  // Counts port writes of exactly `size` bytes. The tests pass 4000 to tell whether a write of
  // that length went out.
  [[nodiscard]] int Bursts(std::size_t size) const {
    return static_cast<int>(std::count_if(rig_.port.writes.begin(), rig_.port.writes.end(),
                                          [&](const Bytes& w) { return w.size() == size; }));
  }
  // A CommandRecord with only its type set; every other field keeps its default.
  static link::CommandRecord Of(int type) {
    link::CommandRecord r;
    r.type = type;
    return r;
  }

  SimRig rig_;
};

TEST_F(CommandQueueTest, AListGoesOnPastARefusedCommandAndEndsNotCompleted) {
  // The ignore option makes the simulated logger leave one command of the list unanswered, which
  // is the refused command the later write count looks for.
  Connect("cradle:kind=4+logger:fw=10,ignore=73");
  auto& q = rig_.link->queue();
  link::CommandRecord comment = Of(ct::kComment);
  comment.comment = "ABC";
  link::CommandRecord timer = Of(ct::kTimerRun);
  timer.interval = 60;
  timer.startTime = analysis::DateTime::FromTicks(rig_.link->Now().ticks + 5 * 10'000'000LL);
  // The list is added in this order, so the refused command sits between commands the logger
  // accepts. The comment and run-mode checks below show the list carried on past it to the end.
  for (const auto& c : {Of(ct::kStop), comment, Of(ct::kFahrenheit), timer}) q.AddCommand(c);
  ASSERT_TRUE(RunQueue(true));

  EXPECT_EQ(Progress(),
            (std::vector<std::string>{"1,0", "6,0", "4,3", "4,7", "10,6", "4,8", "5,0", "3,0"}));
  // Because one command failed, no kCommandListDone is posted; the status text and failed() report
  // the outcome instead.
  EXPECT_EQ(rig_.observer->Count(LinkMessage::kCommandListDone, 0, 0), 0);
  EXPECT_EQ(rig_.link->StatusText(), "Not completed...");
  EXPECT_TRUE(q.failed());
  // The refused command was sent on each of its six ticks.
  EXPECT_EQ(
      std::count(rig_.port.writes.begin(), rig_.port.writes.end(), orv::test::Hex("EB 92 73 F0")),
      6);
  EXPECT_EQ(rig_.link->loggerRecord().comment, "ABC");
  EXPECT_EQ(rig_.link->loggerRecord().runMode, link::run_mode::kTimer);

  // "Resend" runs the same list again.
  rig_.observer->messages.clear();
  // Messages were cleared just before, so Progress().front() is the first step of the rerun rather
  // than of the earlier run.
  q.Resend();
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 120'000));
  EXPECT_EQ(Progress().front(), "1,0");
  EXPECT_EQ(rig_.link->StatusText(), "Not completed...");
}

TEST_F(CommandQueueTest, ACompletedListIsReportedWith222) {
  Connect("cradle:kind=4,logger=fw10");
  auto& q = rig_.link->queue();
  q.AddCommand(Of(ct::kFahrenheit));
  q.AddCommand(Of(ct::kCelsius));
  ASSERT_TRUE(RunQueue(true));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"1,0", "6,0", "4,6", "4,5", "5,0", "3,0"}));
  // Both commands were answered, so exactly one kCommandListDone is posted. Celsius, sent last,
  // decides the unit the logger record ends with.
  EXPECT_EQ(rig_.observer->Count(LinkMessage::kCommandListDone, 0, 0), 1);
  EXPECT_EQ(rig_.link->StatusText(), "Completed...");
  EXPECT_TRUE(rig_.link->loggerRecord().celsius);
}

TEST_F(CommandQueueTest, AnsweredStatusRequestSkipsTheWakeUp) {
  Connect("cradle:kind=4,logger=fw10");
  auto& q = rig_.link->queue();
  // The status request is queued ahead of the wake-up, and the queue runs with listMode false.
  q.QueueGetStatus();
  q.AddCommand(Of(ct::kWakeUp));
  q.AddCommand(Of(ct::kFahrenheit));
  ASSERT_TRUE(RunQueue(false));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"4,0", "4,6", "5,0", "3,0"}));
  // No 4000-byte write went out, because the answered status request let the wake-up be skipped.
  EXPECT_EQ(Bursts(4000), 0);
  EXPECT_FALSE(q.failed());
}

TEST_F(CommandQueueTest, UnansweredStatusRequestBeforeAWakeUpDoesNotFailTheList) {
  Connect("cradle:kind=4");  // no logger in the cradle
  auto& q = rig_.link->queue();
  q.QueueGetStatus();
  // QueueWakeUp starts the queue itself, so this test does not call RunQueue.
  q.QueueWakeUp();  // starts the queue
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 60'000));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"10,0", "5,0", "3,0"}));
  // With no logger to answer the status request, the wake-up is sent as its single 4000-byte
  // write, and failed() still stays false.
  EXPECT_EQ(Bursts(4000), 1);
  EXPECT_FALSE(q.failed());
  EXPECT_EQ(rig_.link->StatusText(), "Completed...");
}

TEST_F(CommandQueueTest, CancelFetchFromFirmwareSixSendsNothingAndTakesTheNextStatus) {
  Connect("cradle:kind=2+logger:fw=6");
  auto& q = rig_.link->queue();
  q.QueueCancelFetch();
  rig_.timers.AdvanceMs(1'000);
  EXPECT_TRUE(q.Running());
  // After a second of virtual time the queue is still running and has written nothing: it is
  // waiting for a status.
  EXPECT_TRUE(rig_.port.writes.empty());
  (void)rig_.link->SendToTessadyn(link::FrameBuilder::LoggerStatusRequest());
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 10'000));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"4,15", "5,0", "3,0"}));
}

TEST_F(CommandQueueTest, WirelessSetupIsConfirmedByTheUnitsReply) {
  Connect("repeater:id=2,version=2.3");
  auto& q = rig_.link->queue();
  q.QueueWirelessSetup(7, false, true, false);
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 10'000));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"4,31", "5,0", "3,0"}));
  // These values are read back from the link's wirelessUnit after the unit's reply, not from the
  // arguments passed to QueueWirelessSetup.
  EXPECT_EQ(rig_.link->wirelessUnit().unitId, 7);
  EXPECT_FALSE(rig_.link->wirelessUnit().celsius);
  EXPECT_FALSE(rig_.link->wirelessUnit().transmissionsOn);
}

TEST_F(CommandQueueTest, LongSetupFrameReportsEverythingItCarries) {
  Connect("cradle:kind=4,logger=fw10");
  link::CommandRecord setup = Of(ct::kSetup);
  setup.sensorByte = 0x0B;  // temperature and an external probe: bits 0 and 3
  setup.interval = 120;
  setup.comment = "Set up";
  // The limits are copied from the logger record's current raw alarm limits, so the setup frame
  // carries the values the logger already holds.
  setup.limits = rig_.link->loggerRecord().alarmLimitsRaw;
  setup.setupFlags = link::setup_flag::kStopped;
  rig_.link->queue().AddCommand(setup);
  ASSERT_TRUE(RunQueue(true));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"1,0", "4,2", "4,29", "4,12", "4,7", "4,5", "4,1",
                                                  "5,0", "3,0"}));
  EXPECT_EQ(rig_.link->loggerRecord().interval, 120);
  EXPECT_EQ(rig_.link->loggerRecord().comment, "Set up");
  EXPECT_EQ(rig_.link->loggerRecord().runMode, link::run_mode::kStopped);
}

TEST_F(CommandQueueTest, ExternalSensorSetupIsCheckedWhereTheLoggerCanEchoIt) {
  const auto catalogue = sensors::BuildSensorCatalogue(10);
  // Catalogue entry 9. The accepted run checks it comes back named pH with external type 9.
  const auto ph = link::SensorDefinitionBlock::FromCatalogue(catalogue[9]);
  // Each pass builds a fresh rig. In the refused pass the logger ignores one command: the logger's
  // step then reports kFailed, while the cradle's step is still done.
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    SimRig rig;
    rig.AddLine("/dev/ttyUSB0",
                refused ? "cradle:kind=4+logger:fw=10,ignore=A1" : "cradle:kind=4+logger:fw=10");
    rig.Build();
    rig.link->Start();
    ASSERT_TRUE(rig.RunScan());
    rig.observer->messages.clear();
    auto& q = rig.link->queue();
    q.QueueExternalSensorSetup(ph, true);  // the cradle takes it too
    ASSERT_TRUE(rig.timers.RunUntil([&] { return !q.Running(); }, 60'000));
    EXPECT_EQ(rig.observer->Count(LinkMessage::kCommandProgress, refused ? cp::kFailed : cp::kDone,
                                  ct::kExternalSensorSetup),
              1);
    EXPECT_EQ(rig.observer->Count(LinkMessage::kCommandProgress, cp::kDone,
                                  ct::kCradleExternalSensorSetup),
              1);
    // Only the accepted pass has a logger record worth checking.
    if (!refused) {
      // Its battery byte overlays the definition, and the sensor is still known for what it is.
      EXPECT_EQ(rig.link->loggerRecord().definition.name, "pH");
      EXPECT_EQ(rig.link->loggerRecord().channels.externalType, 9);
    }
  }
}

TEST_F(CommandQueueTest, HumidityCommandsReportTheirProgressAndMessages) {
  Connect("cradle:kind=1+logger:fw=5");
  auto& q = rig_.link->queue();
  q.QueueRhCalibration({10, 20, 30, 40}, true);
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 30'000));
  // Calibration steps arrive as kCalibrationProgress messages, separate from the command progress
  // that Progress() collects.
  const auto calibration = static_cast<int>(LinkMessage::kCalibrationProgress);
  std::vector<std::string> progress;
  for (const auto& [message, first, second] : rig_.observer->messages) {
    if (message == calibration)
      progress.push_back(std::to_string(first) + "," + std::to_string(second));
  }
  EXPECT_EQ(progress, (std::vector<std::string>{"257,100", "258,100", "256,0"}));
  // Runs on the same rig once the calibration has finished. The prompt then holds both messages,
  // calibration first.
  q.QueueRhDefaults();
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 30'000));
  std::vector<std::string> shown;
  for (const auto& m : rig_.prompt.shown()) shown.push_back(m.text);
  EXPECT_EQ(shown,
            (std::vector<std::string>{link::kRhCalibratedText, link::kRhReturnedToDefaultText}));
}

TEST_F(CommandQueueTest, RefusedHumidityDefaultsAskToSendAgain) {
  Connect("cradle:kind=2+logger:fw=7,ignore=34");
  // A logger calibrated away from the factory pair, which then ignores the defaults.
  auto& logger = dynamic_cast<sim::LoggerDevice&>(rig_.simPort.Line("/dev/ttyUSB0")->device(1));
  logger.state().rhA = 300;
  logger.state().rhB = 400000;
  auto& q = rig_.link->queue();
  q.QueueRhDefaults();
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 30'000));
  ASSERT_FALSE(rig_.prompt.shown().empty());
  // The refused defaults end with kRhDefaultsRefusedText as the last prompt, and the link reports
  // the list as not completed.
  EXPECT_EQ(rig_.prompt.shown().back().text, link::CommandQueue::kRhDefaultsRefusedText);
  EXPECT_EQ(rig_.link->StatusText(), "Not completed...");
}

}  // namespace
}  // namespace orv::integration
