// The command queue against the simulated devices, in virtual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SimRig.h"
#include "link/CommandQueue.h"

namespace orv::integration {
namespace {

using link::LinkMessage;
namespace ct = link::command_type;
namespace cp = link::command_progress;

class CommandQueueTest : public ::testing::Test {
 protected:
  void Connect(const std::string& devices) {
    rig_.AddLine("/dev/ttyUSB0", devices);
    rig_.Build();
    rig_.link->Start();
    ASSERT_TRUE(rig_.RunScan());
    ASSERT_TRUE(rig_.link->Connected());
    rig_.observer->messages.clear();
    rig_.port.writes.clear();
  }
  bool RunQueue(bool listMode) {
    rig_.link->queue().RunQueue(listMode);
    return rig_.timers.RunUntil([&] { return !rig_.link->queue().Running(); }, 120'000);
  }
  // The 103 notifications in order, as "first,second".
  [[nodiscard]] std::vector<std::string> Progress() const {
    std::vector<std::string> out;
    for (const auto& [message, first, second] : rig_.observer->messages) {
      if (message != static_cast<int>(LinkMessage::kCommandProgress) || first == cp::kTick)
        continue;
      out.push_back(std::to_string(first) + "," + std::to_string(second));
    }
    return out;
  }
  [[nodiscard]] int Bursts(std::size_t size) const {
    return static_cast<int>(std::count_if(rig_.port.writes.begin(), rig_.port.writes.end(),
                                          [&](const Bytes& w) { return w.size() == size; }));
  }
  static link::CommandRecord Of(int type) {
    link::CommandRecord r;
    r.type = type;
    return r;
  }

  SimRig rig_;
};

TEST_F(CommandQueueTest, AListGoesOnPastARefusedCommandAndEndsNotCompleted) {
  Connect("cradle:kind=4+logger:fw=10,ignore=73");
  auto& q = rig_.link->queue();
  link::CommandRecord comment = Of(ct::kComment);
  comment.comment = "ABC";
  link::CommandRecord timer = Of(ct::kTimerRun);
  timer.interval = 60;
  timer.startTime = analysis::DateTime::FromTicks(rig_.link->Now().ticks + 5 * 10'000'000LL);
  for (const auto& c : {Of(ct::kStop), comment, Of(ct::kFahrenheit), timer}) q.AddCommand(c);
  ASSERT_TRUE(RunQueue(true));

  EXPECT_EQ(Progress(),
            (std::vector<std::string>{"1,0", "6,0", "4,3", "4,7", "10,6", "4,8", "5,0", "3,0"}));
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
  EXPECT_EQ(rig_.observer->Count(LinkMessage::kCommandListDone, 0, 0), 1);
  EXPECT_EQ(rig_.link->StatusText(), "Completed...");
  EXPECT_TRUE(rig_.link->loggerRecord().celsius);
}

TEST_F(CommandQueueTest, AnsweredStatusRequestSkipsTheWakeUp) {
  Connect("cradle:kind=4,logger=fw10");
  auto& q = rig_.link->queue();
  q.QueueGetStatus();
  q.AddCommand(Of(ct::kWakeUp));
  q.AddCommand(Of(ct::kFahrenheit));
  ASSERT_TRUE(RunQueue(false));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"4,0", "4,6", "5,0", "3,0"}));
  EXPECT_EQ(Bursts(4000), 0);
  EXPECT_FALSE(q.failed());
}

TEST_F(CommandQueueTest, UnansweredStatusRequestBeforeAWakeUpDoesNotFailTheList) {
  Connect("cradle:kind=4");  // no logger in the cradle
  auto& q = rig_.link->queue();
  q.QueueGetStatus();
  q.QueueWakeUp();  // starts the queue
  ASSERT_TRUE(rig_.timers.RunUntil([&] { return !q.Running(); }, 60'000));
  EXPECT_EQ(Progress(), (std::vector<std::string>{"10,0", "5,0", "3,0"}));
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
  EXPECT_EQ(rig_.link->wirelessUnit().unitId, 7);
  EXPECT_FALSE(rig_.link->wirelessUnit().celsius);
  EXPECT_FALSE(rig_.link->wirelessUnit().transmissionsOn);
}

}  // namespace
}  // namespace orv::integration
