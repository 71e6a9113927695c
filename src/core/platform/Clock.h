#pragma once

#include <cstdint>

namespace orv::platform {

// Wall-clock and elapsed time. Wall time is local time as 100-ns ticks since
// 1601-01-01 00:00:00 (the DateTime scale); elapsed time is a monotonic count
// of milliseconds that never goes back.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual std::int64_t NowLocalTicks() const = 0;
  [[nodiscard]] virtual std::int64_t ElapsedMs() const = 0;
};

}  // namespace orv::platform
