#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "link/FrameBuilder.h"
#include "link/LinkListener.h"
#include "link/LinkSettings.h"
#include "link/PortTables.h"
#include "platform/Prompt.h"
#include "platform/SerialPort.h"
#include "platform/TimerHost.h"

namespace orv::link {

// Scan states; the frame layer moves the scan by setting some of them.
enum class ScanState : std::uint16_t {
  kNotFound = 0,        // nothing answered; the scan ends
  kDetected = 1,        // a logger answered through the cradle
  kLastPort = 2,        // scanning the last known port (handled as kCradle)
  kWaitLogger = 3,      // a cradle answered; looking for the logger in it
  kCradle = 4,          // looking for a cradle on the current port
  kCradleAnswered = 5,  // a cradle status of sub-type 2 arrived
  kReceiver = 6,        // a receiver answered
  kRepeater = 7,        // a repeater or transmitter replied
  kProbe = 8,           // probing the current port with logger status requests
};

// What the scanner needs from the link that owns it.
class ScanHooks {
 public:
  virtual void Notify(LinkMessage message, int first, int second) = 0;
  // Writes the bytes when the port is open.
  virtual void Send(const ByteVector& bytes) = 0;
  // Receive ring emptied, parser back to hunting.
  virtual void ResetReceiver() = 0;
  // Logger and cradle records to their defaults, receiver mode cleared.
  virtual void ResetDeviceRecords() = 0;
  virtual void ClearReceiverMode() = 0;
  // Starts the 20 ms poll unless it runs; false when it cannot be started.
  virtual bool EnsurePollTimer() = 0;
  [[nodiscard]] virtual std::string LoggerComment() const = 0;
  [[nodiscard]] virtual int WirelessUnitKind() const = 0;
  // The scan ended without a logger or the link stopped: selectable sensors change.
  virtual void OnSensorsMayHaveChanged() = 0;

 protected:
  ~ScanHooks() = default;
};

// Finds the attached device: a scan over port numbers driven by the 250 ms
// tick, the link's state flags and status text, and the recovery of a device
// that went away or a port refused for lack of permission.
class LinkScanner {
 public:
  // Scan tick period and the texts the status window shows.
  static constexpr int kScanTickMs = 250;
  // Poll ticks (20 ms) to wait before scanning again for a lost device (2 s),
  // and between scans that did not find it again (5 s).
  static constexpr int kRescanDelayPollTicks = 100;
  static constexpr int kRescanRetryPollTicks = 250;
  // Poll ticks between checks that the connected device still exists.
  static constexpr int kPresenceCheckPollTicks = 50;
  // Scan ticks (250 ms) a port refused for permission is tried again.
  static constexpr int kPermissionRetries = 8;

  LinkScanner(platform::SerialPort& port, PortTables& tables, LinkSettings& settings,
              platform::TimerHost& timers, platform::TimerClient& timerClient,
              platform::Prompt& prompt, ScanHooks& hooks)
      : port_(port),
        tables_(tables),
        settings_(settings),
        timers_(timers),
        timerClient_(timerClient),
        prompt_(prompt),
        hooks_(hooks) {}

  void Restart(int startUpFlag);
  void BeginScan();
  void NextPort();
  void ScanPort(int number);
  void StopLink();
  // "Try to connect": these ports only, in this order.
  void ConnectToPorts(const std::vector<int>& ports);
  // "Work offline" of the port dialog: port closed, not connected.
  void WorkOffline();
  // Timer 2003.
  void OnScanTick();
  // Called by every 20 ms poll before it reads: notices a failed or vanished
  // device and runs the delayed rescan.
  void OnPollTick();

  // Frame layer events.
  void OnLoggerAnswered();    // logger status of sub-type 2
  void OnReceiverAnswered();  // receiver reply or frame
  void OnCradleAnswered();    // cradle status of sub-type 2
  void OnRepeaterAnswered();  // valid repeater or transmitter reply

  [[nodiscard]] ScanState state() const { return state_; }
  void SetState(ScanState s) { state_ = s; }
  [[nodiscard]] int TickCounter() const { return counter_; }
  [[nodiscard]] int Cursor() const { return cursor_; }
  [[nodiscard]] int CurrentPort() const { return currentPort_; }
  [[nodiscard]] bool ScanRunning() const { return scanRunning_; }
  [[nodiscard]] bool Connected() const { return connected_; }
  void SetConnected(bool on) { connected_ = on; }
  [[nodiscard]] bool LoggerDetected() const { return loggerDetected_; }
  void SetLoggerDetected(bool on) { loggerDetected_ = on; }
  [[nodiscard]] bool CradleFound() const { return cradleFound_; }
  void SetCradleFound(bool on) { cradleFound_ = on; }
  [[nodiscard]] int StartUpFlag() const { return startUpFlag_; }
  [[nodiscard]] const std::string& StatusText() const { return statusText_; }
  [[nodiscard]] const std::vector<int>& UserPorts() const { return userPorts_; }
  [[nodiscard]] bool UserListMark() const { return userListMark_; }
  // The status text, rewritten and extended by the scan and the command queue. Only the
  // scan's own changes are told with 104 (2, 0); the queue tells its own with 103 (2, 0).
  void SetStatusText(std::string text) { SetText(std::move(text)); }
  void AppendStatusText(const std::string& text) { AppendText(text); }
  // True while a device that was connected is being looked for again.
  [[nodiscard]] bool AwaitingDevice() const { return awaitingDevice_; }

 private:
  platform::OpenError OpenCurrentPort();
  void SetText(std::string text);
  void AppendText(const std::string& text);
  void TextChanged() { hooks_.Notify(LinkMessage::kLinkState, link_state::kStatusTextChanged, 0); }
  void RememberPort(bool found);
  void EndScanWithoutDevice();
  void StopScanTimer() { timers_.Stop(platform::timer_id::kScanTick); }
  void DeviceLost();
  bool RetryRefusedPort();
  void ReportPermissionOnce(const std::string& path);
  void ScheduleRescanIfAwaiting();
  void TickProbe();
  void TickCradle();
  void TickWaitLogger();
  void TickDetected();
  void TickWireless();
  void TickNotFound();

  platform::SerialPort& port_;
  PortTables& tables_;
  LinkSettings& settings_;
  platform::TimerHost& timers_;
  platform::TimerClient& timerClient_;
  platform::Prompt& prompt_;
  ScanHooks& hooks_;

  ScanState state_ = ScanState::kNotFound;
  int counter_ = 0;
  int cursor_ = 0;
  int currentPort_ = 0;
  bool scanRunning_ = false;
  bool connected_ = false;
  bool loggerDetected_ = false;
  bool cradleFound_ = false;
  int startUpFlag_ = 0;
  bool tickBusy_ = false;
  std::string statusText_;
  std::vector<int> userPorts_;
  bool userListMark_ = false;

  bool awaitingDevice_ = false;
  int rescanCountdown_ = 0;
  int presenceCountdown_ = kPresenceCheckPollTicks;
  bool permissionPending_ = false;
  int permissionTries_ = 0;
  std::set<std::string> permissionReported_;
};

}  // namespace orv::link
