#pragma once

#include <cstdint>
#include <string>

#include "platform/FakeClock.h"
#include "platform/FakeTimerHost.h"
#include "sim/SimulatedSerialPort.h"
#include "support/Bytes.h"

namespace orv::sim::test {

using orv::test::Bytes;
using orv::test::Hex;
using orv::test::ToHex;

// A simulated port on virtual time, read the way the program's 20 ms poll reads it.
struct VirtualLine {
  platform::FakeClock clock;
  platform::FakeTimerHost host{&clock};
  SimulatedSerialPort port{clock};

  explicit VirtualLine(const std::string& deviceList, FaultOptions faults = {},
                       std::uint64_t seed = 1);

  // Writes the request and collects what arrives within waitMs, polling every 20 ms.
  Bytes Exchange(const Bytes& request, int waitMs = 300);
  Bytes Collect(int waitMs);
  LineEngine& line() { return *port.Line(kPath); }

  static constexpr const char* kPath = "/dev/ttySIM0";
};

// Sum of every byte but the last, low 8 bits: what the last byte of a checked frame must be.
[[nodiscard]] std::uint8_t SumBeforeLast(const Bytes& frame);

}  // namespace orv::sim::test
