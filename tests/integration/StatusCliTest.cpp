// orvantis-cli status, run as a program against the simulator on a pseudo-terminal: the JSON it
// prints must be one valid object whose records hold what the simulated devices report.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <string>
#include <utility>
#include <vector>

#include "CliRun.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

// Runs status against simulated devices; stdout must be exactly one JSON object.
struct StatusRun {
  // cli holds the exit code and both output streams. json stays empty when the simulator does not
  // start or stdout does not parse as an object.
  CliRun cli;
  QJsonObject json;
};

// Starts a pseudo-terminal simulator in a temporary directory and runs status against its device
// path, with a home in the same directory and a 30 timeout, then parses stdout. Parse errors and
// missing top-level keys are recorded as failures, but the run is still returned.
StatusRun RunStatus(const std::string& devices, bool silent = false) {
  orv::test::TempDir dir;
  StatusRun run;
  auto sim = orv::test::StartPtySimulator(devices, dir.File("ttyORV0"));
  // When the simulator cannot start, the run comes back with json empty, and the caller's checks
  // then fail.
  if (sim == nullptr) return run;
  sim->SetSilent(silent);
  run.cli = RunCli({"status", "--home", QString::fromStdString(dir.File("home")), "--port",
                    QString::fromStdString(sim->DevicePath()), "--timeout", "30"});
  // error is zero-initialised, so its fields hold defined values before fromJson fills them in.
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.cli.out), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                   << run.cli.out << run.cli.err;
  EXPECT_TRUE(doc.isObject()) << run.cli.out;
  run.json = doc.object();
  for (const char* key : {"device", "port", "status_text", "logger", "cradle", "wireless_unit"}) {
    EXPECT_TRUE(run.json.contains(QLatin1String(key))) << key << "\n" << run.cli.out;
  }
  return run;
}

// A null or non-string value gives an empty string, because QJsonValue::toString returns one for
// those.
std::string Text(const QJsonValue& v) { return v.toString().toStdString(); }

// Expected logger and cradle records for one simulated docked logger. limits lists only the
// indices worth checking, not all six.
struct DockedLoggerCase {
  const char* devices;
  double firmware;
  bool oldLayout;
  double serial;
  const char* comment;
  double battery;
  bool rhBytesPresent;
  double cradleId;
  double cradleKind;
  // Converted alarm limits worth pinning: (index, value) in the order external high,
  // temperature high, humidity high, external low, temperature low, humidity low.
  std::vector<std::pair<int, double>> limits;
};

TEST(StatusCliTest, LoggerInCradleReportsLoggerAndCradleRecords) {
  // Battery values are compared with a 1e-9 tolerance, so the arithmetic here must match the
  // reported value almost exactly.
  const DockedLoggerCase cases[] = {
      // 138-byte status: ten-bit limits 30 / 0 °C and 80 / 20 %RH.
      {"cradle:kind=4,id=7,logger=fw10",
       10.0,
       false,
       10004711,
       "Lab bench 21°C",
       2.048 / 175 * 256,
       false,
       7,
       4,
       {{1, 30.0}, {2, 80.0}, {4, 0.0}, {5, 20.0}}},
      // 61-byte status of 7.2: RH calibration bytes; external type 4 limits 100 / -50 °C.
      {"cradle:kind=2,id=3,logger=fw7.2",
       7.2,
       true,
       7200042,
       "Fridge 4°C",
       1.2 / 102 * 256,
       true,
       3,
       2,
       {{0, 100.0}, {2, 80.0}, {3, -50.0}, {5, 20.0}}},
  };
  for (const DockedLoggerCase& c : cases) {
    SCOPED_TRACE(c.devices);
    const StatusRun run = RunStatus(c.devices);
    ASSERT_EQ(run.cli.exitCode, 0) << run.cli.out << run.cli.err;
    EXPECT_EQ(Text(run.json["device"]), "logger");
    // The port is checked only for the substring ttyORV0.
    EXPECT_NE(Text(run.json["port"]).find("ttyORV0"), std::string::npos) << run.cli.out;
    EXPECT_TRUE(run.json["wireless_unit"].isNull());

    const QJsonObject logger = run.json["logger"].toObject();
    ASSERT_FALSE(logger.isEmpty()) << run.cli.out;
    EXPECT_EQ(logger["firmware_version"].toDouble(), c.firmware);
    EXPECT_EQ(logger["old_layout"].toBool(), c.oldLayout);
    EXPECT_EQ(logger["serial_number"].toDouble(), c.serial);
    EXPECT_EQ(Text(logger["comment"]), c.comment);
    EXPECT_NEAR(logger["battery"].toDouble(), c.battery, 1e-9);
    EXPECT_EQ(logger["samples_held"].toDouble(), 1234);
    EXPECT_EQ(logger["interval"].toDouble(), 60);
    EXPECT_EQ(logger["ir_print_format"].toDouble(), 1);
    EXPECT_EQ(logger["channel_ids"].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(logger["rh_calibration_bytes"].isArray(), c.rhBytesPresent) << run.cli.out;
    EXPECT_EQ(logger["status_time"].toObject()["status"].toDouble(), 0) << run.cli.out;
    const QJsonArray raw = logger["alarm_limits_raw"].toArray();
    const QJsonArray limits = logger["alarm_limits"].toArray();
    ASSERT_EQ(raw.size(), 6);
    ASSERT_EQ(limits.size(), 6);
    // Only the listed indices are checked. In the order given above, index 1 is temperature high
    // and index 4 is temperature low.
    for (const auto& [index, value] : c.limits) {
      EXPECT_NEAR(limits[index].toDouble(), value, 1e-6) << "limit " << index;
    }
    EXPECT_TRUE(logger["external_definition"].isObject());

    const QJsonObject cradle = run.json["cradle"].toObject();
    ASSERT_FALSE(cradle.isEmpty()) << run.cli.out;
    EXPECT_EQ(cradle["cradle_id"].toDouble(), c.cradleId);
    EXPECT_EQ(cradle["kind"].toDouble(), c.cradleKind);
    // The cradle reports the serial of the logger it holds, so it is checked against the same
    // serial as the logger record.
    EXPECT_EQ(cradle["logger_serial"].toDouble(), c.serial);
    EXPECT_EQ(cradle["interval"].toDouble(), 60);
    EXPECT_EQ(cradle["alarm_limits_raw"].toArray().size(), 6);
  }
}

TEST(StatusCliTest, ReceiverReportsItsWirelessUnitAndNoLogger) {
  const StatusRun run = RunStatus("receiver:units=2");
  ASSERT_EQ(run.cli.exitCode, 0) << run.cli.out << run.cli.err;
  EXPECT_EQ(Text(run.json["device"]), "receiver");
  EXPECT_TRUE(run.json["logger"].isNull()) << run.cli.out;
  const QJsonObject unit = run.json["wireless_unit"].toObject();
  ASSERT_FALSE(unit.isEmpty()) << run.cli.out;
  EXPECT_EQ(Text(unit["kind"]), "receiver");
  EXPECT_EQ(unit["version"].toDouble(), 2.3);  // reported as 23 tenths
  EXPECT_EQ(unit["unit_id"].toDouble(), 1);
  EXPECT_EQ(unit["settings_byte"].toDouble(), 0x80);
  EXPECT_TRUE(unit["celsius"].toBool());
  EXPECT_TRUE(unit["beeper_on"].toBool());
  EXPECT_EQ(unit["clock"].toObject()["status"].toDouble(), 0) << run.cli.out;
}

// A silent device still yields one JSON object. RunStatus has already checked that every top-level
// key is present, and here those values must be null, with exit code 1.
TEST(StatusCliTest, SilentDevicePrintsEmptyReportAndFails) {
  const StatusRun run = RunStatus("receiver:units=3", /*silent=*/true);
  EXPECT_EQ(run.cli.exitCode, 1) << run.cli.out << run.cli.err;
  for (const char* key : {"device", "logger", "cradle", "wireless_unit"}) {
    EXPECT_TRUE(run.json[QLatin1String(key)].isNull()) << key << "\n" << run.cli.out;
  }
}

TEST(StatusCliTest, HelpAndUsageErrors) {
  const CliRun help = RunCli({"status", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  // rfind with position 0 returns 0 only when out starts with the usage line.
  EXPECT_EQ(help.out.rfind("usage: orvantis-cli status", 0), 0u) << help.out;

  const QStringList bad[] = {
      {"status", "--bogus"},
      {"status", "--port"},
      {"status", "--timeout", "0"},
      {"status", "--timeout", "5s"},
  };
  // Each bad argument list must exit with 2 and leave stdout empty.
  for (const QStringList& args : bad) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(run.out.empty()) << run.out;  // nothing that could be taken for a report
  }

  // The command is listed with the others.
  const CliRun list = RunCli({"--help"});
  // The leading newline and two spaces match the command's row in the top-level help list, not a
  // mention elsewhere in the text.
  EXPECT_NE(list.out.find("\n  status "), std::string::npos) << list.out;
}

}  // namespace
}  // namespace orv::integration
