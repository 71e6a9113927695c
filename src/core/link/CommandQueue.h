#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "link/CommandRecord.h"
#include "link/DeviceRecords.h"
#include "platform/TimerHost.h"

namespace orv::link {

class CTessadyn;

// Notification 103's first values.
namespace command_progress {
inline constexpr int kDialogClosed = 0;
inline constexpr int kListStarted = 1;
inline constexpr int kTick = 2;
inline constexpr int kEnded = 3;
inline constexpr int kDone = 4;
inline constexpr int kResendOffered = 5;
inline constexpr int kSeveralCommands = 6;
inline constexpr int kFailed = 10;
}  // namespace command_progress

// Notification 4891's first values.
namespace calibration_progress {
inline constexpr int kClose = 256;
inline constexpr int kStart = 257;
inline constexpr int kFinished = 258;
}  // namespace calibration_progress

// The link's one command queue. A caller appends command records and starts the queue; every
// 550 ms the head command is sent again until the device's next status shows it took effect
// or it has been sent six times, then the next one follows. Progress goes to the listener as
// notification 103.
class CommandQueue final : private platform::TimerClient {
 public:
  static constexpr int kTickMs = 550;
  static constexpr const char* kNotCompletedText = "Not completed...";
  static constexpr const char* kCompletedText = "Completed...";
  static constexpr const char* kRhDefaultsRefusedText =
      "Acknowledgment of default humidity calibration values was not accepted.\nTry to send "
      "again.";
  static constexpr const char* kWirelessClockText =
      "Failed.\nYour PC clock is not set properly.\nPlease set your PC clock before trying to "
      "send setup again.";

  CommandQueue(CTessadyn& link, platform::TimerHost& timers);
  ~CommandQueue();
  CommandQueue(const CommandQueue&) = delete;
  CommandQueue& operator=(const CommandQueue&) = delete;

  // Public operations: each appends its record and, unless said otherwise, starts the queue.
  void QueueGetStatus();  // not started
  void QueueRun();
  void QueueStop(bool start);
  void QueueCelsius();
  void QueueFahrenheit();
  void QueueCancelFetch();
  void QueueWakeUp();
  void QueueRhDefaults();
  // Below firmware 6: the four humidity readings (type 11).
  void QueueRhCalibration(const std::array<std::uint8_t, 4>& readings, bool start);
  // The two humidity calibration values of firmware 6 and later (type 17).
  void QueueRhValues(std::int32_t a, std::int32_t b, bool start);
  // Type 29, and type 30 too when a cradle is connected.
  void QueueExternalSensorSetup(const SensorDefinitionBlock& definition, bool start);
  void QueueIrPrint(bool format1, int lines);
  void QueueInternalCalibration(std::uint8_t a, std::uint8_t b);
  void QueueExternalCalibration(std::uint8_t a, std::uint8_t b);
  void QueueRhPair(std::uint8_t a, std::uint8_t b);
  void QueueRhPairNew(std::uint8_t a, std::uint8_t b);
  void QueueWirelessSetup(std::uint8_t unitId, bool celsius, bool beeperOn, bool transmissionsOn);
  // Cradle commands.
  void QueueLookForCradle();
  void QueueResetDailyDownload();
  void QueueCradleId(std::uint8_t id);
  void QueueCradleComment(const std::string& comment);

  void AddCommand(const CommandRecord& record) { queue_.push_back(record); }
  void RunQueue(bool listMode);
  // "Resend": the list as it was last started in list mode, started again in list mode.
  void Resend();
  // Empties the queue and stops its timer ("Work offline").
  void Clear();

  // Answers from the frame layer.
  void OnLoggerAnswer();
  void OnCradleAnswer();
  void OnRepeaterAnswer(const WirelessUnit& unit);
  void OnAcknowledge();

  // Timer 4907 body; public so tests and tools can step it.
  void Tick();

  // The settings byte a wireless setup sends.
  [[nodiscard]] static std::uint8_t WirelessSettingByte(std::uint8_t reported, double version,
                                                        bool celsius, bool beeperOn,
                                                        bool transmissionsOn);

  [[nodiscard]] const std::vector<CommandRecord>& pending() const { return queue_; }
  [[nodiscard]] const std::vector<CommandRecord>& keptList() const { return kept_; }
  [[nodiscard]] const CommandRecord& current() const { return current_; }
  [[nodiscard]] bool Running() const;
  [[nodiscard]] bool failed() const { return failed_; }
  [[nodiscard]] bool answered() const { return answered_; }
  [[nodiscard]] int tickCounter() const { return tick_; }

 private:
  void OnTimer(int id) override;
  void Append(const CommandRecord& record, bool start);
  void SendCurrent();
  void ReportDone(const CommandRecord& command);
  void SetAnswered(bool answered, const std::string& message);
  void EndList();
  void Notify(int first, int second);
  [[nodiscard]] double Firmware() const;

  CTessadyn& link_;
  platform::TimerHost& timers_;
  std::vector<CommandRecord> queue_;
  std::vector<CommandRecord> kept_;
  CommandRecord current_;
  bool hasCurrent_ = false;
  int tick_ = 0;
  bool answered_ = false;
  bool failed_ = false;
  bool listMode_ = false;
  int lastEndedType_ = -1;
};

}  // namespace orv::link
