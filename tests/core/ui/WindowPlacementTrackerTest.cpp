/*
 * WindowPlacementTracker saves the window placement after moves stop. Each OnMovedOrResized starts
 * a 1000 ms timer on the fake timer host if the timer isn't already running. A tick that has seen
 * moves since the previous tick waits, and the first quiet tick reads the geometry, passes it to
 * the save callback and stops the timer. Windows no larger than 400 wide or 300 high are not
 * saved, and a timer that fails to start is tried again on the next move.
 */
#include "ui/WindowPlacementTracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/FakeTimerHost.h"

namespace orv::ui {
namespace {

namespace timer_id = platform::timer_id;

// The geometry lambda reads the window member on every call, so a test changes f.window before the
// ticks. Each save is stored with the fake clock's time.
struct Fixture {
  platform::FakeTimerHost timers;
  // The fields are a rect, two sizes and a maximised flag.
  WindowGeometry window{{100, 100, 900, 700}, 800, 600, false};
  std::vector<std::pair<std::int64_t, WindowPlacement>> saved;
  WindowPlacementTracker tracker{
      timers, [this] { return window; },
      [this](const WindowPlacement& p) { saved.emplace_back(timers.NowMs(), p); }};
};

TEST(WindowPlacementTracker, SavesOnceOneQuietSecondAfterTheLastMove) {
  Fixture f;
  f.tracker.OnMovedOrResized();
  EXPECT_TRUE(f.timers.IsRunning(timer_id::kWindowPlacement));
  EXPECT_EQ(f.timers.IntervalOf(timer_id::kWindowPlacement), 1000);
  f.timers.AdvanceMs(300);
  f.tracker.OnMovedOrResized();
  f.timers.AdvanceMs(400);
  f.window.rect = {120, 130, 920, 730};
  f.tracker.OnMovedOrResized();  // last move at 700 ms
  f.timers.AdvanceMs(5000);
  // Tick at 1000 ms sees the moves and waits; the tick at 2000 ms is quiet.
  ASSERT_EQ(f.saved.size(), 1u);
  // The moves at 0, 300 and 700 ms all fall before the 1000 ms tick, so only the quiet tick at
  // 2000 ms saves.
  EXPECT_EQ(f.saved[0].first, 2000);
  EXPECT_EQ(f.saved[0].second.state, WindowPlacement::kNormal);
  ASSERT_TRUE(f.saved[0].second.hasRect);
  EXPECT_EQ(f.saved[0].second.rect, (WindowRect{120, 130, 920, 730}));
  EXPECT_FALSE(f.timers.IsRunning(timer_id::kWindowPlacement));
  EXPECT_FALSE(f.tracker.timerRunning());

  // A later move starts the cycle again.
  f.tracker.OnMovedOrResized();
  f.timers.AdvanceMs(2000);
  EXPECT_EQ(f.saved.size(), 2u);
}

TEST(WindowPlacementTracker, MaximisedSavesTheStateOnly) {
  Fixture f;
  // A maximised window saves its state without a rect.
  f.window = {{10, 10, 810, 610}, 1280, 900, true};
  f.tracker.OnMovedOrResized();
  f.timers.AdvanceMs(2000);
  ASSERT_EQ(f.saved.size(), 1u);
  EXPECT_EQ(f.saved[0].second.state, WindowPlacement::kMaximised);
  EXPECT_FALSE(f.saved[0].second.hasRect);
}

TEST(WindowPlacementTracker, SmallWindowsAreNeverSaved) {
  // Each size has a width of at most 400 or a height of at most 300. None of them is saved, and
  // the timer still stops.
  const std::pair<int, int> sizes[] = {{400, 600}, {800, 300}, {400, 300}, {200, 100}};
  for (const auto& [w, h] : sizes) {
    Fixture f;
    f.window = {{0, 0, w, h}, w, h, false};
    f.tracker.OnMovedOrResized();
    f.timers.AdvanceMs(3000);
    EXPECT_TRUE(f.saved.empty()) << w << "x" << h;
    EXPECT_FALSE(f.timers.IsRunning(timer_id::kWindowPlacement));
  }
  Fixture f;
  // 401 × 301, just past both limits, is saved.
  f.window = {{0, 0, 401, 301}, 401, 301, false};
  f.tracker.OnMovedOrResized();
  f.timers.AdvanceMs(3000);
  EXPECT_EQ(f.saved.size(), 1u);
}

TEST(WindowPlacementTracker, TimerThatCannotStartIsRetriedOnTheNextMove) {
  Fixture f;
  // Only the first start fails, so the second move starts the timer and the save follows.
  f.timers.FailNextStart(timer_id::kWindowPlacement);
  f.tracker.OnMovedOrResized();
  EXPECT_FALSE(f.tracker.timerRunning());
  f.tracker.OnMovedOrResized();
  EXPECT_TRUE(f.tracker.timerRunning());
  f.timers.AdvanceMs(2000);
  EXPECT_EQ(f.saved.size(), 1u);
}

}  // namespace
}  // namespace orv::ui
