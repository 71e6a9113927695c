#pragma once

#include <functional>
#include <string>

#include "platform/Prompt.h"
#include "platform/TimerHost.h"

namespace orv::ui {

// What the calibration progress window shows.
struct CalibrationProgressState {
  bool open = false;
  std::string comment;  // the logger's comment, without leading and trailing blanks
  int barValue = 0;     // 0 .. 100
  std::string percentText;
};

// The window the model drives: created or updated while the state is open, closed when
// it is not.
class CalibrationProgressView {
 public:
  virtual void Refresh(const CalibrationProgressState& state) = 0;

 protected:
  ~CalibrationProgressView() = default;
};

// The rules of the "Calibration progress" window, driven by the humidity calibration
// commands' notification 4891 (first value, second value):
//   (257, n)  calibration sent: the window opens with n steps to go and the progress
//             timer starts (an open window is left alone);
//   (258, n)  calibration answered: n steps shown, the timer stops;
//   (256, 0)  the window closes.
// Each 150 ms tick shows the next step; a logger that has not answered after 101 steps
// did not take the calibration.
class CalibrationProgressModel final : public platform::TimerClient {
 public:
  static constexpr const char* kCaption = "Calibration progress";
  static constexpr const char* kCalibrating = "Calibrating... Please wait";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kFailed = "Calibration failed";
  static constexpr int kEnd = 256;
  static constexpr int kStart = 257;
  static constexpr int kFinish = 258;
  static constexpr int kTickMs = 150;
  static constexpr int kLastCounter = 100;

  // cancelFetch queues the logger's Cancel Fetch command.
  CalibrationProgressModel(platform::TimerHost& timers, platform::Prompt& prompt,
                           std::function<void()> cancelFetch);
  ~CalibrationProgressModel();
  CalibrationProgressModel(const CalibrationProgressModel&) = delete;
  CalibrationProgressModel& operator=(const CalibrationProgressModel&) = delete;

  // The view is refreshed on every change from here on (nullptr: none).
  void SetView(CalibrationProgressView* view);

  void OnProgress(int first, int second, const std::string& loggerComment);
  // "Cancel", the frame or Escape: the logger is asked to stop and the window closes.
  void PressCancel();
  void OnTimer(int id) override;

  [[nodiscard]] const CalibrationProgressState& state() const { return state_; }
  [[nodiscard]] bool timerRunning() const { return timerRunning_; }

 private:
  void ShowStep(int step);
  void Refresh();
  void StopTimer();

  platform::TimerHost& timers_;
  platform::Prompt& prompt_;
  std::function<void()> cancelFetch_;
  CalibrationProgressView* view_ = nullptr;
  CalibrationProgressState state_;
  int total_ = 1;
  int counter_ = 0;
  bool timerRunning_ = false;
};

}  // namespace orv::ui
