// Port scans against the in-memory simulated devices, in virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LinkObserver.h"
#include "SimRig.h"
#include "link/CTessadyn.h"
#include "link/ConnectedState.h"
#include "link/SettingsLinkAdapter.h"
#include "platform/FakeClock.h"
#include "platform/FakeTimerHost.h"
#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "sim/DeviceSpec.h"
#include "sim/SimulatedPortCatalog.h"
#include "sim/SimulatedSerialPort.h"
#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

using link::LinkMessage;
using orv::test::ToHex;

// One expected outcome of a full scan of a single simulated line: what the line simulates, whether
// it answers at all, and what status, messages, connection state, writes and port dialog text must
// show afterwards.
struct DeviceCase {
  const char* deviceList;
  bool silent;
  const char* finalText;
  bool identified;   // 104 (3, 0) sent
  int scanFinished;  // first value of 99, -1 when none is sent
  bool connected;
  std::vector<std::string> firstWrites;  // what the link wrote first, in order
  const char* portState;                 // how the port dialog names the device
};

TEST(SimulatedScanTest, EachDeviceIsToldByItsAnswers) {
  // The logger status request as WrittenHex prints it. It is four bytes, so it never turns into
  // "burst".
  const std::string kLoggerRequest = "EB 92 F0 6D";
  const std::vector<DeviceCase> cases = {
      // The receiver answers the receiver request at once: nothing else is sent.
      {"receiver:units=3",
       false,
       "Receiver was detected ",
       true,
       -1,
       true,
       {"EB 01"},
       "Receiver is connected (v.2.300)"},
      // Without that answer, its fixed reply to the first logger status request tells it.
      {"receiver:units=3,reply=0",
       false,
       "Receiver was detected ",
       true,
       -1,
       true,
       {"EB 01", kLoggerRequest},
       "Receiver is connected"},
      {"repeater:version=1.0",
       false,
       "Repeater was detected !",
       true,
       -1,
       true,
       {"EB 01"},
       "Repeater is Connected "},
      {"transmitter:version=1.5",
       false,
       "Transmitter was detected",
       true,
       -1,
       true,
       {"EB 01"},
       "Transmitter is connected (v.1.500)"},
      // A cradle alone stays connected, but no logger answers in it.
      {"cradle:kind=2",
       false,
       "Tessadyn was not found",
       false,
       0,
       true,
       {"EB 01", kLoggerRequest, kLoggerRequest, kLoggerRequest, kLoggerRequest, kLoggerRequest,
        "burst", "BE 29 F0"},
       "Cradle is connected"},
      {"cradle:kind=2,logger=fw10",
       false,
       "Cradle with\nLab bench 21°C\nwas detected",
       true,
       1,
       true,
       {"EB 01", kLoggerRequest},
       "Cradle with a Tessadyn is connected"},
      {"receiver:units=3", true, "Tessadyn was not found", false, 0, false, {"EB 01"}, ""},
  };
  // Each case builds its own SimRig, so virtual time, recorded writes and settings start fresh. An
  // ASSERT failure below returns from the whole test and skips the remaining cases.
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(std::string(c.deviceList) + (c.silent ? " (silent)" : ""));
    SimRig rig;
    rig.AddLine("/dev/ttyUSB0", c.deviceList);
    // Silencing is applied before Start, so even the first request on the line goes unanswered.
    if (c.silent) rig.simPort.Line("/dev/ttyUSB0")->SetSilent(true);
    rig.Build();
    rig.link->Start();
    ASSERT_TRUE(rig.RunScan());

    EXPECT_EQ(rig.link->StatusText(), c.finalText);
    // front() and back() are read only after this check, because on an empty vector they would be
    // undefined.
    ASSERT_FALSE(rig.observer->texts.empty());
    EXPECT_EQ(rig.observer->texts.front(), "Scanning port 1 \n");
    EXPECT_EQ(rig.observer->texts.back(), c.finalText);
    EXPECT_EQ(rig.observer->Identified(), c.identified ? 1 : 0);
    // The (1, 0) and (0, 0) scan-finished messages are counted separately. With scanFinished -1,
    // as in the receiver rows, neither may appear. With 0, as in the lone cradle, exactly one (0,
    // 0) must appear.
    EXPECT_EQ(rig.observer->Count(LinkMessage::kScanFinished, 1, 0), c.scanFinished == 1 ? 1 : 0);
    EXPECT_EQ(rig.observer->Count(LinkMessage::kScanFinished, 0, 0), c.scanFinished == 0 ? 1 : 0);
    EXPECT_EQ(rig.link->Connected(), c.connected);
    // The stored last-port flag must follow the connection: set when a device stays connected,
    // clear for the silent line.
    EXPECT_EQ(rig.settings.LastPortFlag(), c.connected);
    EXPECT_EQ(link::ConnectedStateText(*rig.link), c.portState);
    const std::vector<std::string> written = rig.WrittenHex();
    // The size check comes first because the prefix below is cut with begin() + n, which needs at
    // least n writes.
    ASSERT_GE(written.size(), c.firstWrites.size());
    EXPECT_EQ(std::vector<std::string>(written.begin(),
                                       written.begin() + static_cast<long>(c.firstWrites.size())),
              c.firstWrites);
    // For these rows the listed writes must be the whole write log. The transmitter row therefore
    // allows only EB 01, and the receiver row with reply=0 allows exactly EB 01 and one logger
    // request.
    if (c.identified && c.scanFinished == -1) {
      // The wireless units are found by the receiver request alone.
      EXPECT_EQ(rig.port.writes.size(), c.firstWrites.size());
    }
  }
}

TEST(SimulatedScanTest, CradleWithoutLoggerGivesUpAfterTwentyOneLoggerRequests) {
  SimRig rig;
  rig.AddLine("/dev/ttyUSB0", "cradle:kind=2");
  rig.Build();
  rig.link->Start();
  ASSERT_TRUE(rig.RunScan());
  // After the cradle answered: 21 logger status requests, a logger wake-up on the 5th,
  // 10th, 15th and 20th.
  const std::vector<std::string> written = rig.WrittenHex();
  // Searching with reverse iterators finds the last cradle answer. Its base() points just past
  // that write, so "after" excludes the answer itself.
  auto cradleAnswered = std::find(written.rbegin(), written.rend(), "BE 29 F0");
  ASSERT_NE(cradleAnswered, written.rend());
  const std::vector<std::string> after(cradleAnswered.base(), written.end());
  EXPECT_EQ(std::count(after.begin(), after.end(), "EB 92 F0 6D"), 21);
  // Every write longer than eight bytes counts as a burst here, so any extra long write after the
  // cradle's answer would also break this count.
  EXPECT_EQ(std::count(after.begin(), after.end(), "burst"), 4);
  EXPECT_TRUE(rig.link->CradleFound());
  EXPECT_FALSE(rig.link->LoggerDetected());
  EXPECT_TRUE(rig.observer->Saw("OK\n"));
}

// The stored port numbers are one-based. With the flag set, port 2 makes the scan open ttyUSB1
// first. Then every line is tried from the start, so ttyUSB1 is opened twice, and the scan stops
// at ttyUSB2, the only line that answers.
TEST(SimulatedScanTest, LastKnownPortFirstThenEveryPortInOrder) {
  SimRig rig;
  rig.AddLine("/dev/ttyUSB0", "receiver:units=1");
  rig.AddLine("/dev/ttyUSB1", "receiver:units=1");
  rig.AddLine("/dev/ttyUSB2", "receiver:units=1");
  rig.simPort.Line("/dev/ttyUSB0")->SetSilent(true);
  rig.simPort.Line("/dev/ttyUSB1")->SetSilent(true);
  rig.settings.SetLastPortFlag(true);
  rig.settings.SetPortNumber(2);
  rig.Build();
  rig.link->Start();
  ASSERT_TRUE(rig.RunScan());

  EXPECT_EQ(rig.port.opens, (std::vector<std::string>{"/dev/ttyUSB1", "/dev/ttyUSB0",
                                                      "/dev/ttyUSB1", "/dev/ttyUSB2"}));
  EXPECT_EQ(rig.link->StatusText(), "Receiver was detected ");
  EXPECT_EQ(rig.link->PathOf(rig.link->CurrentPort()), "/dev/ttyUSB2");
  EXPECT_TRUE(rig.settings.LastPortFlag());
  // ttyUSB2 is the third line, so it is saved as port 3.
  EXPECT_EQ(rig.settings.PortNumber(), 3);
}

// Saves go through a real CSettings in a temporary home. Fresh CSettings objects then Load that
// file, so the checks see what reached disk and not what is held in memory.
TEST(SimulatedScanTest, FoundPortReachesTheSettingsFileAndNothingFoundClearsIt) {
  orv::test::TempDir home;
  const auto now = analysis::DateTime::FromTicks(0);
  {
    settings::CSettings settings(home.path().string(), sensors::BuildSensorCatalogue(6), now);
    link::SettingsLinkAdapter adapter(settings);
    SimRig rig;
    rig.AddLine("/dev/ttyUSB0", "repeater");
    rig.AddLine("/dev/ttyUSB1", "transmitter");
    rig.simPort.Line("/dev/ttyUSB0")->SetSilent(true);
    rig.Build(&adapter);
    rig.link->Start();
    ASSERT_TRUE(rig.RunScan());
    EXPECT_EQ(rig.link->StatusText(), "Transmitter was detected");
    EXPECT_TRUE(adapter.lastSave().ok()) << adapter.lastSave().ToString();
  }
  settings::CSettings reread(home.path().string(), sensors::BuildSensorCatalogue(6), now);
  ASSERT_TRUE(reread.Load().ok());
  EXPECT_EQ(reread.lastPortValid, 1);
  // The transmitter was found on ttyUSB1, the second line, so it is stored as port 2.
  EXPECT_EQ(reread.lastPortNumber, 2);

  {
    link::SettingsLinkAdapter adapter(reread);
    SimRig rig;
    rig.AddLine("/dev/ttyUSB0", "repeater");
    rig.AddLine("/dev/ttyUSB1", "transmitter");
    rig.simPort.Line("/dev/ttyUSB0")->SetSilent(true);
    rig.simPort.Line("/dev/ttyUSB1")->SetSilent(true);
    rig.Build(&adapter);
    rig.link->Start();
    ASSERT_TRUE(rig.RunScan());
    // The reread settings, valid with port 2, make this scan open ttyUSB1 before anything else.
    EXPECT_EQ(rig.port.opens.front(), "/dev/ttyUSB1");  // the last port first
    EXPECT_EQ(rig.link->StatusText(), "Tessadyn was not found");
  }
  settings::CSettings cleared(home.path().string(), sensors::BuildSensorCatalogue(6), now);
  ASSERT_TRUE(cleared.Load().ok());
  // A scan that finds nothing on any line stores the last port as not valid.
  EXPECT_EQ(cleared.lastPortValid, 0);
}

// Every file creation fails with ENOSPC, and the adapter hands each failure it reports to the
// callback, so reported holds exactly the failures that were surfaced.
TEST(SimulatedScanTest, FailingSettingsSaveIsReportedOnceUntilASaveWorks) {
  orv::test::TempDir home;
  settings::CSettings settings(home.path().string(), sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromTicks(0));
  orv::test::FaultyFileSystem fs;
  fs.FailOn(orv::test::FaultyFileSystem::Op::kCreateNew, ENOSPC);
  std::vector<std::string> reported;
  link::SettingsLinkAdapter adapter(
      settings, [&](const platform::Status& s) { reported.push_back(s.ToString()); }, fs);
  SimRig rig;
  rig.AddLine("/dev/ttyUSB0", "receiver:units=1");
  rig.AddLine("/dev/ttyUSB1", "receiver:units=1");
  rig.simPort.Line("/dev/ttyUSB0")->SetSilent(true);
  rig.Build(&adapter);
  rig.link->Start();
  ASSERT_TRUE(rig.RunScan());
  // Every port tried saved the file, and so did the find: one report for all of them.
  EXPECT_EQ(rig.link->StatusText(), "Receiver was detected ");
  // GE rather than EQ leaves room for extra saves, while the number of reports must still be
  // exactly one.
  EXPECT_GE(fs.Calls(orv::test::FaultyFileSystem::Op::kCreateNew), 3);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FALSE(adapter.lastSave().ok());

  // Once the file system heals, a successful save resets the reporting. The next failure after
  // that is reported again, which brings the count to two.
  fs.Heal();
  adapter.Save();
  EXPECT_TRUE(adapter.lastSave().ok());
  fs.FailOn(orv::test::FaultyFileSystem::Op::kCreateNew, ENOSPC);
  adapter.Save();
  EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
}  // namespace orv::integration
