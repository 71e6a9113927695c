#pragma once

#include <cstdint>
#include <string>

namespace orv::platform {

enum class OpenError {
  kNone,
  kNotFound,          // no such device
  kPermissionDenied,  // exists, but this user may not open it
  kBusy,              // another program holds it
  kOther
};

// One serial device opened by path: 8 data bits, no parity, one stop bit,
// no flow control, modem lines inactive. Reads never block: they return at
// most what is waiting.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  [[nodiscard]] virtual bool IsOpen() const = 0;
  virtual void Close() = 0;
  // Closes first, then opens devicePath at baud and purges both directions.
  virtual OpenError Open(const std::string& devicePath, int baud) = 0;
  virtual void SetBaud(int baud) = 0;
  // Both return the number of bytes moved; 0 when the port is closed.
  virtual int Read(std::uint8_t* buffer, int count) = 0;
  virtual int Write(const std::uint8_t* buffer, int count) = 0;
  [[nodiscard]] virtual int BytesWaiting() = 0;
  // True once the open device reported an error it cannot recover from
  // (unplugged adapter, far end of a pseudo-terminal closed).
  [[nodiscard]] virtual bool HasFailed() const = 0;
};

}  // namespace orv::platform
