/*
 * Drives a CalibrationProgressModel with a fake timer host and a scripted prompt, and records
 * every state the model pushes to its view. OnProgress with code 257 opens the window and starts a
 * 150 ms progress timer. Code 258 answers the calibration and stops the timer, and 256 closes the
 * window. Each tick shows a counter as a percentage of the total. Without an answer, the 102nd
 * tick closes the window and shows one "Calibration failed" prompt. Cancel closes only the window,
 * and the timer keeps running until an answer or the failure.
 */
#include "ui/CalibrationProgressModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/FakeTimerHost.h"
#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

namespace timer_id = platform::timer_id;

// Keeps every state passed to Refresh, so tests can read the latest one and count refreshes.
struct RecordingView final : CalibrationProgressView {
  void Refresh(const CalibrationProgressState& state) override { seen.push_back(state); }
  std::vector<CalibrationProgressState> seen;
};

// The timer host, prompt and view are declared before the model, so they exist when the model is
// built from them; the cancel callback only counts calls.
struct Fixture {
  platform::FakeTimerHost timers;
  platform::ScriptedPrompt prompt;
  RecordingView view;
  int cancels = 0;
  CalibrationProgressModel model{timers, prompt, [this] { ++cancels; }};

  // The view is attached in the constructor, so the very first OnProgress already reaches the
  // recorder.
  Fixture() { model.SetView(&view); }
  [[nodiscard]] const CalibrationProgressState& last() const { return view.seen.back(); }
  // A timed-out calibration shows only as a prompt, so failures are counted as prompts shown.
  [[nodiscard]] std::size_t failures() const { return prompt.shown().size(); }
};

TEST(CalibrationProgressModel, UnansweredCalibrationFailsOnTheHundredAndSecondTick) {
  Fixture f;
  // The blanks and tab around the comment are trimmed, and the bar is 0 before any tick.
  f.model.OnProgress(257, 100, "  Fridge 3 \t ");
  EXPECT_TRUE(f.last().open);
  EXPECT_EQ(f.last().comment, "Fridge 3");
  EXPECT_EQ(f.last().barValue, 0);
  EXPECT_TRUE(f.timers.IsRunning(timer_id::kProgress));
  EXPECT_EQ(f.timers.IntervalOf(timer_id::kProgress), 150);

  // The first tick shows the counter 0 ("0%") and the second shows 1 ("1%") against a total of
  // 100.
  f.timers.AdvanceMs(150);
  EXPECT_EQ(f.last().percentText, "0%");
  f.timers.AdvanceMs(150);
  EXPECT_EQ(f.last().percentText, "1%");
  EXPECT_EQ(f.last().barValue, 1);

  // 15150 ms is tick 101, which shows counter 100, that is 100% of a total of 100.
  f.timers.AdvanceMs(15150 - 300);  // tick 101 shows the counter 100
  EXPECT_EQ(f.last().percentText, "100%");
  EXPECT_EQ(f.last().barValue, 100);
  // One millisecond before the 102nd tick, the window is still open and no failure has been shown.
  f.timers.AdvanceMs(149);
  EXPECT_TRUE(f.last().open);
  EXPECT_EQ(f.failures(), 0u);

  f.timers.AdvanceMs(1);  // 15.3 s: tick 102 shows the counter 101
  EXPECT_FALSE(f.last().open);
  EXPECT_FALSE(f.timers.IsRunning(timer_id::kProgress));
  EXPECT_FALSE(f.model.timerRunning());
  ASSERT_EQ(f.failures(), 1u);
  EXPECT_EQ(f.prompt.shown()[0].text, "Calibration failed");
  EXPECT_EQ(f.prompt.shown()[0].type, platform::MessageType::kOk);
  // The failure stopped the timer, so another minute adds no prompt.
  f.timers.AdvanceMs(60000);
  EXPECT_EQ(f.failures(), 1u);
}

TEST(CalibrationProgressModel, AnswerStopsTheTimerAndEndClosesTheWindow) {
  Fixture f;
  f.model.OnProgress(257, 100, "");
  f.timers.AdvanceMs(3000);  // 20 ticks
  // Twenty ticks show the counters 0 to 19, so the last reads 19%.
  EXPECT_EQ(f.last().percentText, "19%");
  // The answer fills the bar at once and stops the timeout, but the window stays open until code
  // 256.
  f.model.OnProgress(258, 100, "");
  EXPECT_EQ(f.last().percentText, "100%");
  EXPECT_EQ(f.last().barValue, 100);
  EXPECT_TRUE(f.last().open);
  EXPECT_FALSE(f.timers.IsRunning(timer_id::kProgress));
  f.timers.AdvanceMs(60000);
  EXPECT_EQ(f.failures(), 0u);
  // Code 256, whatever its total, closes the window.
  f.model.OnProgress(256, 0, "");
  EXPECT_FALSE(f.last().open);
  EXPECT_FALSE(f.model.state().open);
}

TEST(CalibrationProgressModel, PercentageIsTheCounterOverTheTotal) {
  struct Case {
    int total;
    int ticks;
    const char* text;
    int bar;
  };
  // A run of n ticks shows the counter n-1 as counter × 100 / total, truncated: for example 3 ×
  // 100 / 40 = 7. A total below 1 becomes 1, so counter 2 reads 200%. The bar is capped at 100.
  const Case cases[] = {
      {40, 4, "7%", 7},       // 3 x 100 / 40, truncated
      {200, 101, "50%", 50},  // the counter still ends the wait at 101
      {50, 52, "102%", 100},  // the text runs on past 100, the bar stops
      {0, 2, "100%", 100},    // a total below 1 counts as 1
      {-5, 3, "200%", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    Fixture f;
    f.model.OnProgress(257, c.total, "");
    f.timers.AdvanceMs(150LL * c.ticks);
    EXPECT_EQ(f.last().percentText, c.text);
    EXPECT_EQ(f.last().barValue, c.bar);
    EXPECT_EQ(f.failures(), 0u);
    // Whatever the total, the wait ends on the 102nd tick.
    f.timers.AdvanceMs(150LL * (101 - c.ticks));
    EXPECT_EQ(f.failures(), 0u);
    // The 102nd tick brings the failure whatever the total was.
    f.timers.AdvanceMs(150);
    EXPECT_EQ(f.failures(), 1u);
  }
  // On an answer, the answer's second argument is shown against the total from the start: 10 × 100
  // / 40 = 25%.
  Fixture f;
  f.model.OnProgress(257, 40, "");
  f.model.OnProgress(258, 10, "");
  EXPECT_EQ(f.last().percentText, "25%");
}

// A second 257 while the window is open is ignored entirely: there is no refresh, and the first
// comment and counter go on (tick 11 shows 10%).
TEST(CalibrationProgressModel, SecondStartWhileOpenChangesNothing) {
  Fixture f;
  f.model.OnProgress(257, 100, "first");
  f.timers.AdvanceMs(1500);  // shows 9%
  const std::size_t refreshes = f.view.seen.size();
  f.model.OnProgress(257, 50, "second");
  EXPECT_EQ(f.view.seen.size(), refreshes);
  f.timers.AdvanceMs(150);
  EXPECT_EQ(f.last().percentText, "10%");
  EXPECT_EQ(f.last().comment, "first");
}

// Cancel reaches the callback once and closes the window, but the timer keeps running. With no
// window, a second cancel is not forwarded and no refreshes happen, yet the failure still comes at
// 15.3 s.
TEST(CalibrationProgressModel, CancelClosesTheWindowButTheWaitGoesOn) {
  Fixture f;
  f.model.OnProgress(257, 100, "");
  f.timers.AdvanceMs(1500);
  f.model.PressCancel();
  EXPECT_EQ(f.cancels, 1);
  EXPECT_FALSE(f.last().open);
  EXPECT_TRUE(f.timers.IsRunning(timer_id::kProgress));
  f.model.PressCancel();  // the window is gone: nothing more is sent
  EXPECT_EQ(f.cancels, 1);
  const std::size_t refreshes = f.view.seen.size();
  f.timers.AdvanceMs(15300 - 1500 - 1);
  EXPECT_EQ(f.view.seen.size(), refreshes);
  EXPECT_EQ(f.failures(), 0u);
  f.timers.AdvanceMs(1);
  EXPECT_EQ(f.failures(), 1u);
  EXPECT_FALSE(f.timers.IsRunning(timer_id::kProgress));
}

// An answer after cancel stops the timer, so no failure appears, and the window stays closed. A
// new 257 reopens it with an empty percent text and restarts the counter at 0.
TEST(CalibrationProgressModel, AnswerAfterCancelPreventsTheFailureAndANewStartBeginsAgain) {
  Fixture f;
  f.model.OnProgress(257, 100, "");
  f.timers.AdvanceMs(1500);
  f.model.PressCancel();
  f.model.OnProgress(258, 100, "");
  EXPECT_FALSE(f.last().open);
  EXPECT_FALSE(f.timers.IsRunning(timer_id::kProgress));
  f.timers.AdvanceMs(60000);
  EXPECT_EQ(f.failures(), 0u);

  f.model.OnProgress(257, 100, "again");
  EXPECT_TRUE(f.last().open);
  EXPECT_EQ(f.last().percentText, "");
  f.timers.AdvanceMs(150);
  EXPECT_EQ(f.last().percentText, "0%");
}

}  // namespace
}  // namespace orv::ui
