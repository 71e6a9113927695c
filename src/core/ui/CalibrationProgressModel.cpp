/*
 * Drives the progress window from the logger's notification codes and from timer ticks, pushing
 * the whole state to the view after each change. A start code opens the state, resets the step
 * counter and starts the timer with this object as client; each tick shows the next step until the
 * finish code stops the timer or the step count runs past its limit and failure is reported.
 */
#include "ui/CalibrationProgressModel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace orv::ui {
namespace {

namespace timer_id = platform::timer_id;

// Strips spaces, tabs, CR and LF at both ends; an all-blank or empty text gives an empty string.
std::string TrimBlanks(const std::string& text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

CalibrationProgressModel::CalibrationProgressModel(platform::TimerHost& timers,
                                                   platform::Prompt& prompt,
                                                   std::function<void()> cancelFetch)
    : timers_(timers), prompt_(prompt), cancelFetch_(std::move(cancelFetch)) {}

// Stops a running timer so no tick reaches this object after it is gone.
CalibrationProgressModel::~CalibrationProgressModel() { StopTimer(); }

void CalibrationProgressModel::SetView(CalibrationProgressView* view) {
  view_ = view;
  Refresh();
}

void CalibrationProgressModel::OnProgress(int first, int second, const std::string& loggerComment) {
  switch (first) {
    case kStart:
      // A start while the window is open is ignored, so a repeated notification does not restart
      // the count.
      if (state_.open) return;
      state_ = CalibrationProgressState{};
      state_.open = true;
      state_.comment = TrimBlanks(loggerComment);
      // At least 1, so ShowStep never divides by zero: n = 0 becomes 1.
      total_ = std::max(second, 1);
      counter_ = 0;
      // Start's result is kept; if the timer did not start, ticks and StopTimer do nothing.
      timerRunning_ = timers_.Start(timer_id::kProgress, kTickMs, *this);
      Refresh();
      break;
    case kFinish:
      // The finish step is shown before the timer stops; the window stays open until the end code.
      ShowStep(second);
      StopTimer();
      break;
    case kEnd:
      if (!state_.open) return;
      state_.open = false;
      Refresh();
      break;
    default:
      break;
  }
}

void CalibrationProgressModel::PressCancel() {
  if (!state_.open) return;
  if (cancelFetch_) cancelFetch_();
  // The timer goes on: a logger that never answers still ends in "Calibration failed".
  state_.open = false;
  Refresh();
}

void CalibrationProgressModel::OnTimer(int id) {
  if (id != timer_id::kProgress || !timerRunning_) return;
  // Shows the step and then counts on: ticks show 0 to 101, and the tick showing 101 (over 15 s at
  // 150 ms) stops the timer and reports failure.
  const int shown = counter_;
  ShowStep(shown);
  ++counter_;
  if (shown <= kLastCounter) return;
  StopTimer();
  if (state_.open) {
    state_.open = false;
    Refresh();
  }
  (void)prompt_.ShowMessage(kFailed, platform::MessageType::kOk);
}

void CalibrationProgressModel::ShowStep(int step) {
  if (!state_.open) return;
  // Widened so step * 100 cannot overflow int; step 3 of 20 gives 15 and the text "15%".
  const long long percent = static_cast<long long>(step) * 100 / total_;
  char text[32];
  std::snprintf(text, sizeof text, "%lld%s", percent, "%");
  state_.percentText = text;
  // The text may run past 100 % while the logger is late; the bar stops at its end.
  state_.barValue = static_cast<int>(std::clamp<long long>(percent, 0, 100));
  Refresh();
}

void CalibrationProgressModel::Refresh() {
  if (view_ != nullptr) view_->Refresh(state_);
}

void CalibrationProgressModel::StopTimer() {
  if (!timerRunning_) return;
  timers_.Stop(timer_id::kProgress);
  timerRunning_ = false;
}

}  // namespace orv::ui
