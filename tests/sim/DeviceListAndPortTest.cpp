/*
 * Tests that device-list text either builds the named simulated devices or is rejected whole. They
 * also check that logger keys show up at fixed offsets of the status reply. The rest covers the
 * simulated serial port (unplug, replug, forced open errors, purge on open, speed) and the port
 * catalog that numbers its paths. Each check goes through a VirtualLine built from a device list:
 * Exchange sends a request and returns the reply, and Collect gathers what the devices send over a
 * span of virtual milliseconds.
 */
#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "sim/DeviceSpec.h"
#include "sim/SimulatedPortCatalog.h"

namespace orv::sim::test {
namespace {

// Parses the text, builds the devices and returns each device's Describe string in build order. A
// failed parse or build is recorded as a test failure, but the function still returns whatever was
// built, so the caller's comparison fails as well.
std::vector<std::string> Describe(const std::string& text) {
  DeviceSpec deviceList;
  EXPECT_TRUE(DeviceSpec::Parse(text, deviceList).ok()) << text;
  std::vector<std::unique_ptr<Device>> devices;
  EXPECT_TRUE(BuildDevices(deviceList, 1, devices).ok());
  std::vector<std::string> out;
  for (const auto& d : devices) out.push_back(d->Describe());
  return out;
}

TEST(DeviceSpecTest, BuildsTheDevicesNamed) {
  EXPECT_EQ(Describe("receiver"),
            std::vector<std::string>{"receiver id 1 version 2.3 with 3 units"});
  // "+" separates devices, and logger= inside a cradle adds a docked logger that is listed as its
  // own device right after the cradle.
  EXPECT_EQ(Describe("cradle:kind=4,id=12,logger=fw7.2+repeater:id=4,version=2.2"),
            (std::vector<std::string>{"cradle kind 4 id 12", "logger firmware 7.2 serial 7200042",
                                      "repeater id 4 version 2.2"}));
  // ";" separates devices too; keys left unset take each kind's defaults, as with the
  // transmitter's id 3 and version 2.1 here.
  EXPECT_EQ(
      Describe("logger:fw=5;transmitter"),
      (std::vector<std::string>{"logger firmware 5.0 serial 0", "transmitter id 3 version 2.1"}));
}

TEST(DeviceSpecTest, RejectsWhatItCannotBuild) {
  // One character more than the 32-byte comment field that the fw 10 status reports at body
  // offsets 25 to 57.
  const std::string longComment = "logger:comment=" + std::string(33, 'x');
  for (const std::string& bad : std::vector<std::string>{"",
                                                         "modem",
                                                         "cradle:kind=5",
                                                         "cradle:id=0",
                                                         "cradle:id=201",
                                                         "receiver:units=201",
                                                         "logger:fw=x",
                                                         "cradle:logger=fwx",
                                                         "cradle:colour=red",
                                                         "receiver:units",
                                                         "repeater:delay=-1",
                                                         "logger:ignore=",
                                                         "logger:ignore=7G",
                                                         "logger:ignore=123",
                                                         "logger:ignore=72/",
                                                         "transmitter:ignore=-1",
                                                         "logger:humidity=2",
                                                         "logger:fahrenheit=yes",
                                                         "cradle:pending=2",
                                                         "receiver:units=2,silent=3@1-2",
                                                         "receiver:units=2,silent=0@1-2",
                                                         "receiver:units=2,silent=1@5-5",
                                                         "receiver:units=2,silent=1@5",
                                                         "receiver:units=2,silent=1@1-2/",
                                                         "receiver:units=2,alarm=1-2",
                                                         "receiver:units=2,lowbattery=1@-1",
                                                         "receiver:units=2,lowbattery=1@5:3",
                                                         "receiver:units=2,setup=1@5",
                                                         "receiver:units=2,setup=1@5:0",
                                                         "cradle:silent=1@1-2",
                                                         longComment}) {
    DeviceSpec deviceList;
    // Each bad list gets a fresh spec, so the next check shows whether a failed parse left devices
    // behind.
    EXPECT_FALSE(DeviceSpec::Parse(bad, deviceList).ok()) << bad;
    // A rejected list must leave no devices built from the part before the error.
    EXPECT_TRUE(deviceList.devices.empty()) << bad;
  }
}

TEST(DeviceSpecTest, LoggerKeysSetWhatTheStatusReports) {
  const struct {
    const char* deviceList;
    // Counted after the three lead and type bytes of the reply, which is why the slice below
    // starts at 3 + offset.
    std::size_t offset;  // in the status body
    const char* expect;
  } cases[] = {
      // 138-byte layout: flags (bit 0 humidity fitted, bit 1 Fahrenheit), then the sensor byte.
      {"logger:fw=10", 9, "01 06"},
      {"logger:fw=10,fahrenheit=1,humidity=0", 9, "02 02"},
      {"logger:fw=10,comment=Cold store 4°C", 25, "43 6F 6C 64 20 73 74 6F 72 65 20 34 B0 43 20"},
      // 61-byte layout: flags at 28, running, version 7.0.
      {"logger:fw=7,fahrenheit=1,humidity=0", 28, "26"},
      {"logger:fw=7,comment=", 29, "20 20 20 20"},
      // 49-byte layout: sensor byte at 0, humidity flag at 16.
      {"logger:fw=5,humidity=0", 0, "02"},
      {"logger:fw=5,humidity=0", 16, "00"},
  };
  for (const auto& c : cases) {
    VirtualLine v(c.deviceList);
    // The status request; fw 10 answers it with 3 + 138 bytes.
    const Bytes r = v.Exchange(Hex("EB 92 F0 6D"));
    const std::size_t n = Hex(c.expect).size();
    // ASSERT ends this case before the slice could read past a short or empty reply.
    ASSERT_GE(r.size(), 3 + c.offset + n) << c.deviceList;
    EXPECT_EQ(ToHex(Bytes(r.begin() + 3 + static_cast<std::ptrdiff_t>(c.offset),
                          r.begin() + 3 + static_cast<std::ptrdiff_t>(c.offset + n))),
              c.expect)
        << c.deviceList;
  }
}

// Only a plugged path opens; unplugging an open line fails it until it is replugged and reopened.
TEST(SimulatedSerialPortTest, OpensOnlyPluggedPathsAndFailsWhenUnplugged) {
  VirtualLine v("repeater");
  SimulatedSerialPort& p = v.port;
  EXPECT_EQ(p.DevicePaths(), std::vector<std::string>{VirtualLine::kPath});
  // An unknown path reports kNotFound and leaves the port closed.
  EXPECT_EQ(p.Open("/dev/ttyNONE", 19200), platform::OpenError::kNotFound);
  EXPECT_FALSE(p.IsOpen());

  ASSERT_EQ(p.Open(VirtualLine::kPath, 19200), platform::OpenError::kNone);
  // Unplugging the open path marks the port failed, makes writes return 0 and removes the path
  // from DevicePaths.
  p.Unplug(VirtualLine::kPath);
  EXPECT_TRUE(p.HasFailed());
  EXPECT_EQ(p.Write(Hex("EB 01").data(), 2), 0);
  EXPECT_TRUE(p.DevicePaths().empty());
  EXPECT_EQ(p.Open(VirtualLine::kPath, 19200), platform::OpenError::kNotFound);

  // Reopening after replug clears the failed state, and the repeater answers with its 14-byte
  // reply again.
  p.Replug(VirtualLine::kPath);
  ASSERT_EQ(p.Open(VirtualLine::kPath, 19200), platform::OpenError::kNone);
  EXPECT_FALSE(p.HasFailed());
  EXPECT_EQ(v.Exchange(Hex("EB 01")).size(), 14u);

  // The forced error sticks to the path, so every later Open of it returns that error.
  p.SetOpenError(VirtualLine::kPath, platform::OpenError::kPermissionDenied);
  EXPECT_EQ(p.Open(VirtualLine::kPath, 19200), platform::OpenError::kPermissionDenied);
}

TEST(SimulatedSerialPortTest, OpenPurgesWhatWasSentMeanwhile) {
  VirtualLine v("receiver:units=1,interval=10");
  v.port.Close();
  // With the unit's first transmission at 1 s and the port closed, those 78 bytes would sit queued
  // if Open kept them.
  v.host.AdvanceMs(5000);  // the unit transmitted at 1 s with nobody listening
  ASSERT_EQ(v.port.Open(VirtualLine::kPath, 19200), platform::OpenError::kNone);
  EXPECT_EQ(v.port.BytesWaiting(), 0);
  // Collecting 6100 ms from 5 s reaches 11.1 s, just past the unit's next transmission at 11 s.
  EXPECT_EQ(v.Collect(6100).size(), 78u);  // the next one, at 11 s
}

TEST(SimulatedSerialPortTest, AnotherSpeedReachesNoDevice) {
  VirtualLine v("repeater");
  // A request sent at 9600 baud reaches no device, so no reply comes back; at 19200 the same
  // request gets 14 bytes.
  v.port.SetBaud(9600);
  EXPECT_TRUE(v.Exchange(Hex("EB 01")).empty());
  v.port.SetBaud(19200);
  EXPECT_EQ(v.Exchange(Hex("EB 01")).size(), 14u);
}

}  // namespace
}  // namespace orv::sim::test

namespace orv::sim::test {
namespace {

TEST(SimulatedPortCatalogTest, NumbersStayWithTheirPathsAcrossUnplug) {
  platform::FakeClock clock;
  SimulatedSerialPort port(clock);
  ASSERT_TRUE(port.AddLine("/dev/ttySIM0", DeviceSpec::Default()).ok());
  ASSERT_TRUE(port.AddLine("/dev/ttySIM1", DeviceSpec::Default()).ok());
  SimulatedPortCatalog catalog(port);
  catalog.SetDriverName("/dev/ttySIM1", "btport0");
  auto entries = catalog.Enumerate();
  ASSERT_EQ(entries.size(), 2u);
  // Numbers start at 1 in the order the lines were added.
  EXPECT_EQ(entries[0].number, 1);
  EXPECT_EQ(entries[1].path, "/dev/ttySIM1");
  EXPECT_EQ(entries[1].driverName, "btport0");

  port.Unplug("/dev/ttySIM0");
  // The number stays reserved for its path while the line is unplugged, so replugging brings back
  // number 1 for the same path.
  EXPECT_FALSE(catalog.Exists(1));
  EXPECT_EQ(catalog.Enumerate().size(), 1u);
  // An unseen path gets the next number after the two already given out.
  EXPECT_EQ(catalog.NumberOf("/dev/ttyUSB7"), 3);
  port.Replug("/dev/ttySIM0");
  EXPECT_TRUE(catalog.Exists(1));
  EXPECT_EQ(catalog.PathOf(1), "/dev/ttySIM0");
  // Number 3 now belongs to /dev/ttyUSB7, but no such line exists on the port.
  EXPECT_FALSE(catalog.Exists(3));  // known, but no such line
}

}  // namespace
}  // namespace orv::sim::test
