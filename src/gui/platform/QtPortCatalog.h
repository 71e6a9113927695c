#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/PortCatalog.h"

namespace orv::gui {

// The serial devices of this system as port numbers 1..255. The system's ports
// (as Qt lists them) are numbered in natural path order the first time they are
// seen, so the same hardware gets the same numbers on every run and the settings'
// last port stays meaningful; paths added later (--port, the simulator) take the
// next free numbers. A number keeps its path for the life of the program, also
// while the device is gone, so a replugged adapter comes back under its number.
class QtPortCatalog final : public platform::PortCatalog {
 public:
  // What the system reports: a path and the names the exclusion rules read.
  using SystemLister = std::function<std::vector<platform::PortEntry>()>;

  // Lists the system's ports through QSerialPortInfo.
  QtPortCatalog();
  // Lists them through lister (tests).
  explicit QtPortCatalog(SystemLister lister);

  [[nodiscard]] std::vector<platform::PortEntry> Enumerate() override;
  [[nodiscard]] std::string PathOf(int number) const override;
  int NumberOf(const std::string& path) override;
  // The device node (or what a link names) exists now.
  [[nodiscard]] bool Exists(int number) const override;

  // The system's serial ports: system location, and description, manufacturer and
  // port name joined as the driver name.
  [[nodiscard]] static std::vector<platform::PortEntry> SystemPorts();
  // "ttyUSB10" after "ttyUSB9": digit runs compare as numbers.
  [[nodiscard]] static bool NaturalLess(const std::string& a, const std::string& b);

 private:
  SystemLister lister_;
  std::vector<std::string> numbered_;  // index + 1 is the number
  std::map<std::string, std::string> driverNames_;
};

}  // namespace orv::gui
