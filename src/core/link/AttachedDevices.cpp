/*
 * Returns true as soon as one port path whose last component starts with ttyUSB or ttyACM is not
 * set aside by PortTables as a Bluetooth-only port.
 */
#include "link/AttachedDevices.h"

#include <string>

#include "link/PortTables.h"

namespace orv::link {

bool HasAttachedSerialDevice(const std::vector<platform::PortEntry>& ports) {
  for (const platform::PortEntry& entry : ports) {
    const std::size_t slash = entry.path.rfind('/');
    const std::string name = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    if (name.rfind("ttyUSB", 0) != 0 && name.rfind("ttyACM", 0) != 0) continue;
    if (PortTables::NamesBluetooth(entry) && !PortTables::NamesVirtual(entry)) continue;
    return true;
  }
  return false;
}

}  // namespace orv::link
