/*
 * Debounces window moves with a repeating timer. Each move sets moved_ and starts the timer if it
 * is idle; the first tick without a move since the last one stops the timer, probes the geometry
 * and saves.
 */
#include "ui/WindowPlacementTracker.h"

#include <utility>

namespace orv::ui {

namespace timer_id = platform::timer_id;

WindowPlacementTracker::WindowPlacementTracker(platform::TimerHost& timers, Probe probe, Save save)
    : timers_(timers), probe_(std::move(probe)), save_(std::move(save)) {}

WindowPlacementTracker::~WindowPlacementTracker() {
  if (timerRunning_) timers_.Stop(timer_id::kWindowPlacement);
}

void WindowPlacementTracker::OnMovedOrResized() {
  moved_ = true;
  if (!timerRunning_) {
    // A failed start leaves timerRunning_ false, so the next move tries again.
    timerRunning_ = timers_.Start(timer_id::kWindowPlacement, kTickMs, *this);
  }
}

void WindowPlacementTracker::OnTimer(int id) {
  if (id != timer_id::kWindowPlacement) return;
  if (moved_) {
    // Still moving: wait for a tick without a move.
    moved_ = false;
    return;
  }
  timers_.Stop(timer_id::kWindowPlacement);
  timerRunning_ = false;
  const WindowGeometry g = probe_();
  // The timer is already stopped, so a later move starts a new wait.
  if (g.width <= kMinWidth || g.height <= kMinHeight) return;
  WindowPlacement p;
  if (g.maximised) {
    // A maximised window saves no rectangle, so the stored normal one stays.
    p.state = WindowPlacement::kMaximised;
  } else {
    p.state = WindowPlacement::kNormal;
    p.hasRect = true;
    p.rect = g.rect;
  }
  save_(p);
}

}  // namespace orv::ui
