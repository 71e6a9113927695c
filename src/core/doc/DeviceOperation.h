#pragma once

#include <cstdint>
#include <string>

#include "link/CTessadyn.h"
#include "link/LinkListener.h"
#include "platform/Prompt.h"
#include "platform/TimerHost.h"

namespace orv::doc {

// Codes of the device operations the Logger menu starts.
namespace operation_code {
inline constexpr int kSetupLogger = 2;
inline constexpr int kSetCelsius = 5;
inline constexpr int kSetFahrenheit = 6;
inline constexpr int kAutoSetup = 27;
inline constexpr int kCalibration = 28;
inline constexpr int kRepeaterSetup = 31;
inline constexpr int kIrPrintSettings = 32;
}  // namespace operation_code

// What an operation needs from the windows once its device has answered.
class OperationActions {
 public:
  // The link's status text changed: show it in the status bar.
  virtual void ShowStatusText() = 0;
  virtual void CloseLinkStatusWindow() = 0;
  // Modal dialogs of the operations.
  virtual void OpenRepeaterSetup() = 0;
  virtual void OpenIrPrintSettings() = 0;
  // Operations whose dialogs live elsewhere (setup, auto setup, calibration).
  virtual void RunDialogOperation(int code) = 0;

 protected:
  ~OperationActions() = default;
};

// The device operation: finds the device a Logger menu command needs, on a connected link
// or through a new scan, probing for a cradle and the logger behind it on a 100 ms tick, and
// performs the command once the right kind of device has answered.
class DeviceOperation final : private platform::TimerClient {
 public:
  static constexpr int kTickMs = 100;
  static constexpr const char* kReceiverText =
      "This is a Tessadyn command. \nConnect a Tessadyn instead of the Receiver.";
  static constexpr const char* kRepeaterText =
      "This is a Repeater command.\nPlease connect a Repeater and try again.";
  static constexpr const char* kNoLoggerText =
      "This is a Tessadyn command and no Tessadyn was detected.";

  DeviceOperation(link::CTessadyn& link, platform::TimerHost& timers, platform::Prompt& prompt,
                  OperationActions& actions);
  ~DeviceOperation();
  DeviceOperation(const DeviceOperation&) = delete;
  DeviceOperation& operator=(const DeviceOperation&) = delete;

  void StartOperation(int code);
  // The link's notifications: 153 sets the answer flags, 104 (3, 0) checks the device found.
  void OnLinkMessage(link::LinkMessage message, int first, int second);

  [[nodiscard]] bool Running() const { return timerRunning_; }
  [[nodiscard]] int code() const { return code_; }
  [[nodiscard]] int phase() const { return phase_; }

  // Timer 4857 body; public for tests that step it.
  void Tick();

 private:
  void OnTimer(int id) override;
  void CradleTick();
  void LoggerTick();
  void Stop();
  void Refuse(const char* text);
  void Perform();
  void SetText(const std::string& text);
  void AppendText(const std::string& text);

  link::CTessadyn& link_;
  platform::TimerHost& timers_;
  platform::Prompt& prompt_;
  OperationActions& actions_;

  int code_ = 0;
  int phase_ = 1;
  int counter1_ = 0;
  int counter2_ = 0;
  bool searching_ = false;
  bool scanStarted_ = false;
  bool timerRunning_ = false;
  bool cradleAnswered_ = false;
  bool loggerAnswered_ = false;
  bool repeaterAnswered_ = false;
};

}  // namespace orv::doc
