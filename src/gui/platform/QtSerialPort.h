#pragma once

#include <QSerialPort>
#include <cstdint>
#include <string>

#include "platform/SerialPort.h"

namespace orv::gui {

// A serial device opened by path through QSerialPort: 8N1, no flow control, DTR
// and RTS held inactive, both directions purged on open. Reads never block and
// never ask for more than is waiting; BytesWaiting looks at the device itself, so
// a poll from a timer sees new bytes without waiting for another event-loop turn.
// Writes are handed to the driver at once.
class QtSerialPort final : public platform::SerialPort {
 public:
  QtSerialPort();
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  [[nodiscard]] bool IsOpen() const override { return port_.isOpen(); }
  void Close() override;
  platform::OpenError Open(const std::string& devicePath, int baud) override;
  void SetBaud(int baud) override;
  int Read(std::uint8_t* buffer, int count) override;
  int Write(const std::uint8_t* buffer, int count) override;
  [[nodiscard]] int BytesWaiting() override;
  [[nodiscard]] bool HasFailed() const override { return port_.isOpen() && failed_; }

  // The system's words for the last open failure or device error.
  [[nodiscard]] const std::string& lastError() const { return lastError_; }

  // How an error QSerialPort reports on open maps to ours. Checks of the path
  // made before Qt is asked tell "not there" and "not allowed" apart from "held".
  [[nodiscard]] static platform::OpenError MapOpenError(QSerialPort::SerialPortError error);

 private:
  void OnError(QSerialPort::SerialPortError error);
  // Settings a pseudo-terminal or an odd driver may refuse; a refusal is not a failure.
  void ApplyLineSettings(int baud);

  QSerialPort port_;
  bool failed_ = false;
  // While set, errors are expected answers to settings the device may not support.
  bool configuring_ = false;
  std::string lastError_;
};

}  // namespace orv::gui
