// The Qt serial port and port catalogue on real pseudo-terminals and files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <filesystem>
#include <fstream>
#include <thread>

#include "gui/platform/QtPortCatalog.h"
#include "gui/platform/QtSerialPort.h"
#include "link/PortTables.h"
#include "sim/DeviceSpec.h"
#include "sim/PtySimulator.h"
#include "support/Bytes.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

using gui::QtPortCatalog;
using gui::QtSerialPort;
using orv::test::Bytes;
using orv::test::ToHex;
using platform::OpenError;

// Polls the port the way the link's timer does, without running the event loop,
// until pred holds or 5 s pass.
template <typename Pred>
bool PollWithoutEventLoop(QtSerialPort& port, Pred pred) {
  // The timer measures wall time, so the 5 s limit holds however long each poll takes; on timeout
  // the helper returns false instead of asserting, and the caller decides what that means.
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > 5000) return false;
    (void)port.BytesWaiting();
    // Yielding instead of sleeping keeps each poll quick while letting other threads run.
    std::this_thread::yield();
  }
  return true;
}

// A 2-byte request gets a 14-byte reply, which is read in two pieces to check Read's bounds; then
// every call on the closed port must give 0.
TEST(QtSerialPortTest, WritesGoOutAndRepliesAreSeenWithoutAnEventLoopTurn) {
  auto sim = orv::test::StartPtySimulator("repeater:id=7");
  ASSERT_NE(sim, nullptr);
  QtSerialPort port;
  // lastError is streamed only when the assertion fails, to show why the open was refused.
  ASSERT_EQ(port.Open(sim->DevicePath(), 19200), OpenError::kNone) << port.lastError();
  EXPECT_TRUE(port.IsOpen());
  const std::uint8_t request[] = {0xEB, 0x01};
  EXPECT_EQ(port.Write(request, 2), 2);
  ASSERT_TRUE(PollWithoutEventLoop(port, [&] { return port.BytesWaiting() >= 14; }));
  // Checked exactly after the wait, so no extra bytes follow the reply.
  EXPECT_EQ(port.BytesWaiting(), 14);

  // Never more than asked for, never more than waits.
  std::uint8_t buffer[64] = {};
  // Asking for 2 of the 14 waiting bytes gives exactly 2 and leaves 12.
  ASSERT_EQ(port.Read(buffer, 2), 2);
  EXPECT_EQ(ToHex(Bytes(buffer, buffer + 2)), "EB 80");
  // Asking for 60 when 12 remain gives 12; reading into buffer + 2 keeps all 14 bytes in one run
  // for the sum below.
  ASSERT_EQ(port.Read(buffer + 2, 60), 12);
  EXPECT_EQ(port.BytesWaiting(), 0);
  unsigned sum = 0;
  for (int i = 0; i < 13; ++i) sum += buffer[i];
  // The last byte is the sum of the first 13 cut to 8 bits: bytes summing to 0x1A3 must end in
  // 0xA3.
  EXPECT_EQ(buffer[13], static_cast<std::uint8_t>(sum));
  EXPECT_FALSE(port.HasFailed());

  // Once closed, Read, Write and BytesWaiting each give 0.
  port.Close();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_EQ(port.Read(buffer, 10), 0);
  EXPECT_EQ(port.Write(request, 2), 0);
  EXPECT_EQ(port.BytesWaiting(), 0);
}

// Each refused open gives its own OpenError and leaves the port closed, so the same object is
// reused for every attempt.
TEST(QtSerialPortTest, OpenTellsMissingHeldAndRefusedDevicesApart) {
  orv::test::TempDir dir;
  auto sim = orv::test::StartPtySimulator("repeater");
  ASSERT_NE(sim, nullptr);

  QtSerialPort port;
  EXPECT_EQ(port.Open(dir.File("ttyUSB9"), 19200), OpenError::kNotFound);
  EXPECT_FALSE(port.IsOpen());

  // A dangling link is a device that is gone.
  std::filesystem::create_symlink(dir.File("nothing"), dir.File("gone"));
  // The link points at a file never created, so following it fails like a missing device.
  EXPECT_EQ(port.Open(dir.File("gone"), 19200), OpenError::kNotFound);

  // Not a terminal at all.
  std::ofstream(dir.File("plain")) << "x";
  // A regular file exists but is not a terminal, so it gives kOther, not kNotFound.
  EXPECT_EQ(port.Open(dir.File("plain"), 19200), OpenError::kOther);
  EXPECT_FALSE(port.IsOpen());

  QtSerialPort holder;
  ASSERT_EQ(holder.Open(sim->DevicePath(), 19200), OpenError::kNone) << holder.lastError();
  // While holder has the device open, a second open of the same path is kBusy; once holder closes,
  // the same port object succeeds.
  EXPECT_EQ(port.Open(sim->DevicePath(), 19200), OpenError::kBusy) << port.lastError();
  EXPECT_FALSE(port.IsOpen());
  holder.Close();
  EXPECT_EQ(port.Open(sim->DevicePath(), 19200), OpenError::kNone) << port.lastError();

  // chmod 0 clears every permission bit, but root would open the file anyway, so the check runs
  // only for other users.
  if (geteuid() != 0) {  // root may open anything
    std::ofstream(dir.File("locked")) << "x";
    ASSERT_EQ(::chmod(dir.File("locked").c_str(), 0), 0);
    EXPECT_EQ(port.Open(dir.File("locked"), 19200), OpenError::kPermissionDenied);
  }
}

// IsOpen stays true after the far end goes away, so HasFailed is what tells the loss; Close clears
// it, and a reopen after Replug works again.
TEST(QtSerialPortTest, FarEndClosingFailsThePortThatQtStillCallsOpen) {
  orv::test::TempDir dir;
  auto sim = orv::test::StartPtySimulator("repeater", dir.File("ttyORV"));
  ASSERT_NE(sim, nullptr);
  QtSerialPort port;
  ASSERT_EQ(port.Open(sim->DevicePath(), 19200), OpenError::kNone) << port.lastError();
  EXPECT_FALSE(port.HasFailed());

  sim->Unplug();
  EXPECT_TRUE(PollWithoutEventLoop(port, [&] { return port.HasFailed(); }));
  EXPECT_TRUE(port.IsOpen());
  const std::uint8_t request[] = {0xEB, 0x01};
  // A failed port takes no bytes even though it still counts as open.
  EXPECT_EQ(port.Write(request, 2), 0);

  port.Close();
  EXPECT_FALSE(port.HasFailed());
  ASSERT_TRUE(sim->Replug().ok());
  ASSERT_EQ(port.Open(sim->DevicePath(), 19200), OpenError::kNone) << port.lastError();
  EXPECT_EQ(port.Write(request, 2), 2);
  EXPECT_TRUE(PollWithoutEventLoop(port, [&] { return port.BytesWaiting() >= 14; }));
  EXPECT_FALSE(port.HasFailed());
}

TEST(QtPortCatalogTest, NumbersFollowNaturalPathOrderAndStayWithTheirPaths) {
  orv::test::TempDir dir;
  for (const char* name : {"ttyUSB10", "ttyS0", "ttyUSB9", "ttyACM0", "rfcomm0", "ttyUSB11"}) {
    std::ofstream(dir.File(name)) << "";
  }
  std::vector<platform::PortEntry> system = {
      {0, dir.File("ttyUSB10"), "USB-Serial Controller"},
      {0, dir.File("ttyS0"), "ttyS0"},
      {0, dir.File("ttyUSB9"), "CP2102 USB to UART / Silicon Labs"},
      {0, dir.File("ttyACM0"), "Modem"},
  };
  // The lambda captures system by reference, so the later edits to the vector reach the next
  // Enumerate.
  QtPortCatalog catalog([&] { return system; });
  const std::vector<platform::PortEntry> first = catalog.Enumerate();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0].path, dir.File("ttyACM0"));
  EXPECT_EQ(first[1].path, dir.File("ttyS0"));
  EXPECT_EQ(first[2].path, dir.File("ttyUSB9"));
  EXPECT_EQ(first[3].path, dir.File("ttyUSB10"));
  EXPECT_EQ(first[2].driverName, "CP2102 USB to UART / Silicon Labs");
  // Sorted as ttyACM0, ttyS0, ttyUSB9, ttyUSB10, they get 1 to 4.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(first[static_cast<std::size_t>(i)].number, i + 1);

  // An extra path (a --port argument) takes the next number.
  EXPECT_EQ(catalog.NumberOf(dir.File("rfcomm0")), 5);
  // Asking again gives the same number instead of taking another.
  EXPECT_EQ(catalog.NumberOf(dir.File("rfcomm0")), 5);

  // The adapter of port 3 is pulled and another one appears.
  std::filesystem::remove(dir.File("ttyUSB9"));
  // Index 2 is ttyUSB9 in the vector's own order, not in the sorted one.
  system.erase(system.begin() + 2);
  system.push_back({0, dir.File("ttyUSB11"), "FT232R"});
  std::vector<platform::PortEntry> second = catalog.Enumerate();
  EXPECT_FALSE(catalog.Exists(3));
  // Port 3's file is gone, yet its number still maps to its old path and is not given to another
  // port.
  EXPECT_EQ(catalog.PathOf(3), dir.File("ttyUSB9"));
  ASSERT_EQ(second.size(), 5u);
  // rfcomm0 already holds 5, so the new adapter gets 6.
  EXPECT_EQ(second.back().number, 6);
  EXPECT_EQ(second.back().path, dir.File("ttyUSB11"));

  // Back again, under its old number.
  std::ofstream(dir.File("ttyUSB9")) << "";
  // Existence follows the file on disk: recreating it makes port 3 exist again without another
  // Enumerate.
  EXPECT_TRUE(catalog.Exists(3));
  EXPECT_EQ(catalog.NumberOf(dir.File("ttyUSB9")), 3);
  // Numbers start at 1, so 0 and a number never given out do not exist, and an empty path gets 0.
  EXPECT_FALSE(catalog.Exists(0));
  EXPECT_FALSE(catalog.Exists(200));
  EXPECT_EQ(catalog.NumberOf(""), 0);

  // The link leaves the Bluetooth port out by its path.
  link::PortTables tables(catalog);
  tables.Refresh();
  EXPECT_TRUE(tables.PortExists(1));
  // The catalogue knows port 5 and its file exists, so leaving it out is the work of PortTables.
  EXPECT_FALSE(tables.PortExists(5));
}

TEST(QtPortCatalogTest, NaturalOrderComparesDigitRunsAsNumbers) {
  EXPECT_TRUE(QtPortCatalog::NaturalLess("/dev/ttyUSB9", "/dev/ttyUSB10"));
  EXPECT_FALSE(QtPortCatalog::NaturalLess("/dev/ttyUSB10", "/dev/ttyUSB9"));
  EXPECT_TRUE(QtPortCatalog::NaturalLess("/dev/ttyACM1", "/dev/ttyS0"));
  // The digit runs 2 and 002 have the same value, yet the strings are not equal and ttyS2 sorts
  // first.
  EXPECT_TRUE(QtPortCatalog::NaturalLess("/dev/ttyS2", "/dev/ttyS002x"));
  // A path is not less than itself, as a strict order used for sorting needs.
  EXPECT_FALSE(QtPortCatalog::NaturalLess("/dev/ttyS1", "/dev/ttyS1"));
  // A path that is a prefix of another sorts before it.
  EXPECT_TRUE(QtPortCatalog::NaturalLess("/dev/ttyS", "/dev/ttyS0"));
}

}  // namespace
}  // namespace orv::integration
