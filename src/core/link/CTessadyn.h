#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "link/DeviceRecords.h"
#include "link/FrameBuilder.h"
#include "link/FrameParser.h"
#include "link/LinkListener.h"
#include "link/LinkScanner.h"
#include "link/LinkSettings.h"
#include "link/PortTables.h"
#include "link/ReceiveRing.h"
#include "platform/Clock.h"
#include "platform/PortCatalog.h"
#include "platform/Prompt.h"
#include "platform/SerialPort.h"
#include "platform/TimerHost.h"

namespace orv::link {

// What the command queue, built on top of the link, hears from the frame layer.
class CommandAnswerHooks {
 public:
  virtual void OnLoggerAnswer() = 0;                            // logger status, sub-type 2
  virtual void OnCradleAnswer() = 0;                            // cradle status, sub-type 2
  virtual void OnRepeaterAnswer(const WirelessUnit& unit) = 0;  // valid repeater reply
  virtual void OnAcknowledge(std::uint8_t value) = 0;           // byte after sub-type 4
  virtual void OnQueueDropped() = 0;                            // "Work offline"

 protected:
  ~CommandAnswerHooks() = default;
};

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
// frame parser and the port scan that finds the attached device.
class CTessadyn final : private platform::TimerClient, private FrameSink, private ScanHooks {
 public:
  explicit CTessadyn(const LinkPorts& ports);
  ~CTessadyn();
  CTessadyn(const CTessadyn&) = delete;
  CTessadyn& operator=(const CTessadyn&) = delete;

  // Where notifications go; may be null (nothing is told).
  void SetListener(LinkListener* listener) { listener_ = listener; }
  void SetCommandHooks(CommandAnswerHooks* hooks) { commandHooks_ = hooks; }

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
  void SetLoggerFirmware(double version) { loggerFirmware_ = version; }
  [[nodiscard]] double LoggerFirmware() const { return loggerFirmware_; }

  // Timer 6000 body: notices a lost device, moves waiting bytes into the ring
  // (never more than wait, at most one ring's worth), then runs the parser.
  void OnOnCommCommPort();

  void ResetLoggerStatus() {
    loggerStatus_.Reset();
    loggerFirmware_ = 0.0;
  }
  void ResetCradleStatus() { cradleStatus_.Reset(); }

  // State.
  [[nodiscard]] ScanState scanState() const { return scanner_.state(); }
  [[nodiscard]] const LinkScanner& scanner() const { return scanner_; }
  [[nodiscard]] bool Connected() const { return scanner_.Connected(); }
  [[nodiscard]] bool ScanRunning() const { return scanner_.ScanRunning(); }
  [[nodiscard]] bool LoggerDetected() const { return scanner_.LoggerDetected(); }
  [[nodiscard]] bool CradleFound() const { return scanner_.CradleFound(); }
  [[nodiscard]] bool ReceiverMode() const { return parser_.ReceiverMode(); }
  [[nodiscard]] int CurrentPort() const { return scanner_.CurrentPort(); }
  [[nodiscard]] const std::string& StatusText() const { return scanner_.StatusText(); }
  [[nodiscard]] int WirelessUnitKind() const override { return wireless_.kind; }
  [[nodiscard]] const LoggerStatusSnapshot& loggerStatus() const { return loggerStatus_; }
  [[nodiscard]] const CradleStatusSnapshot& cradleStatus() const { return cradleStatus_; }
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
  void Notify(LinkMessage message, int first, int second) override;
  void Send(const ByteVector& bytes) override { (void)SendToTessadyn(bytes); }
  void ResetReceiver() override;
  void ResetDeviceRecords() override;
  void ClearReceiverMode() override { parser_.SetReceiverMode(false); }
  bool EnsurePollTimer() override;
  [[nodiscard]] std::string LoggerComment() const override { return loggerStatus_.comment; }
  void OnSensorsMayHaveChanged() override {}

  platform::TimerHost& timers_;
  platform::Clock& clock_;
  platform::SerialPort& port_;
  LinkListener* listener_ = nullptr;
  CommandAnswerHooks* commandHooks_ = nullptr;

  ReceiveRing ring_;
  FrameParser parser_;
  PortTables tables_;
  LinkScanner scanner_;
  std::vector<std::uint8_t> readBuffer_;

  LoggerStatusSnapshot loggerStatus_;
  CradleStatusSnapshot cradleStatus_;
  WirelessUnit wireless_;
  RealTimeReadings realTime_;
  double loggerFirmware_ = 0.0;
  std::uint64_t bytesReceived_ = 0;
  std::uint64_t bytesDropped_ = 0;
};

}  // namespace orv::link
