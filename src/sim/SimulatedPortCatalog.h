#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/PortCatalog.h"
#include "sim/SimulatedSerialPort.h"

namespace orv::sim {

// The port table of a machine whose serial ports are the simulated lines of a
// SimulatedSerialPort: numbers are given in the order paths are first seen and kept for good,
// so an unplugged line keeps its number and gets it back when replugged.
class SimulatedPortCatalog final : public platform::PortCatalog {
 public:
  explicit SimulatedPortCatalog(const SimulatedSerialPort& port) : port_(port) {}

  // The driver name a path reports (the exclusion rules read it); "sim" by default.
  void SetDriverName(const std::string& path, const std::string& name) { drivers_[path] = name; }

  [[nodiscard]] std::vector<platform::PortEntry> Enumerate() override;
  [[nodiscard]] std::string PathOf(int number) const override;
  int NumberOf(const std::string& path) override;
  [[nodiscard]] bool Exists(int number) const override;

 private:
  const SimulatedSerialPort& port_;
  std::vector<std::string> numbered_;  // index + 1 is the number
  std::map<std::string, std::string> drivers_;
};

}  // namespace orv::sim
