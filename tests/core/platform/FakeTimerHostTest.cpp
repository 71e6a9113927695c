/*
 * Drives FakeTimerHost by hand to check three things. Advancing time fires due timers in time
 * order and moves the FakeClock. A timer can stop itself from inside its own callback. A start
 * forced to fail leaves the timer off, and only that one start fails.
 */
#include "platform/FakeTimerHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace orv::platform {
namespace {

struct Recorder : TimerClient {
  FakeTimerHost* host = nullptr;
  std::vector<std::pair<std::int64_t, int>> fired;
  int stopAfterFirst = 0;  // timer id that stops itself when it fires
  void OnTimer(int id) override {
    // Recording the host's time at each firing lets the tests compare exact (ms, id) sequences.
    fired.emplace_back(host->NowMs(), id);
    if (id == stopAfterFirst) host->Stop(id);
  }
};

TEST(FakeTimerHost, FiresDueTimersInTimeOrderAndMovesTheClock) {
  FakeClock clock;
  FakeTimerHost host(&clock);
  Recorder r;
  r.host = &host;
  ASSERT_TRUE(host.Start(6000, 20, r));
  ASSERT_TRUE(host.Start(2003, 50, r));
  const auto start = clock.NowLocalTicks();
  host.AdvanceMs(100);
  // Period 20 fires every 20 ms and period 50 fires at 50 and 100. At 100 ms both are due, and
  // 6000 is expected before 2003.
  const std::vector<std::pair<std::int64_t, int>> want = {
      {20, 6000}, {40, 6000}, {50, 2003}, {60, 6000}, {80, 6000}, {100, 6000}, {100, 2003}};
  EXPECT_EQ(r.fired, want);
  // Local ticks run at 10000 per millisecond, so 100 ms moves them by 1000000.
  EXPECT_EQ(clock.NowLocalTicks() - start, 100 * 10000);
  EXPECT_EQ(clock.ElapsedMs(), 100);
}

TEST(FakeTimerHost, StopInsideCallbackAndFailedStart) {
  FakeTimerHost host;
  Recorder r;
  r.host = &host;
  r.stopAfterFirst = 4857;
  ASSERT_TRUE(host.Start(4857, 100, r));
  host.AdvanceMs(1000);
  EXPECT_EQ(r.fired.size(), 1u);
  EXPECT_FALSE(host.IsRunning(4857));

  // FailNextStart spoils one Start of that id only, so the retry right after succeeds.
  host.FailNextStart(6000);
  EXPECT_FALSE(host.Start(6000, 20, r));
  EXPECT_FALSE(host.IsRunning(6000));
  EXPECT_TRUE(host.Start(6000, 20, r));
}

}  // namespace
}  // namespace orv::platform
