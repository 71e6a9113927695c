/*
 * Drives whole port scans through LinkRig and checks which paths are opened and in what order. It
 * also checks the exact requests written to each port, the virtual time a scan takes, and how each
 * outcome shows in status text, settings, scan state and listener messages. The cases cover the
 * last-known-port and user-selected orders, a cradle with and without a logger, wireless units
 * told apart by their reply, checksum rejection, a restart during a scan, a timer that fails to
 * start and stopping the link.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LinkRig.h"

namespace orv::link::test {
namespace {

using platform::timer_id::kPortPoll;
using platform::timer_id::kScanTick;

// The list is 1 + 5 + 1 + 5 = 12 writes, which is what a port that never answers receives.
std::vector<Bytes> OnePortProbe() {
  // Receiver request at once, five logger status requests, the cradle wake-up,
  // five cradle status requests.
  std::vector<Bytes> w = {kReceiverRequest};
  for (int i = 0; i < 5; ++i) w.push_back(kLoggerRequest);
  w.push_back(Bytes(100, 0));
  for (int i = 0; i < 5; ++i) w.push_back(kCradleRequest);
  return w;
}

// The catalog numbers ports from 1 in the order they were added, so port number 2 is /dev/ttyUSB1.
// The saved port is tried first, then every port from the first, so USB1 is opened twice.
TEST(LinkScan, LastKnownPortFirstThenEveryPortFromTheFirst) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.catalog.Add("/dev/ttyUSB1");
  rig.catalog.Add("/dev/ttyS0");
  rig.settings.SetLastPortFlag(true);
  rig.settings.SetPortNumber(2);

  rig.link.Start();
  ASSERT_TRUE(rig.RunScan());

  EXPECT_EQ(rig.port.opens, (std::vector<std::string>{"/dev/ttyUSB1", "/dev/ttyUSB0",
                                                      "/dev/ttyUSB1", "/dev/ttyS0"}));
  EXPECT_EQ(rig.port.baud(), 19200);
  const auto probe = OnePortProbe();
  ASSERT_GE(rig.port.writes.size(), probe.size());
  for (std::size_t i = 0; i < probe.size(); ++i) {
    EXPECT_EQ(rig.port.writes[i].path, "/dev/ttyUSB1");
    EXPECT_EQ(rig.port.writes[i].bytes, probe[i]) << i;
  }
  // Four opens times 12 writes gives 48 writes in all.
  EXPECT_EQ(rig.port.writes.size(), 4 * probe.size());
  // Three seconds a port.
  EXPECT_EQ(rig.fakeTimers.NowMs(), 12'000);
  EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");
  // A scan that finds nothing clears the saved last-port flag.
  EXPECT_FALSE(rig.settings.LastPortFlag());
  EXPECT_FALSE(rig.link.Connected());
  EXPECT_EQ(rig.listener.Count(LinkMessage::kLinkState, 1, 1), 1);
  EXPECT_EQ(rig.listener.Count(LinkMessage::kScanFinished, 0, 0), 1);
  EXPECT_FALSE(rig.fakeTimers.IsRunning(kScanTick));
  const auto& texts = rig.listener.texts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Scanning port 2 \n.....Cradle Wakeup....."),
            texts.end());
  EXPECT_EQ(texts.back(), "Tessadyn was not found");

  // The scan does not end a second time on a later tick.
  rig.fakeTimers.AdvanceMs(2000);
  // Two more seconds must bring no second kScanFinished and no change of text.
  EXPECT_EQ(rig.listener.Count(LinkMessage::kScanFinished, 0, 0), 1);
  EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");
}

TEST(LinkScan, UserSelectedPortsOnlyInTheirOrder) {
  LinkRig rig;
  for (const char* p : {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3"}) {
    rig.catalog.Add(p);
  }
  // The numbers 3 and 1 map to USB2 and USB0. Only those ports are opened, and in the order given.
  rig.link.ConnectToPorts({3, 1});
  ASSERT_TRUE(rig.RunScan());
  EXPECT_EQ(rig.port.opens, (std::vector<std::string>{"/dev/ttyUSB2", "/dev/ttyUSB0"}));
  EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");
  EXPECT_EQ(rig.listener.Count(LinkMessage::kScanFinished, 0, 0), 1);
  EXPECT_FALSE(rig.link.scanner().UserListMark());
}

TEST(LinkScan, UserListMarkSurvivesAConnectionAndEndsTheNextFailedScanAtOnce) {
  LinkRig rig;
  for (const char* p : {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2"}) rig.catalog.Add(p);
  rig.devices["/dev/ttyUSB2"] = CradleWithLogger("");

  // Connecting through the user list on port 3 saves port 3 and leaves UserListMark set.
  rig.link.ConnectToPorts({3});
  ASSERT_TRUE(rig.RunScan());
  ASSERT_TRUE(rig.link.LoggerDetected());
  EXPECT_EQ(rig.port.opens, std::vector<std::string>{"/dev/ttyUSB2"});
  EXPECT_TRUE(rig.link.scanner().UserListMark());
  EXPECT_TRUE(rig.settings.LastPortFlag());
  EXPECT_EQ(rig.settings.PortNumber(), 3);

  // The device no longer answers: the last port is tried, then nothing else.
  rig.devices.clear();
  rig.port.opens.clear();
  rig.link.Start();
  // With the mark set, the failed scan tries only the saved port and then ends, clearing the mark.
  ASSERT_TRUE(rig.RunScan());
  EXPECT_EQ(rig.port.opens, std::vector<std::string>{"/dev/ttyUSB2"});
  EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");
  EXPECT_FALSE(rig.link.scanner().UserListMark());

  // And the scan after that goes through all ports again.
  rig.port.opens.clear();
  rig.link.Start();
  ASSERT_TRUE(rig.RunScan());
  EXPECT_EQ(rig.port.opens,
            (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2"}));
}

TEST(LinkScan, CradleWithoutLoggerEndsAfterTwentyOneRequests) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.devices["/dev/ttyUSB0"] = CradleOnly();
  rig.link.Start();
  ASSERT_TRUE(rig.RunScan());

  // After the first cradle request is answered: 21 logger status requests with
  // a logger wake-up after the 5th, 10th, 15th and 20th.
  std::vector<Bytes> want;
  // The loop gives 21 logger requests with a 4000-byte wake-up after the 5th, 10th, 15th and 20th,
  // so 25 writes.
  for (int i = 1; i <= 21; ++i) {
    want.push_back(kLoggerRequest);
    if (i % 5 == 0) want.push_back(Bytes(4000, 0));
  }
  const auto& w = rig.port.writes;
  const auto firstCradle =
      std::find_if(w.begin(), w.end(), [](const auto& x) { return x.bytes == kCradleRequest; });
  ASSERT_NE(firstCradle, w.end());
  std::vector<Bytes> after;
  for (auto it = firstCradle + 1; it != w.end(); ++it) after.push_back(it->bytes);
  EXPECT_EQ(after, want);

  // Cradle answered on the 1750 ms tick, taken at 2000, 22 wait ticks, end on the next.
  EXPECT_EQ(rig.fakeTimers.NowMs(), 2000 + 23 * 250);
  EXPECT_EQ(rig.link.StatusText(), "Tessadyn was not found");
  // The cradle alone leaves the link connected with the port open, even though the scan reports
  // that nothing was found.
  EXPECT_TRUE(rig.link.CradleFound());
  EXPECT_TRUE(rig.link.Connected());
  EXPECT_FALSE(rig.link.LoggerDetected());
  EXPECT_TRUE(rig.port.IsOpen());
  EXPECT_TRUE(rig.settings.LastPortFlag());
  EXPECT_EQ(rig.listener.Count(LinkMessage::kScanFinished, 0, 0), 1);
  EXPECT_EQ(rig.listener.Count(LinkMessage::kStatusArrived, 0, 1), 1);
  const auto& texts = rig.listener.texts;
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Scanning port 1 \n.....Cradle Wakeup.OK\n"),
            texts.end());
}

TEST(LinkScan, LoggerInCradleIsDetectedWithItsComment) {
  struct Case {
    std::string comment;
    std::string text;
  };
  // The third literal is split after \xB0 so that the hex escape ends there. Otherwise \xB0C would
  // be read as one escape.
  for (const Case& c : {Case{"LAB 7", "Cradle with\nLAB 7\nwas detected"},
                        Case{"", "Cradle with a Tessadyn is connected"},
                        // Frame texts are Windows-1252, trimmed at both ends.
                        Case{"  Fridge 5\xB0"
                             "C",
                             "Cradle with\nFridge 5\u00B0C\nwas detected"}}) {
    LinkRig rig;
    rig.catalog.Add("/dev/ttyACM0");
    rig.devices["/dev/ttyACM0"] = CradleWithLogger(c.comment);
    rig.link.Start();
    ASSERT_TRUE(rig.RunScan());
    EXPECT_EQ(rig.link.StatusText(), c.text);
    EXPECT_TRUE(rig.link.LoggerDetected());
    EXPECT_TRUE(rig.link.Connected());
    EXPECT_EQ(rig.link.scanState(), ScanState::kDetected);
    EXPECT_EQ(rig.listener.Count(LinkMessage::kLinkState, 3, 0), 1);
    EXPECT_EQ(rig.listener.Count(LinkMessage::kScanFinished, 1, 0), 1);
    EXPECT_EQ(std::get<0>(rig.listener.messages.back()), 99);
    EXPECT_FALSE(rig.fakeTimers.IsRunning(kScanTick));
    EXPECT_TRUE(rig.port.IsOpen());
  }
}

TEST(LinkScan, WirelessUnitsAreNamedByTheirReply) {
  struct Case {
    std::string name;
    LinkRig::Reply device;
    std::string text;
    ScanState state;
    std::int64_t doneMs;  // the tick after the answer
  };
  // The receiver answers the first logger status request (250 ms); the wireless
  // units answer the receiver request sent when the port opens.
  const std::vector<Case> cases = {
      {"receiver fixed reply", Receiver(), "Receiver was detected ", ScanState::kReceiver, 500},
      {"repeater", WirelessUnitReplying(0x00), "Repeater was detected !", ScanState::kRepeater,
       250},
      {"transmitter", WirelessUnitReplying(0x40), "Transmitter was detected", ScanState::kRepeater,
       250},
      {"receiver reply", WirelessUnitReplying(0x80), "Receiver was detected ", ScanState::kRepeater,
       250},
  };
  // The settings bytes 0x00, 0x40 and 0x80 choose the repeater, transmitter and receiver texts,
  // while the scan state stays kRepeater. Unlike the logger case, none of these sends
  // kScanFinished (1, 0).
  for (const Case& c : cases) {
    LinkRig rig;
    rig.catalog.Add("/dev/ttyUSB0");
    rig.devices["/dev/ttyUSB0"] = c.device;
    rig.link.Start();
    ASSERT_TRUE(rig.RunScan()) << c.name;
    EXPECT_EQ(rig.link.StatusText(), c.text) << c.name;
    EXPECT_EQ(rig.link.scanState(), c.state) << c.name;
    EXPECT_TRUE(rig.link.Connected()) << c.name;
    EXPECT_TRUE(rig.settings.LastPortFlag()) << c.name;
    EXPECT_EQ(rig.listener.Count(LinkMessage::kLinkState, 3, 0), 1) << c.name;
    EXPECT_EQ(rig.listener.Count(LinkMessage::kScanFinished, 1, 0), 0) << c.name;
    EXPECT_FALSE(rig.fakeTimers.IsRunning(kScanTick)) << c.name;
    EXPECT_EQ(rig.fakeTimers.NowMs(), c.doneMs) << c.name;
  }
}

TEST(LinkScan, RepeaterReplyWithBadChecksumChangesNothing) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  // A checksum error of +1 makes the last byte one above Sum8 of the frame.
  rig.devices["/dev/ttyUSB0"] = WirelessUnitReplying(0x00, +1);
  rig.link.Start();
  rig.fakeTimers.AdvanceMs(240);
  // The reply is fed when the receiver request is written on open, and the next poll rejects it.
  // The 250 ms scan tick then leaves the state at kProbe with TickCounter 1.
  EXPECT_EQ(rig.link.Counters().frames.checksumFailures, 1u);
  EXPECT_EQ(rig.link.scanState(), ScanState::kProbe);
  rig.fakeTimers.AdvanceMs(20);
  EXPECT_EQ(rig.link.scanState(), ScanState::kProbe);
  EXPECT_EQ(rig.link.scanner().TickCounter(), 1);
  EXPECT_TRUE(rig.link.ScanRunning());
  EXPECT_EQ(rig.listener.Count(LinkMessage::kStatusArrived, 0, 2), 0);

  // The same reply with its right checksum ends the scan at the next tick.
  rig.port.Feed(RepeaterReply(0x00));
  // The same reply with its right checksum must end the scan within 300 ms.
  ASSERT_TRUE(rig.RunScan(300));
  EXPECT_EQ(rig.link.StatusText(), "Repeater was detected !");
  EXPECT_EQ(rig.listener.Count(LinkMessage::kStatusArrived, 0, 2), 1);
}

TEST(LinkScan, SecondStartDuringAScanBeginsAgainWithOnePollTimer) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.catalog.Add("/dev/ttyUSB1");
  rig.link.Start();
  rig.fakeTimers.AdvanceMs(4000);  // on the second port by now
  ASSERT_EQ(rig.port.path(), "/dev/ttyUSB1");
  // At three seconds a port, the scan is on USB1 at 4000 ms. A second Start reopens USB0 at once
  // and resets the text.
  rig.link.Start();
  EXPECT_EQ(rig.port.path(), "/dev/ttyUSB0");
  EXPECT_EQ(rig.link.StatusText(), "Scanning port 1 \n");
  ASSERT_TRUE(rig.RunScan());
  EXPECT_EQ(rig.port.opens, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/ttyUSB1",
                                                      "/dev/ttyUSB0", "/dev/ttyUSB1"}));
  EXPECT_EQ(rig.listener.Count(LinkMessage::kLinkState, 1, 1), 2);
  // Start ran twice, but the poll timer was started only once, at 20 ms.
  EXPECT_EQ(rig.timers.starts[kPortPoll], 1);
  EXPECT_EQ(rig.fakeTimers.IntervalOf(kPortPoll), 20);
  EXPECT_EQ(rig.listener.Count(LinkMessage::kScanFinished, 0, 0), 1);
}

TEST(LinkScan, TimerThatCannotBeCreatedIsReported) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  // The scan-tick timer fails to start, so one "SetTimer failed" prompt must appear while the poll
  // timer still runs.
  rig.fakeTimers.FailNextStart(kScanTick);
  rig.link.Start();
  ASSERT_EQ(rig.prompt.shown().size(), 1u);
  EXPECT_EQ(rig.prompt.shown()[0].text, "SetTimer failed");
  EXPECT_TRUE(rig.fakeTimers.IsRunning(kPortPoll));
}

TEST(LinkScan, StopLinkClosesAndForgetsTheLastPort) {
  LinkRig rig;
  rig.catalog.Add("/dev/ttyUSB0");
  rig.devices["/dev/ttyUSB0"] = Receiver();
  rig.link.Start();
  ASSERT_TRUE(rig.RunScan());
  ASSERT_TRUE(rig.link.Connected());
  // Stopping closes the port, leaves receiver mode and clears the last-port flag, and the last
  // notification must be {104, 0, 0}.
  rig.link.StopLink();
  EXPECT_FALSE(rig.link.Connected());
  EXPECT_FALSE(rig.port.IsOpen());
  EXPECT_FALSE(rig.link.ReceiverMode());
  EXPECT_FALSE(rig.settings.LastPortFlag());
  EXPECT_EQ(rig.listener.messages.back(), (RecordingListener::Message{104, 0, 0}));
}

}  // namespace
}  // namespace orv::link::test
