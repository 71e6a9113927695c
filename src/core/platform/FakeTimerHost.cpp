/*
 * Simulates timers in virtual time: Start records an interval and first due time, and AdvanceMs
 * fires the earliest due timer, ties going to the earlier start, until none falls within the
 * target.
 */
#include "platform/FakeTimerHost.h"

#include <algorithm>

namespace orv::platform {

bool FakeTimerHost::Start(int id, int intervalMs, TimerClient& client) {
  // A failure set by FailNextStart is used up by this one call.
  if (auto it = failNext_.find(id); it != failNext_.end() && it->second) {
    it->second = false;
    return false;
  }
  // Starting an id that runs replaces it: its due time and tie order restart.
  Timer& t = timers_[id];
  t.intervalMs = std::max(1, intervalMs);
  t.dueMs = nowMs_ + t.intervalMs;
  t.order = nextOrder_++;
  t.client = &client;
  return true;
}

void FakeTimerHost::Stop(int id) { timers_.erase(id); }

bool FakeTimerHost::IsRunning(int id) const { return timers_.count(id) != 0; }

int FakeTimerHost::IntervalOf(int id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.intervalMs;
}

void FakeTimerHost::AdvanceMs(std::int64_t ms) {
  const std::int64_t target = nowMs_ + ms;
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.dueMs > target) continue;
      if (next == timers_.end() || it->second.dueMs < next->second.dueMs ||
          (it->second.dueMs == next->second.dueMs && it->second.order < next->second.order)) {
        next = it;
      }
    }
    if (next == timers_.end()) break;
    const int id = next->first;
    if (clock_ != nullptr) clock_->AdvanceMs(next->second.dueMs - nowMs_);
    nowMs_ = next->second.dueMs;
    // Rescheduled before the callback, and only the copied id is used after it, so the callback
    // may stop or restart this timer.
    next->second.dueMs += next->second.intervalMs;
    next->second.client->OnTimer(id);  // may start or stop any timer, this one included
  }
  if (clock_ != nullptr) clock_->AdvanceMs(target - nowMs_);
  nowMs_ = target;
}

}  // namespace orv::platform
