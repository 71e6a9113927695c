/*
 * Checks that PortTables, once refreshed from a fake port catalogue, leaves out ports that the
 * catalogue's names mark as Bluetooth links. A port marked virtual stays in. Port numbers that are
 * negative, zero, or 256 and up never exist.
 */
#include "link/PortTables.h"

#include <gtest/gtest.h>

#include "LinkFakes.h"

namespace orv::link::test {
namespace {

TEST(PortTables, BluetoothPortsAreLeftOutUnlessAlsoVirtual) {
  FakePortCatalog catalog;
  const int plain = catalog.Add("/dev/ttyUSB0", "FTDI USB Serial");
  const int btport = catalog.Add("/dev/ttyS5", "BtPort serial");
  const int porte = catalog.Add("/dev/ttyS6", "Standard PortE link");
  const int rfcomm = catalog.Add("/dev/rfcomm0", "");
  const int vcp = catalog.Add("/dev/ttyS7", "BtPort VCP bridge");
  PortTables tables(catalog);
  tables.Refresh();

  EXPECT_TRUE(tables.PortExists(plain));
  for (int n : {btport, porte, rfcomm}) {
    EXPECT_TRUE(tables.IsExcluded(n)) << n;
    EXPECT_FALSE(tables.PortExists(n)) << n;
  }
  EXPECT_TRUE(tables.IsVirtual(vcp));
  EXPECT_TRUE(tables.PortExists(vcp));
  for (int n : {-1, 0, 256, 1000}) EXPECT_FALSE(tables.PortExists(n)) << n;

  // No Refresh follows the unplug, yet PortExists already reports the port gone.
  catalog.Unplug(plain);
  EXPECT_FALSE(tables.PortExists(plain));
  // A path added by hand gets a number back (6 here), and PathOf maps that number back to the
  // path.
  EXPECT_EQ(tables.AddPath("/dev/pts/7"), 6);
  EXPECT_EQ(tables.PathOf(6), "/dev/pts/7");
}

}  // namespace
}  // namespace orv::link::test
