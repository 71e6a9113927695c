#pragma once

namespace orv::platform {

// Numbered timers of the program. Ids are global; starting a running id restarts it.
namespace timer_id {
inline constexpr int kPortPoll = 6000;         // 20 ms serial poll
inline constexpr int kScanTick = 2003;         // 250 ms port scan
inline constexpr int kCommandQueue = 4907;     // 550 ms command queue
inline constexpr int kDeviceOperation = 4857;  // 100 ms device operation
inline constexpr int kAutoScroll = 4941;       // 5000 ms auto scroll
inline constexpr int kOfflineCheck = 5177;     // offline check at the first unit's interval
inline constexpr int kPeriodicStore = 5144;    // 60 s periodic storing
inline constexpr int kProgress = 4891;         // 150 ms calibration progress
inline constexpr int kMailPump = 194;          // 2500 ms mail pump
inline constexpr int kMailSendStep = 195;      // 500 ms mail send steps
inline constexpr int kWindowPlacement = 5192;  // 1000 ms window placement
}  // namespace timer_id

class TimerClient {
 public:
  virtual void OnTimer(int id) = 0;

 protected:
  ~TimerClient() = default;
};

// Periodic timers delivered on the one UI thread. A timer fires every intervalMs
// until stopped; the client is called synchronously.
class TimerHost {
 public:
  virtual ~TimerHost() = default;
  // Returns false when the timer cannot be created.
  virtual bool Start(int id, int intervalMs, TimerClient& client) = 0;
  virtual void Stop(int id) = 0;
  [[nodiscard]] virtual bool IsRunning(int id) const = 0;
};

}  // namespace orv::platform
