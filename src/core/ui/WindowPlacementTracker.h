#pragma once

#include <functional>

#include "platform/TimerHost.h"

namespace orv::ui {

struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  [[nodiscard]] int Width() const { return right - left; }
  [[nodiscard]] int Height() const { return bottom - top; }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The main window as the tracker sees it when the quiet second is over.
struct WindowGeometry {
  WindowRect rect;  // the normal (restored) rectangle
  int width = 0;    // current outer size
  int height = 0;
  bool maximised = false;
};

// What is saved: state 1 with the rectangle for a normal window, state 3 alone
// (rectangle left as it was) for a maximised one.
struct WindowPlacement {
  static constexpr int kNormal = 1;
  static constexpr int kMaximised = 3;
  int state = kNormal;
  bool hasRect = false;
  WindowRect rect;
};

// Saves the main window's placement once the window has been quiet for a full
// tick of the placement timer after a move or resize, so dragging the window
// does not write the settings many times a second. Windows of 400 x 300 pixels
// or less are never saved.
class WindowPlacementTracker final : public platform::TimerClient {
 public:
  static constexpr int kTickMs = 1000;
  static constexpr int kMinWidth = 400;
  static constexpr int kMinHeight = 300;

  using Probe = std::function<WindowGeometry()>;
  using Save = std::function<void(const WindowPlacement&)>;

  WindowPlacementTracker(platform::TimerHost& timers, Probe probe, Save save);
  ~WindowPlacementTracker();
  WindowPlacementTracker(const WindowPlacementTracker&) = delete;
  WindowPlacementTracker& operator=(const WindowPlacementTracker&) = delete;

  // Every move or resize of the main window.
  void OnMovedOrResized();
  void OnTimer(int id) override;

  [[nodiscard]] bool timerRunning() const { return timerRunning_; }

 private:
  platform::TimerHost& timers_;
  Probe probe_;
  Save save_;
  bool moved_ = false;
  bool timerRunning_ = false;
};

}  // namespace orv::ui
