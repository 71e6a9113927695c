#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/SerialPort.h"
#include "platform/Status.h"
#include "sim/DeviceSpec.h"
#include "sim/FaultInjector.h"
#include "sim/LineEngine.h"

namespace orv::sim {

// An in-memory serial port with simulated lines behind device paths. Time is the clock's
// (a FakeClock moved by a FakeTimerHost in tests): a reply becomes readable only once virtual
// time has passed its device delay and its bytes' line time. Lines keep running while the port
// is closed; what they sent meanwhile is purged when the port opens.
class SimulatedSerialPort final : public platform::SerialPort {
 public:
  static constexpr int kLineBaud = 19200;

  explicit SimulatedSerialPort(const platform::Clock& clock);

  // Puts a line at devicePath. Fails on a bad device list or a path in use.
  [[nodiscard]] platform::Status AddLine(const std::string& devicePath,
                                         const DeviceSpec& deviceList, FaultOptions faults = {},
                                         std::uint64_t seed = 1);
  // Puts a line of ready-made devices at devicePath.
  void AddLine(const std::string& devicePath, std::vector<std::unique_ptr<Device>> devices,
               FaultOptions faults = {});
  // The line at a path, or nullptr.
  [[nodiscard]] LineEngine* Line(const std::string& devicePath);
  // Paths of the lines that are plugged in, in the order they were added.
  [[nodiscard]] std::vector<std::string> DevicePaths() const;

  // Pulling the adapter: an open port on it fails, and the path no longer opens until Replug.
  void Unplug(const std::string& devicePath);
  void Replug(const std::string& devicePath);
  // Makes Open of a path fail with this error (kNone clears it).
  void SetOpenError(const std::string& devicePath, platform::OpenError error);

  [[nodiscard]] bool IsOpen() const override { return open_ != nullptr; }
  void Close() override;
  platform::OpenError Open(const std::string& devicePath, int baud) override;
  void SetBaud(int baud) override { baud_ = baud; }
  int Read(std::uint8_t* buffer, int count) override;
  int Write(const std::uint8_t* buffer, int count) override;
  [[nodiscard]] int BytesWaiting() override;
  [[nodiscard]] bool HasFailed() const override;

  [[nodiscard]] const std::string& openPath() const { return openPath_; }

 private:
  struct Slot {
    std::unique_ptr<LineEngine> engine;
    bool plugged = true;
    platform::OpenError openError = platform::OpenError::kNone;
  };
  [[nodiscard]] std::int64_t NowUs() const;
  void Anchor(LineEngine& e) const;

  const platform::Clock& clock_;
  std::map<std::string, Slot> slots_;
  std::vector<std::string> order_;
  LineEngine* open_ = nullptr;
  std::string openPath_;
  int baud_ = kLineBaud;
};

}  // namespace orv::sim
