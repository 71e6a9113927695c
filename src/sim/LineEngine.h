#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "sim/Device.h"
#include "sim/FaultInjector.h"

namespace orv::sim {

// One serial line with its devices: the device side of the byte stream. Bytes the program
// writes reach the devices at line speed (19200 baud, 8N1: about 0.52 ms a byte); replies
// leave after each device's delay, one frame after the other, and become readable byte by byte
// at line speed. Time is passed in by the caller (virtual or real), so the same engine serves
// the in-memory port and the pseudo-terminal.
class LineEngine final : private Line {
 public:
  static constexpr std::int64_t kByteUs = 521;  // 10 bits at 19200 baud

  LineEngine(std::vector<std::unique_ptr<Device>> devices, FaultOptions faults = {});

  // Anchors line time to wall-clock time (100-ns local ticks) for the clock fields of frames.
  void SetClock(std::int64_t nowUs, std::int64_t localTicks);

  // The program wrote bytes at nowUs.
  void Write(const std::uint8_t* bytes, std::size_t count, std::int64_t nowUs);
  // Runs every device event due by nowUs.
  void AdvanceTo(std::int64_t nowUs);
  // Bytes readable at nowUs (advances first).
  [[nodiscard]] std::size_t Available(std::int64_t nowUs);
  std::size_t Read(std::uint8_t* out, std::size_t max, std::int64_t nowUs);
  // Forgets every reply not read yet (a purge, or bytes sent while nobody listened).
  void DiscardOutput(std::int64_t nowUs);
  // The next moment something happens: a byte arrives or becomes readable, a device acts.
  [[nodiscard]] std::int64_t NextEventUs() const;

  void SetSilent(bool silent) { faults_.SetSilent(silent); }
  // Time a byte takes on the line in both directions; 0 makes whole frames arrive at once.
  void SetByteTimeUs(std::int64_t us) { byteUs_ = us < 0 ? 0 : us; }
  [[nodiscard]] const FaultInjector& faults() const { return faults_; }
  [[nodiscard]] std::size_t deviceCount() const { return devices_.size(); }
  [[nodiscard]] Device& device(std::size_t i) { return *devices_.at(i); }
  [[nodiscard]] std::int64_t bytesIn() const { return bytesIn_; }
  [[nodiscard]] std::int64_t bytesOut() const { return bytesOut_; }

 private:
  void Send(Frame frame, std::int64_t readyUs) override;
  [[nodiscard]] CivilTime LocalAt(std::int64_t us) const override;
  [[nodiscard]] std::int64_t NextDeviceUs() const;

  std::vector<std::unique_ptr<Device>> devices_;
  FaultInjector faults_;
  std::deque<std::pair<std::int64_t, std::uint8_t>> inbound_;
  std::deque<std::pair<std::int64_t, std::uint8_t>> outbound_;
  std::int64_t byteUs_ = kByteUs;
  std::int64_t inFreeUs_ = 0;
  std::int64_t outFreeUs_ = 0;
  std::int64_t anchorUs_ = 0;
  std::int64_t anchorTicks_ = 0;
  std::int64_t bytesIn_ = 0;
  std::int64_t bytesOut_ = 0;
};

}  // namespace orv::sim
