#pragma once

#include <cstdint>
#include <map>

#include "platform/FakeClock.h"
#include "platform/TimerHost.h"

namespace orv::platform {

// Virtual-time timer host: AdvanceMs fires every due timer in time order (ties in
// the order the timers were started), moving the optional FakeClock along, so a
// long scan or a day of monitoring runs in milliseconds and deterministically.
class FakeTimerHost final : public TimerHost {
 public:
  explicit FakeTimerHost(FakeClock* clock = nullptr) : clock_(clock) {}

  bool Start(int id, int intervalMs, TimerClient& client) override;
  void Stop(int id) override;
  [[nodiscard]] bool IsRunning(int id) const override;

  // Runs virtual time forward by ms, firing timers as they fall due.
  void AdvanceMs(std::int64_t ms);
  // Advances in steps of stepMs until pred() holds or limitMs passed; returns pred().
  template <typename Pred>
  bool RunUntil(Pred pred, std::int64_t limitMs, std::int64_t stepMs = 10) {
    for (std::int64_t t = 0; t < limitMs && !pred(); t += stepMs) AdvanceMs(stepMs);
    return pred();
  }

  [[nodiscard]] std::int64_t NowMs() const { return nowMs_; }
  [[nodiscard]] int IntervalOf(int id) const;
  // Makes the next Start of this id fail, as a system out of timers would.
  void FailNextStart(int id) { failNext_[id] = true; }

 private:
  struct Timer {
    int intervalMs = 0;
    std::int64_t dueMs = 0;
    std::uint64_t order = 0;
    TimerClient* client = nullptr;
  };

  FakeClock* clock_;
  std::int64_t nowMs_ = 0;
  std::uint64_t nextOrder_ = 0;
  std::map<int, Timer> timers_;
  std::map<int, bool> failNext_;
};

}  // namespace orv::platform
