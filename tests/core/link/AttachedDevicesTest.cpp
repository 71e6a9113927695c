#include <gtest/gtest.h>

#include "link/AttachedDevices.h"

namespace orv::link {
namespace {

TEST(AttachedDevicesTest, OnlyUsbAndModemPortsTheScanWouldTryCount) {
  struct Case {
    std::vector<platform::PortEntry> ports;
    bool attached;
  };
  const std::vector<Case> cases = {
      {{}, false},
      {{{1, "/dev/ttyS0", "ttyS0"}, {2, "/dev/pts/3", ""}}, false},
      {{{1, "/dev/ttyS0", "ttyS0"}, {2, "/dev/ttyUSB0", "FT232R USB UART"}}, true},
      {{{1, "/dev/ttyACM3", "Modem"}}, true},
      // Bluetooth serial links are left out by the scan, so they do not count...
      {{{1, "/dev/ttyUSB0", "Standard Serial over Bluetooth (BTPORT)"}}, false},
      {{{1, "/dev/ttyACM0", "Porte Bluetooth"}}, false},
      // ... unless the same name says it is a virtual COM port.
      {{{1, "/dev/ttyUSB1", "BtPort VCP"}}, true},
      {{{1, "/dev/rfcomm0", "ttyUSB-like"}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ports.empty() ? std::string("none") : c.ports.back().path);
    EXPECT_EQ(HasAttachedSerialDevice(c.ports), c.attached);
  }
}

}  // namespace
}  // namespace orv::link
