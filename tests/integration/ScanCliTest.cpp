// orvantis-cli scan, run as a program against the simulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QProcess>
#include <memory>
#include <string>

#include "CliRun.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "sim/DeviceSpec.h"
#include "sim/PtySimulator.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

// The CLI runs as its own process with its own home folder and the simulator's path as the port it
// scans.
TEST(ScanCliTest, FindsTheReceiverAndKeepsItsPortInTheSettings) {
  orv::test::TempDir dir;
  auto sim = orv::test::StartPtySimulator("receiver:units=3", dir.File("ttyORV0"));
  ASSERT_NE(sim, nullptr);
  const QString home = QString::fromStdString(dir.File("home"));
  const CliRun run = RunCli({"scan", "--home", home, "--port",
                             QString::fromStdString(sim->DevicePath()), "--timeout", "30"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Scanning port "), std::string::npos) << run.out;
  // The text stops at "(port " because the number after it is given by the CLI's own catalogue.
  EXPECT_NE(run.out.find("Result: Receiver was detected on " + sim->DevicePath() + " (port "),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Counters: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("0 checksum failures"), std::string::npos) << run.out;

  // A fresh CSettings reads the file back from the home folder, so the check covers what the CLI
  // saved to disk.
  settings::CSettings settings(dir.File("home"), sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromTicks(0));
  ASSERT_TRUE(settings.Load().ok());
  EXPECT_EQ(settings.lastPortValid, 1);
}

TEST(ScanCliTest, SilentDeviceEndsWithNothingFound) {
  orv::test::TempDir dir;
  auto sim = orv::test::StartPtySimulator("receiver:units=3", dir.File("ttyORV0"));
  ASSERT_NE(sim, nullptr);
  // With no answers the scan runs to its end and finds nothing, which the CLI reports with exit
  // code 1, apart from 0 for a find and 2 for usage errors.
  sim->SetSilent(true);
  const CliRun run = RunCli({"scan", "--home", QString::fromStdString(dir.File("home")), "--port",
                             QString::fromStdString(sim->DevicePath()), "--timeout", "30"});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("Result: Tessadyn was not found"), std::string::npos) << run.out;
}

TEST(ScanCliTest, BadArgumentsAreUsageErrors) {
  // A zero timeout, an unknown option and --port with no value each end with exit code 2, with no
  // device needed.
  EXPECT_EQ(RunCli({"scan", "--timeout", "0"}).exitCode, 2);
  EXPECT_EQ(RunCli({"scan", "--bogus"}).exitCode, 2);
  EXPECT_EQ(RunCli({"scan", "--port"}).exitCode, 2);
}

}  // namespace
}  // namespace orv::integration
