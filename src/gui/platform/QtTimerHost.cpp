/*
 * Keeps one QTimer per id, created on the first Start and kept after Stop. Each timeout looks its
 * slot up again.
 */
#include "gui/platform/QtTimerHost.h"

#include <algorithm>

namespace orv::gui {

QtTimerHost::~QtTimerHost() {
  for (auto& [id, slot] : slots_) slot.timer->stop();
}

bool QtTimerHost::Start(int id, int intervalMs, platform::TimerClient& client) {
  Slot& slot = slots_[id];
  if (!slot.timer) {
    slot.timer = std::make_unique<QTimer>();
    slot.timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(slot.timer.get(), &QTimer::timeout, slot.timer.get(), [this, id] {
      auto it = slots_.find(id);
      // A timeout already queued when Stop ran finds no client or an inactive timer, and is
      // dropped.
      if (it != slots_.end() && it->second.client != nullptr && it->second.timer->isActive()) {
        it->second.client->OnTimer(id);
      }
    });
  }
  slot.client = &client;
  // Intervals below 1 ms are raised to 1.
  slot.timer->start(std::max(1, intervalMs));
  return slot.timer->isActive();
}

void QtTimerHost::Stop(int id) {
  auto it = slots_.find(id);
  if (it == slots_.end()) return;
  it->second.timer->stop();
  it->second.client = nullptr;
}

bool QtTimerHost::IsRunning(int id) const {
  auto it = slots_.find(id);
  return it != slots_.end() && it->second.timer->isActive();
}

}  // namespace orv::gui
