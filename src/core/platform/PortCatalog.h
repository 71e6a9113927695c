#pragma once

#include <string>
#include <vector>

namespace orv::platform {

// One serial device the system reports, with the stable number (1..255) the
// program uses for it and the driver/description name the exclusion rules read.
struct PortEntry {
  int number = 0;
  std::string path;
  std::string driverName;
};

// Stable table of port numbers to device paths. Numbers, once given, keep their
// path for the life of the program so that the settings' port field stays valid.
class PortCatalog {
 public:
  virtual ~PortCatalog() = default;
  // Rescans the system and returns every known port in ascending number order.
  [[nodiscard]] virtual std::vector<PortEntry> Enumerate() = 0;
  // Path of a port number; empty when unknown.
  [[nodiscard]] virtual std::string PathOf(int number) const = 0;
  // Number of a device path, assigning a new one when it is not known yet; 0 when full.
  virtual int NumberOf(const std::string& path) = 0;
  // True when the device of that number exists now.
  [[nodiscard]] virtual bool Exists(int number) const = 0;
};

}  // namespace orv::platform
