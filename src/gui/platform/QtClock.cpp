#include "gui/platform/QtClock.h"

#include <QDateTime>

namespace orv::gui {

QtClock::QtClock() { elapsed_.start(); }

std::int64_t QtClock::TicksFromLocalMsecs(std::int64_t localMsecsSince1970) {
  return (localMsecsSince1970 + kEpochOffsetSeconds * 1000) * 10000;
}

std::int64_t QtClock::NowLocalTicks() const {
  const QDateTime now = QDateTime::currentDateTime();
  // The wall clock as the user reads it: UTC plus the current offset.
  const std::int64_t local =
      now.toMSecsSinceEpoch() + static_cast<std::int64_t>(now.offsetFromUtc()) * 1000;
  return TicksFromLocalMsecs(local);
}

std::int64_t QtClock::ElapsedMs() const { return elapsed_.elapsed(); }

}  // namespace orv::gui
