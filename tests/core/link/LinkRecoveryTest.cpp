/*
 * Exercises a CTessadyn link on a LinkRig in virtual time, covering how the poll timer reads the
 * fake port, frames split across ticks, real-time readings, and recovery when a device is lost, a
 * port fails mid-scan or an open is refused for permission. Each test builds its own rig, plugs
 * paths into the fake catalog and calls Start. It then advances the fake timers or runs until the
 * scan ends. Finally it checks the port's open, read and write records, the link counters, the
 * status text and the listener's messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkRig.h"

namespace orv::link::test {
namespace {

using platform::OpenError;

// A 25,000-byte backlog is read as 20,000 bytes on the first 20 ms tick and the remaining 5,000 on
// the next, so one tick takes at most 20,000. Zero bytes never form a frame, so every byte is
// counted as skipped and none as dropped, and the ring ends empty.
TEST(LinkPoll, TakesAtMostOneRingOfWaitingBytesPerTick) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.link.Start();
  rig.port.Feed(Bytes(25'000, 0x00));
  rig.fakeTimers.AdvanceMs(20);
  EXPECT_EQ(rig.port.reads, std::vector<int>{20'000});
  EXPECT_EQ(rig.port.BytesWaiting(), 5'000);
  rig.fakeTimers.AdvanceMs(20);
  EXPECT_EQ(rig.port.reads, (std::vector<int>{20'000, 5'000}));
  const LinkCounters c = rig.link.Counters();
  EXPECT_EQ(c.bytesReceived, 25'000u);
  EXPECT_EQ(c.bytesDropped, 0u);
  EXPECT_EQ(c.frames.bytesSkipped, 25'000u);
  EXPECT_EQ(rig.link.ring().Size(), 0);
}

TEST(LinkPoll, FramesSplitAcrossTicksAreJoined) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.link.Start();
  const Bytes frame = LoggerStatusFrame(0x22, "SPLIT");
  // A type 0x22 frame is 3 header bytes plus a 138-byte body, so 141 bytes. The first 70 arrive
  // alone, and no status may be counted until the remaining 71 are fed on the next tick.
  rig.port.Feed(Bytes(frame.begin(), frame.begin() + 70));
  rig.fakeTimers.AdvanceMs(20);
  EXPECT_EQ(rig.link.Counters().frames.loggerStatuses, 0u);
  rig.port.Feed(Bytes(frame.begin() + 70, frame.end()));
  rig.fakeTimers.AdvanceMs(20);
  EXPECT_EQ(rig.link.Counters().frames.loggerStatuses, 1u);
  EXPECT_EQ(rig.link.loggerRecord().comment, "SPLIT");
  EXPECT_EQ(rig.listener.Count(LinkMessage::kStatusArrived, 0, 0), 1);
}

TEST(LinkPoll, RealTimeReadingsAreTakenFromTheirOffsets) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.link.Start();
  // Form A: three 8-bit readings at body offsets 7, 8, 9 (external, temperature, humidity).
  rig.port.Feed(orv::test::Hex("FF 55 AA 00 00 00 00 00 00 00 21 42 63"));
  rig.fakeTimers.AdvanceMs(20);
  EXPECT_EQ(rig.listener.Count(LinkMessage::kRealTimeValues, 0, 0), 1);
  EXPECT_FALSE(rig.link.realTime().wide);
  // With the 8-bit form, wide stays false and each raw value is one byte taken as it stands.
  EXPECT_EQ(std::vector<int>(rig.link.realTime().raw, rig.link.realTime().raw + 3),
            (std::vector<int>{0x21, 0x42, 0x63}));
  // Form B: three 16-bit big-endian readings at body offsets 13, 15 and 17.
  rig.port.Feed(
      orv::test::Hex("FF 55 BB 00 00 00 00 00 00 00 00 00 00 00 00 00 01 02 03 04 05 06 00 00 00"));
  rig.fakeTimers.AdvanceMs(20);
  // After the FF 55 BB frame, wide is set and each raw value joins two bytes high first: for
  // example, 01 02 gives 0x0102 = 258.
  EXPECT_TRUE(rig.link.realTime().wide);
  EXPECT_EQ(std::vector<int>(rig.link.realTime().raw, rig.link.realTime().raw + 3),
            (std::vector<int>{0x0102, 0x0304, 0x0506}));
}

TEST(LinkRecovery, LostDeviceIsSearchedForUntilItIsBack) {
  // The loss is seen either as a port error or as the device node vanishing.
  for (const bool portError : {true, false}) {
    LinkRig rig;
    const int n = rig.catalog.Add("/dev/ttyUSB0");
    rig.devices["/dev/ttyUSB0"] = Receiver();
    rig.link.Start();
    ASSERT_TRUE(rig.RunScan());
    ASSERT_TRUE(rig.link.Connected());

    // Unplug only removes the number from the present set, so Enumerate and Exists lose it while
    // PathOf keeps the path. Replug later restores the same number.
    rig.catalog.Unplug(n);
    if (portError) rig.port.failed = true;
    // The link must notice the loss within 1100 ms of virtual time. The streamed flag tells which
    // loop variant failed.
    ASSERT_TRUE(rig.RunUntil([&] { return !rig.link.Connected(); }, 1100)) << portError;
    EXPECT_EQ(rig.link.StatusText(), "Connection lost: /dev/ttyUSB0\nSearching again...");
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_TRUE(rig.link.scanner().AwaitingDevice());

    // Rescans every few seconds; each finds nothing while the device is away.
    rig.fakeTimers.AdvanceMs(10'000);
    // At least two rescans end in 10 s, yet the path was opened only once in total. Rescans while
    // the device is away must not reopen it.
    EXPECT_GE(rig.listener.Count(LinkMessage::kScanFinished, 0, 0), 2);
    EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");
    EXPECT_EQ(rig.Opens("/dev/ttyUSB0"), 1);

    rig.catalog.Replug(n);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.link.Connected(); }, 10'000));
    EXPECT_EQ(rig.link.StatusText(), "Receiver was detected ");
    EXPECT_FALSE(rig.link.scanner().AwaitingDevice());
    // Reconnecting is the second open of the path.
    EXPECT_EQ(rig.Opens("/dev/ttyUSB0"), 2);

    // Connected again, it stays so.
    const auto scans = rig.listener.Count(LinkMessage::kLinkState, 1, 1);
    // No new kLinkState (1, 1) message may appear in 10 s once connected. The scan tests see that
    // message once per Start.
    rig.fakeTimers.AdvanceMs(10'000);
    EXPECT_EQ(rig.listener.Count(LinkMessage::kLinkState, 1, 1), scans);
  }
}

// Three seconds a port means the scan is still on USB0 at 500 ms. Setting failed makes HasFailed
// true for the next 20 ms poll. The link must then close the port while the scan keeps running,
// and later open USB1, so each path is opened exactly once.
TEST(LinkRecovery, PortFailingDuringAScanIsClosedAndTheScanGoesOn) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.catalog.Add("/dev/ttyUSB1");
  rig.link.Start();
  rig.fakeTimers.AdvanceMs(500);
  rig.port.failed = true;
  rig.fakeTimers.AdvanceMs(20);
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_TRUE(rig.link.ScanRunning());
  ASSERT_TRUE(rig.RunScan());
  EXPECT_EQ(rig.port.opens, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1"}));
  EXPECT_FALSE(rig.link.scanner().AwaitingDevice());
  EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");
}

// USB0 is refused every time, so the scanner opens it once plus kPermissionRetries more times
// before moving to USB1. Only one prompt appears, and its text must name the path and the dialout
// group.
TEST(LinkRecovery, PermissionRefusalIsRetriedThenHintedOnce) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.catalog.Add("/dev/ttyUSB1");
  rig.port.openResult = [](const std::string& path) {
    return path == "/dev/ttyUSB0" ? OpenError::kPermissionDenied : OpenError::kNone;
  };
  rig.link.Start();
  ASSERT_TRUE(rig.RunScan());
  EXPECT_EQ(rig.Opens("/dev/ttyUSB0"), 1 + LinkScanner::kPermissionRetries);
  EXPECT_EQ(rig.Opens("/dev/ttyUSB1"), 1);
  ASSERT_EQ(rig.prompt.shown().size(), 1u);
  const std::string& hint = rig.prompt.shown()[0].text;
  EXPECT_NE(hint.find("/dev/ttyUSB0"), std::string::npos) << hint;
  EXPECT_NE(hint.find("dialout"), std::string::npos) << hint;
  EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");

  // A later scan retries the port but does not repeat the hint.
  rig.link.Start();
  // A second scan doubles the USB0 open count, but the prompt count stays at one.
  ASSERT_TRUE(rig.RunScan());
  EXPECT_EQ(rig.Opens("/dev/ttyUSB0"), 2 * (1 + LinkScanner::kPermissionRetries));
  EXPECT_EQ(rig.prompt.shown().size(), 1u);
}

TEST(LinkRecovery, PortThatBecomesReadableIsScannedWithoutAHint) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.devices["/dev/ttyUSB0"] = WirelessUnitReplying(0x00);
  // The lambda captures refusals by reference and decrements it on every open, so opens 1 and 2
  // are refused and open 3 succeeds. The repeater then answers, and no hint is shown.
  int refusals = 2;
  rig.port.openResult = [&](const std::string&) {
    return refusals-- > 0 ? OpenError::kPermissionDenied : OpenError::kNone;
  };
  rig.link.Start();
  ASSERT_TRUE(rig.RunScan(5000));
  EXPECT_EQ(rig.Opens("/dev/ttyUSB0"), 3);
  EXPECT_EQ(rig.link.StatusText(), "Repeater was detected !");
  EXPECT_TRUE(rig.prompt.shown().empty());
}

}  // namespace
}  // namespace orv::link::test
