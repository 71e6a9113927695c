/*
 * Serves a serial port from in-memory LineEngine lines kept by path, with at most one line open.
 * Each operation first calls Anchor, so the engine releases only bytes whose time has passed on
 * the clock. Unplug and SetOpenError only change a slot's flags. An open port notices unplugging
 * through HasFailed, after which reads and writes return 0. Bytes pass only at kLineBaud; at any
 * other speed, writes are dropped and pending output is discarded.
 */
#include "sim/SimulatedSerialPort.h"

#include <algorithm>

namespace orv::sim {

SimulatedSerialPort::SimulatedSerialPort(const platform::Clock& clock) : clock_(clock) {}

// The clock counts milliseconds, so the line's time moves in steps of 1000 µs.
std::int64_t SimulatedSerialPort::NowUs() const { return clock_.ElapsedMs() * 1000; }

void SimulatedSerialPort::Anchor(LineEngine& e) const {
  // The engine gets both the elapsed time and the clock's local ticks, keeping its line time and
  // its local time in step with the clock.
  e.SetClock(NowUs(), clock_.NowLocalTicks());
}

platform::Status SimulatedSerialPort::AddLine(const std::string& devicePath,
                                              const DeviceSpec& deviceList, FaultOptions faults,
                                              std::uint64_t seed) {
  // Duplicates are refused before any devices are built.
  if (slots_.count(devicePath) != 0)
    return platform::Status::Error("path already in use", devicePath);
  std::vector<std::unique_ptr<Device>> devices;
  if (platform::Status s = BuildDevices(deviceList, seed, devices); !s.ok()) return s;
  AddLine(devicePath, std::move(devices), faults);
  return {};
}

void SimulatedSerialPort::AddLine(const std::string& devicePath,
                                  std::vector<std::unique_ptr<Device>> devices,
                                  FaultOptions faults) {
  // The other overload replaces any line already at the path. order_ keeps the path's first place,
  // so a re-added path is never listed twice.
  Slot& slot = slots_[devicePath];
  slot.engine = std::make_unique<LineEngine>(std::move(devices), faults);
  Anchor(*slot.engine);
  if (std::find(order_.begin(), order_.end(), devicePath) == order_.end())
    order_.push_back(devicePath);
}

LineEngine* SimulatedSerialPort::Line(const std::string& devicePath) {
  auto it = slots_.find(devicePath);
  return it == slots_.end() ? nullptr : it->second.engine.get();
}

std::vector<std::string> SimulatedSerialPort::DevicePaths() const {
  std::vector<std::string> out;
  for (const std::string& p : order_) {
    if (slots_.at(p).plugged) out.push_back(p);
  }
  return out;
}

void SimulatedSerialPort::Unplug(const std::string& devicePath) {
  if (auto it = slots_.find(devicePath); it != slots_.end()) it->second.plugged = false;
}

void SimulatedSerialPort::Replug(const std::string& devicePath) {
  if (auto it = slots_.find(devicePath); it != slots_.end()) it->second.plugged = true;
}

void SimulatedSerialPort::SetOpenError(const std::string& devicePath, platform::OpenError error) {
  if (auto it = slots_.find(devicePath); it != slots_.end()) it->second.openError = error;
}

void SimulatedSerialPort::Close() {
  open_ = nullptr;
  openPath_.clear();
}

platform::OpenError SimulatedSerialPort::Open(const std::string& devicePath, int baud) {
  // Closing first means a failed Open leaves the port closed.
  Close();
  auto it = slots_.find(devicePath);
  // An unknown or unplugged path reports kNotFound before any set open error.
  if (it == slots_.end() || !it->second.plugged) return platform::OpenError::kNotFound;
  if (it->second.openError != platform::OpenError::kNone) return it->second.openError;
  baud_ = baud;
  open_ = it->second.engine.get();
  openPath_ = devicePath;
  Anchor(*open_);
  // Drops what the line sent while the port was closed, so only replies to later writes are read.
  open_->DiscardOutput(NowUs());
  return platform::OpenError::kNone;
}

bool SimulatedSerialPort::HasFailed() const {
  if (open_ == nullptr) return false;
  // Unplug keeps the slot in slots_, so at() still finds the open path.
  return !slots_.at(openPath_).plugged;
}

int SimulatedSerialPort::Write(const std::uint8_t* buffer, int count) {
  if (open_ == nullptr || HasFailed() || count <= 0) return 0;
  Anchor(*open_);
  // At another speed the devices hear only noise and are not woken by it.
  if (baud_ == kLineBaud) open_->Write(buffer, static_cast<std::size_t>(count), NowUs());
  return count;
}

int SimulatedSerialPort::BytesWaiting() {
  if (open_ == nullptr || HasFailed()) return 0;
  Anchor(*open_);
  // At the wrong speed, replies are thrown away unread, so switching back to kLineBaud does not
  // bring them back.
  if (baud_ != kLineBaud) {
    open_->DiscardOutput(NowUs());
    return 0;
  }
  return static_cast<int>(open_->Available(NowUs()));
}

int SimulatedSerialPort::Read(std::uint8_t* buffer, int count) {
  if (open_ == nullptr || HasFailed() || count <= 0) return 0;
  Anchor(*open_);
  if (baud_ != kLineBaud) {
    open_->DiscardOutput(NowUs());
    return 0;
  }
  return static_cast<int>(open_->Read(buffer, static_cast<std::size_t>(count), NowUs()));
}

}  // namespace orv::sim
