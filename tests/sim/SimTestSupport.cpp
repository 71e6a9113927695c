/*
 * Builds a VirtualLine from a device list on a fake clock and timer host, then reads it in 20 ms
 * steps of virtual time.
 */
#include "SimTestSupport.h"

#include <stdexcept>

namespace orv::sim::test {

VirtualLine::VirtualLine(const std::string& deviceList, FaultOptions faults, std::uint64_t seed) {
  DeviceSpec parsed;
  // A bad device list, a refused line or a failed open all throw, so no test runs on a half-built
  // line.
  if (platform::Status s = DeviceSpec::Parse(deviceList, parsed); !s.ok())
    throw std::invalid_argument(s.ToString());
  if (platform::Status s = port.AddLine(kPath, parsed, faults, seed); !s.ok()) {
    throw std::invalid_argument(s.ToString());
  }
  if (port.Open(kPath, 19200) != platform::OpenError::kNone)
    throw std::runtime_error("cannot open");
}

Bytes VirtualLine::Collect(int waitMs) {
  Bytes got;
  // Steps round up: waitMs 30 runs two steps, 40 ms in all, and each step drains the port until
  // Read returns 0.
  for (int t = 0; t < waitMs; t += 20) {
    host.AdvanceMs(20);
    std::uint8_t buf[512];
    while (const int n = port.Read(buf, sizeof buf)) got.insert(got.end(), buf, buf + n);
  }
  return got;
}

Bytes VirtualLine::Exchange(const Bytes& request, int waitMs) {
  port.Write(request.data(), static_cast<int>(request.size()));
  return Collect(waitMs);
}

std::uint8_t SumBeforeLast(const Bytes& frame) {
  unsigned sum = 0;
  // Empty and one-byte frames give 0; the unsigned total is cut to its low 8 bits.
  for (std::size_t i = 0; i + 1 < frame.size(); ++i) sum += frame[i];
  return static_cast<std::uint8_t>(sum);
}

}  // namespace orv::sim::test
