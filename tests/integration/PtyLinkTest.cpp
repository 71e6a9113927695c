// The link on a real pseudo-terminal through the Qt adapters, on the event loop.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>

#include "LinkObserver.h"
#include "gui/platform/QtClock.h"
#include "gui/platform/QtPortCatalog.h"
#include "gui/platform/QtSerialPort.h"
#include "gui/platform/QtTimerHost.h"
#include "link/CTessadyn.h"
#include "platform/ScriptedPrompt.h"
#include "sim/DeviceSpec.h"
#include "sim/PtySimulator.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

constexpr int kWaitMs = 20'000;  // generous: sanitizers and parallel test runs are slow

// A simulator at a stable link path, and the program's link on the real Qt adapters. The
// catalogue sees no system ports, so only the simulator is scanned.
class PtyLinkTest : public ::testing::Test {
 protected:
  void StartSim(const std::string& deviceList, const std::string& faults = {}) {
    sim_ = orv::test::StartPtySimulator(deviceList, dir_.File("ttyORV0"), faults);
    ASSERT_NE(sim_, nullptr);
    number_ = link_.AddPortPath(sim_->DevicePath());
    ASSERT_GT(number_, 0);
  }
  template <typename Pred>
  bool WaitFor(Pred pred) {
    return QTest::qWaitFor(pred, kWaitMs);
  }

  orv::test::TempDir dir_;
  std::unique_ptr<sim::PtySimulator> sim_;
  gui::QtTimerHost timers_;
  gui::QtClock clock_;
  gui::QtSerialPort port_;
  gui::QtPortCatalog catalog_{[] { return std::vector<platform::PortEntry>{}; }};
  platform::ScriptedPrompt prompt_;
  link::MemoryLinkSettings settings_;
  link::CTessadyn link_{link::LinkPorts{timers_, clock_, port_, catalog_, prompt_, settings_}};
  LinkObserver observer_{link_};
  int number_ = 0;
};

TEST_F(PtyLinkTest, FindsTheSimulatedReceiver) {
  StartSim("receiver:units=3");
  link_.Start();
  ASSERT_TRUE(WaitFor([&] { return observer_.Identified() > 0; })) << link_.StatusText();
  EXPECT_EQ(link_.StatusText(), "Receiver was detected ");
  EXPECT_TRUE(link_.Connected());
  EXPECT_EQ(link_.PathOf(link_.CurrentPort()), sim_->DevicePath());
  EXPECT_TRUE(settings_.LastPortFlag());
  EXPECT_EQ(settings_.PortNumber(), number_);
  const link::LinkCounters c = link_.Counters();
  EXPECT_GE(c.bytesReceived, 14u);
  EXPECT_GE(c.frames.repeaterReplies, 1u);
  EXPECT_EQ(c.frames.checksumFailures, 0u);
  EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(PtyLinkTest, FindsTheLoggerInItsCradle) {
  StartSim("cradle:kind=4,logger=fw10");
  link_.Start();
  ASSERT_TRUE(WaitFor([&] { return !observer_.messages.empty() && !link_.ScanRunning(); }));
  EXPECT_EQ(observer_.Count(link::LinkMessage::kScanFinished, 1, 0), 1) << link_.StatusText();
  EXPECT_EQ(link_.StatusText(), "Cradle with\nLab bench 21°C\nwas detected");
  EXPECT_TRUE(link_.LoggerDetected());
  EXPECT_TRUE(link_.CradleFound());
}

TEST_F(PtyLinkTest, FindsTheDeviceThroughDamagedAndLostBytes) {
  // Every check byte is wrong, so the receiver's answer to EB 01 is refused and it is told
  // by its fixed reply instead; every third frame loses a byte, which costs the unit frames
  // that follow the find, but not the connection.
  StartSim("receiver:units=1,interval=1", "checksum=every:1,drop=every:3");
  link_.Start();
  ASSERT_TRUE(WaitFor([&] { return observer_.Identified() > 0; })) << link_.StatusText();
  EXPECT_EQ(link_.StatusText(), "Receiver was detected ");
  EXPECT_TRUE(link_.ReceiverMode());
  EXPECT_GE(link_.Counters().frames.checksumFailures, 1u);
  EXPECT_EQ(link_.Counters().frames.repeaterReplies, 0u);
  ASSERT_TRUE(WaitFor([&] {
    const auto f = link_.Counters().frames;
    return f.bytesSkipped + f.framesCut > 0 && f.checksumFailures >= 2;
  }));
  EXPECT_TRUE(link_.Connected());
  EXPECT_EQ(observer_.Identified(), 1);
  EXPECT_FALSE(observer_.Saw("Connection lost"));
}

TEST_F(PtyLinkTest, ReconnectsAfterTheAdapterIsPulledAndPluggedBackIn) {
  StartSim("receiver:units=2");
  link_.Start();
  ASSERT_TRUE(WaitFor([&] { return observer_.Identified() == 1; })) << link_.StatusText();

  sim_->Unplug();
  ASSERT_TRUE(WaitFor([&] { return observer_.Saw("Connection lost"); })) << link_.StatusText();
  EXPECT_EQ(link_.StatusText(), "Connection lost: " + sim_->DevicePath() + "\nSearching again...");
  EXPECT_FALSE(link_.Connected());
  EXPECT_FALSE(port_.IsOpen());

  ASSERT_TRUE(sim_->Replug().ok());
  ASSERT_TRUE(WaitFor([&] { return observer_.Identified() == 2; })) << link_.StatusText();
  EXPECT_EQ(link_.StatusText(), "Receiver was detected ");
  EXPECT_TRUE(link_.Connected());
  EXPECT_EQ(link_.CurrentPort(), number_);
  EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(PtyLinkTest, KeepsLookingWhileTheAdapterStaysAway) {
  StartSim("repeater");
  link_.Start();
  ASSERT_TRUE(WaitFor([&] { return observer_.Identified() == 1; })) << link_.StatusText();
  sim_->Unplug();
  // The rescans find nothing and say so, and keep going until the device is back.
  ASSERT_TRUE(WaitFor([&] { return observer_.Count(link::LinkMessage::kScanFinished, 0, 0) >= 1; }))
      << link_.StatusText();
  EXPECT_EQ(link_.StatusText(), "Tessadyn was not found");
  ASSERT_TRUE(sim_->Replug().ok());
  ASSERT_TRUE(WaitFor([&] { return observer_.Identified() == 2; })) << link_.StatusText();
  EXPECT_EQ(link_.StatusText(), "Repeater was detected !");
}

}  // namespace
}  // namespace orv::integration
