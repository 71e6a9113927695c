#pragma once

#include <vector>

#include "platform/PortCatalog.h"

namespace orv::link {

// True when the list holds a USB serial adapter or modem-class device (ttyUSB*,
// ttyACM*) that the scan would try, i.e. one not left out as a Bluetooth port.
// The program starts its simulator on its own only when there is none.
[[nodiscard]] bool HasAttachedSerialDevice(const std::vector<platform::PortEntry>& ports);

}  // namespace orv::link
