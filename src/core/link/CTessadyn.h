#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "link/CommandQueue.h"
#include "link/DeviceRecords.h"
#include "link/DeviceStatus.h"
#include "link/FrameBuilder.h"
#include "link/FrameParser.h"
#include "link/LinkListener.h"
#include "link/LinkScanner.h"
#include "link/LinkSettings.h"
#include "link/OnlineCollector.h"
#include "link/PortTables.h"
#include "link/ReceiveRing.h"
#include "platform/Clock.h"
#include "platform/PortCatalog.h"
#include "platform/Prompt.h"
#include "platform/SerialPort.h"
#include "platform/TimerHost.h"

namespace orv::link {

// The platform ports and the settings the link runs on. All must outlive it.
struct LinkPorts {
  platform::TimerHost& timers;
  platform::Clock& clock;
  platform::SerialPort& port;
  platform::PortCatalog& catalog;
  platform::Prompt& prompt;
  LinkSettings& settings;
};

// Byte counts of the link beside the frame counts of the parser.
struct LinkCounters {
  FrameCounters frames;
  std::uint64_t bytesReceived = 0;
  std::uint64_t bytesDropped = 0;  // did not fit the receive ring
};

// The logger link: one serial port, the receive ring and its 20 ms poll, the
// frame parser, the port scan that finds the attached device, the decoded status
// records of the device and the command queue that changes its settings.
class CTessadyn final : private platform::TimerClient, private FrameSink, private ScanHooks {
 public:
  explicit CTessadyn(const LinkPorts& ports);
  ~CTessadyn();
  CTessadyn(const CTessadyn&) = delete;
  CTessadyn& operator=(const CTessadyn&) = delete;

  // Where notifications go; may be null (nothing is told).
  void SetListener(LinkListener* listener) { listener_ = listener; }
  // The calibration store and user sensors the conversions use (both may be absent).
  void SetSensorSources(const SensorSources& sources);

  // Starts a scan with start-up flag 1 (application start, device operations).
  void Start();
  void Start(LinkListener& listener);
  void Restart(int startUpFlag) { scanner_.Restart(startUpFlag); }
  void StopLink() { scanner_.StopLink(); }
  // The port dialogs set the probe state before they restart the link.
  void SetScanState(ScanState state) { scanner_.SetState(state); }
  void SetConnected(bool connected) { scanner_.SetConnected(connected); }
  // Scan only these port numbers, in this order ("Try to connect").
  void ConnectToPorts(const std::vector<int>& ports) { scanner_.ConnectToPorts(ports); }
  // Port closed, link not connected, command queue emptied.
  void WorkOffline();
  // Makes an extra device path (--port, a simulator) a port number the scan can
  // try; 0 when no number is free.
  int AddPortPath(const std::string& path) { return tables_.AddPath(path); }
  [[nodiscard]] bool PortExists(int number) const { return tables_.PortExists(number); }
  [[nodiscard]] std::string PathOf(int number) const { return tables_.PathOf(number); }

  // Writes when the port is open; returns whether it was.
  bool SendToTessadyn(std::span<const std::uint8_t> bytes);
  bool SendToUlvane(std::span<const std::uint8_t> bytes) { return SendToTessadyn(bytes); }
  // EB 01 when connected.
  void ReceiverStatus();
  void CradleWakeUp();
  void LoggerWakeUp();
  // Appends the current time as a date-time field in the form this device
  // takes; false (nothing appended) when the PC clock is before the devices' epoch.
  [[nodiscard]] bool AppendDateTime(ByteVector& frame, bool loggerFrame) const;
  // Firmware of the connected logger, once the logger record is decoded.
  [[nodiscard]] double LoggerFirmware() const { return status_.logger().firmwareVersion; }
  // The PC's local time.
  [[nodiscard]] analysis::DateTime Now() const;

  // Timer 6000 body: notices a lost device, moves waiting bytes into the ring
  // (never more than wait, at most one ring's worth), then runs the parser.
  void OnOnCommCommPort();

  void ResetLoggerStatus() { status_.ResetLoggerStatus(); }
  void ResetCradleStatus() { status_.ResetCradleStatus(); }
  // Sends the cradle status request when connected, otherwise starts a new scan.
  void CradleStatus();
  // The selectable sensors of the setup dialog, rebuilt after every status.
  void RebuildSensorList();
  [[nodiscard]] const std::vector<std::uint8_t>& sensorList() const { return sensorList_; }

  // The status text the link shows (the scan tells its changes with 104 (2, 0), the
  // command queue with 103 (2, 0)).
  void SetStatusText(const std::string& text) { scanner_.SetStatusText(text); }
  void AppendStatusText(const std::string& text) { scanner_.AppendStatusText(text); }
  // A message for the user, through the program's message dialog.
  void ShowMessage(const std::string& text);
  void Notify(LinkMessage message, int first, int second) override;

  [[nodiscard]] CommandQueue& queue() { return queue_; }
  [[nodiscard]] const CommandQueue& queue() const { return queue_; }
  [[nodiscard]] DeviceStatus& deviceStatus() { return status_; }
  [[nodiscard]] const DeviceStatus& deviceStatus() const { return status_; }
  // The online records of the cradles, one per cradle ID.
  [[nodiscard]] OnlineCollector& online() { return online_; }
  [[nodiscard]] const OnlineCollector& online() const { return online_; }
  [[nodiscard]] const LinkSettings& linkSettings() const { return settings_; }

  // State.
  [[nodiscard]] ScanState scanState() const { return scanner_.state(); }
  [[nodiscard]] const LinkScanner& scanner() const { return scanner_; }
  [[nodiscard]] bool Connected() const { return scanner_.Connected(); }
  [[nodiscard]] bool ScanRunning() const { return scanner_.ScanRunning(); }
  [[nodiscard]] bool LoggerDetected() const { return scanner_.LoggerDetected(); }
  void SetLoggerDetected(bool on) { scanner_.SetLoggerDetected(on); }
  [[nodiscard]] bool CradleFound() const { return scanner_.CradleFound(); }
  void SetCradleFound(bool on) { scanner_.SetCradleFound(on); }
  [[nodiscard]] bool ReceiverMode() const { return parser_.ReceiverMode(); }
  void SetReceiverMode(bool on) { parser_.SetReceiverMode(on); }
  [[nodiscard]] int CurrentPort() const { return scanner_.CurrentPort(); }
  [[nodiscard]] const std::string& StatusText() const { return scanner_.StatusText(); }
  [[nodiscard]] int WirelessUnitKind() const override { return wireless_.kind; }
  [[nodiscard]] const LoggerStatusRecord& loggerRecord() const { return status_.logger(); }
  [[nodiscard]] const CradleStatusInfo& cradleRecord() const { return status_.cradle(); }
  // Raw bodies of the last logger and cradle status frames (the command line shows them).
  [[nodiscard]] const ByteVector& lastLoggerBody() const { return lastLoggerBody_; }
  [[nodiscard]] const ByteVector& lastCradleBody() const { return lastCradleBody_; }
  [[nodiscard]] const WirelessUnit& wirelessUnit() const { return wireless_; }
  [[nodiscard]] const RealTimeReadings& realTime() const { return realTime_; }
  [[nodiscard]] LinkCounters Counters() const;
  void ResetCounters();

  // Direct access for tests and tools that feed bytes without a port.
  [[nodiscard]] ReceiveRing& ring() { return ring_; }
  [[nodiscard]] FrameParser& parser() { return parser_; }

 private:
  // TimerClient
  void OnTimer(int id) override;
  // FrameSink
  void OnLoggerStatus(std::uint8_t type, std::span<const std::uint8_t> body,
                      bool receiverReply) override;
  void OnCradleStatus(std::uint8_t type, int kind, std::span<const std::uint8_t> body) override;
  void OnRepeaterReply(std::uint8_t type, std::span<const std::uint8_t> body) override;
  void OnRealTime(RealTimeForm form, std::span<const std::uint8_t> body) override;
  void OnAcknowledge(std::uint8_t value) override;
  [[nodiscard]] double WirelessUnitVersion() const override { return wireless_.version; }
  // ScanHooks
  void Send(const ByteVector& bytes) override { (void)SendToTessadyn(bytes); }
  void ResetReceiver() override;
  void ResetDeviceRecords() override;
  void ClearReceiverMode() override { parser_.SetReceiverMode(false); }
  bool EnsurePollTimer() override;
  [[nodiscard]] std::string LoggerComment() const override { return status_.logger().comment; }
  void OnSensorsMayHaveChanged() override { RebuildSensorList(); }
  void TakeDigitalInputFlag();

  platform::TimerHost& timers_;
  platform::Clock& clock_;
  platform::SerialPort& port_;
  platform::Prompt& prompt_;
  LinkSettings& settings_;
  LinkListener* listener_ = nullptr;

  ReceiveRing ring_;
  FrameParser parser_;
  PortTables tables_;
  LinkScanner scanner_;
  std::vector<std::uint8_t> readBuffer_;

  DeviceStatus status_;
  CommandQueue queue_;
  OnlineCollector online_;
  std::vector<std::uint8_t> sensorList_;
  ByteVector lastLoggerBody_;
  ByteVector lastCradleBody_;
  WirelessUnit wireless_;
  RealTimeReadings realTime_;
  std::uint64_t bytesReceived_ = 0;
  std::uint64_t bytesDropped_ = 0;
};

}  // namespace orv::link
