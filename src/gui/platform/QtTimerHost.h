#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/TimerHost.h"

namespace orv::gui {

// Numbered timers on the Qt event loop of the UI thread: one QTimer per id.
// Starting a running id restarts it with the new interval and client.
class QtTimerHost final : public platform::TimerHost {
 public:
  QtTimerHost() = default;
  ~QtTimerHost() override;
  QtTimerHost(const QtTimerHost&) = delete;
  QtTimerHost& operator=(const QtTimerHost&) = delete;

  bool Start(int id, int intervalMs, platform::TimerClient& client) override;
  void Stop(int id) override;
  [[nodiscard]] bool IsRunning(int id) const override;

 private:
  struct Slot {
    std::unique_ptr<QTimer> timer;
    platform::TimerClient* client = nullptr;
  };
  // Timers are kept after Stop so a client may stop its own timer while it is
  // being called back from it.
  std::map<int, Slot> slots_;
};

}  // namespace orv::gui
