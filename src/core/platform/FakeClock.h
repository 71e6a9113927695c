#pragma once

#include <cstdint>

#include "platform/Clock.h"

namespace orv::platform {

// A clock that moves only when told to. Used by tests and the in-memory simulator.
class FakeClock final : public Clock {
 public:
  // 2007-04-23 00:00:00 as ticks since 1601, a weekday in the device era.
  static constexpr std::int64_t kDefaultStartTicks = 128217600000000000LL;

  explicit FakeClock(std::int64_t startTicks = kDefaultStartTicks) : ticks_(startTicks) {}

  [[nodiscard]] std::int64_t NowLocalTicks() const override { return ticks_; }
  [[nodiscard]] std::int64_t ElapsedMs() const override { return elapsedMs_; }

  void AdvanceMs(std::int64_t ms) {
    elapsedMs_ += ms;
    ticks_ += ms * 10000;
  }
  void SetLocalTicks(std::int64_t ticks) { ticks_ = ticks; }

 private:
  std::int64_t ticks_;
  std::int64_t elapsedMs_ = 0;
};

}  // namespace orv::platform
