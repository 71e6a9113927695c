#pragma once

#include <QElapsedTimer>
#include <cstdint>

#include "platform/Clock.h"

namespace orv::gui {

// Local wall time on the 1601 tick scale, and a monotonic millisecond count.
class QtClock final : public platform::Clock {
 public:
  // Seconds from 1601-01-01 to 1970-01-01.
  static constexpr std::int64_t kEpochOffsetSeconds = 11644473600LL;

  QtClock();
  [[nodiscard]] std::int64_t NowLocalTicks() const override;
  [[nodiscard]] std::int64_t ElapsedMs() const override;

  // Milliseconds since 1970 in local time -> 100-ns ticks since 1601.
  [[nodiscard]] static std::int64_t TicksFromLocalMsecs(std::int64_t localMsecsSince1970);

 private:
  QElapsedTimer elapsed_;
};

}  // namespace orv::gui
