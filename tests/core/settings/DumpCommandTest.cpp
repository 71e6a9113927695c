// Runs `orvantis-cli dump` of the same build tree on files written here.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "SettingsFixture.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "storage/ArchiveWriter.h"
#include "storage/OrvantisFile.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace orv::settings {
namespace {

// exitCode stays −1 when popen fails or the child does not exit normally.
struct CliRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// The CLI sits at src/cli/ of the build tree whose tests/ holds this program.
std::filesystem::path CliPath() {
  // /proc/self/exe resolves to this test binary, and two parent steps go from the binary to its
  // directory and then to the build root.
  const auto self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "src" / "cli" / "orvantis-cli";
}

std::string ReadAll(std::FILE* f) {
  std::string text;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) text.append(buffer.data(), n);
  return text;
}

CliRun RunDump(const test::TempDir& dir, const std::string& file) {
  const std::string errFile = dir.File("stderr.txt");
  // Paths are single-quoted for the shell, and stderr goes to a file so the pipe carries only the
  // dump output.
  const std::string command =
      "'" + CliPath().string() + "' dump '" + file + "' 2>'" + errFile + "'";
  CliRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  run.out = ReadAll(pipe);
  const int status = pclose(pipe);
  // pclose returns a wait status: WEXITSTATUS extracts the exit code only for a normal exit, and a
  // signal death is reported as −1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const test::Bytes err = test::ReadFileBytes(errFile);
  run.err.assign(err.begin(), err.end());
  return run;
}

// True when python3 reads the text as JSON (false also when python3 is missing).
bool IsJson(const test::TempDir& dir, const std::string& text) {
  const std::string file = dir.File("out.json");
  test::WriteFileBytes(file, test::Bytes(text.begin(), text.end()));
  const std::string command =
      "python3 -c 'import json,sys; json.load(open(sys.argv[1]))' '" + file + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

void ExpectHas(const std::string& text, const std::string& part) {
  EXPECT_NE(text.find(part), std::string::npos) << "missing " << part << " in:\n" << text;
}

class DumpCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body, so a build without the CLI reports skipped tests
    // instead of failures.
    if (!std::filesystem::exists(CliPath())) {
      GTEST_SKIP() << "orvantis-cli is not built at " << CliPath();
    }
  }
  test::TempDir dir_;
};

TEST_F(DumpCommand, PrintsTheSettingsFileWithoutThePassword) {
  const std::string file = dir_.File("Settings.ost");
  // The "2.2" fixture lacks fields of later versions, so the dump must leave alert_delay out.
  test::WriteFileBytes(file, test::BuildSettingsFixture("2.2"));
  const CliRun run = RunDump(dir_, file);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(dir_, run.out)) << run.out;
  ExpectHas(run.out, "\"celsius_flag\": 0,");
  ExpectHas(run.out, "\"date_format\": 3,");
  ExpectHas(run.out, "\"active_cradles\": [0, 1, 1, 0,");
  // The closing brace after the prefix shows it is the last field printed.
  ExpectHas(run.out, "\"mail_subject_prefix\": \"[Lab]\"\n}");
  ExpectHas(run.out, "\"mail_password\": \"(hidden)\"");
  // The password must appear nowhere in the output, not only in its own field.
  EXPECT_EQ(run.out.find(test::kFixturePassword), std::string::npos);
  EXPECT_EQ(run.out.find("alert_delay"), std::string::npos);  // not in a 2.2 file
}

TEST_F(DumpCommand, PrintsTheCalibrationStoreAndTheUserSensors) {
  sensors::CSensorCalibration store;
  // The record for serial 4711 is edited through the returned reference before ToBytes serialises
  // the store.
  sensors::CSensorCalibration::Record& record = store.RecordFor(4711);
  record.flagByte = 3;
  record.coefficients.gains[2] = 1.5F;
  record.coefficients.offsets[14] = -0.25F;
  const std::string calibration = dir_.File("Calibration.inf");
  const auto calibrationBytes = store.ToBytes();
  test::WriteFileBytes(calibration, test::Bytes(calibrationBytes.begin(), calibrationBytes.end()));
  CliRun run = RunDump(dir_, calibration);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(dir_, run.out)) << run.out;
  ExpectHas(run.out, "\"serial_number\": 4711,\n      \"flag\": 3,");
  // Untouched gains print as 1 and untouched offsets as 0, and the offsets list ends at index 14,
  // the one set to −0.25.
  ExpectHas(run.out, "\"gains\": [1, 1, 1.5, 1,");
  ExpectHas(run.out, "\"offsets\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -0.25]");

  sensors::CSensorsDefinition definitions;
  const std::uint8_t slot = definitions.AddSlot("Pressure");
  sensors::CSensorsDefinition::SlotValues values;
  values.name = "Pressure";
  values.unit = "bar";
  values.baseType = 6;
  values.baseValue1 = 4.0;
  values.baseValue2 = 20.0;
  values.newValue1 = 0.0;
  values.newValue2 = 16.0;
  values.symbol = 0;
  definitions.SetSlot(slot, values);
  const std::string sensorsFile = dir_.File("Defined Sensors.ds");
  const auto sensorBytes = definitions.ToBytes();
  test::WriteFileBytes(sensorsFile, test::Bytes(sensorBytes.begin(), sensorBytes.end()));
  run = RunDump(dir_, sensorsFile);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(dir_, run.out)) << run.out;
  // The slot is never computed; the dump shows only the stored fields, with slot 0 defined.
  ExpectHas(run.out, "\"slot\": 0,\n      \"defined\": true,\n      \"name\": \"Pressure\",");
  ExpectHas(run.out, "\"unit\": \"bar\",\n      \"base_type\": 6,");
  // Undefined slots print only their index and defined flag, and slot 14 is the last one.
  ExpectHas(run.out, "\"slot\": 14,\n      \"defined\": false\n");
}

TEST_F(DumpCommand, RefusesUnknownDamagedAndMissingFiles) {
  const std::string unknown = dir_.File("notes.txt");
  test::WriteFileBytes(unknown, test::Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
  const std::string damaged = dir_.File("Settings.ost");
  test::Bytes cut = test::BuildSettingsFixture("2.4");
  // Halving the valid fixture makes the archive end early, which produces the "archive truncated"
  // message.
  cut.resize(cut.size() / 2);
  test::WriteFileBytes(damaged, cut);

  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {unknown,
       "not a settings file, calibration store, user-sensor definitions file or data file"},
      {damaged, "Settings serialize crash : archive truncated"},
      {dir_.File("missing.ost"), "missing.ost"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunDump(dir_, c.file);
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_EQ(run.out, "") << c.file;
    ExpectHas(run.err, c.message);
  }
}

TEST_F(DumpCommand, PrintsADataFileWithItsGroupsAndChannels) {
  storage::DataSetRecord group;
  group.name = "Unit 7";
  group.startTime = analysis::DateTime::FromFields(2007, 4, 23, 13, 5, 9);
  group.interval = 60;
  group.comment = "Cold room";
  group.serialNumber = 4711;
  group.batteryVoltage = 3.1F;
  group.unitIdentifier = 7;
  storage::DataSetRecord channel;
  channel.name = "Temperature";
  channel.unit = "°C";
  channel.sensorType = 1;
  channel.lowAlarm = -0.1F;
  channel.highAlarm = 8.0F;
  channel.minimum = 2.7F;
  channel.maximum = 5.0F;
  channel.positions = std::vector<float>{0.0F, 1.0F, 2.0F};
  channel.values = std::vector<float>{2.7F, 0.1F, 5.0F};
  const std::string file = dir_.File("23-Apr-07.opd");
  // COrvantisFile::Save takes the group record followed by its channel record.
  ASSERT_TRUE(storage::COrvantisFile::Save(file, std::vector{group, channel}).ok());

  const CliRun run = RunDump(dir_, file);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(dir_, run.out)) << run.out;
  // The file header text and its parsed version are both printed, followed by the kind.
  ExpectHas(run.out, "\"header\": \"Orvantis 1.3\",\n  \"version\": 1.3,\n  \"kind\": 0,");
  ExpectHas(run.out,
            "\"record\": \"group\",\n      \"name\": \"Unit 7\",\n"
            "      \"start\": \"2007-04-23T13:05:09\",\n      \"interval\": 60,\n"
            "      \"comment\": \"Cold room\",\n      \"serial\": 4711,\n"
            "      \"battery\": 3.1,\n      \"unit_id\": 7\n");
  // Floats as the shortest text of the 32-bit value (0.1, not 0.10000000149011612); the
  // channel shows its group's start and interval.
  ExpectHas(run.out,
            "\"record\": \"channel\",\n      \"name\": \"Temperature\",\n"
            "      \"unit\": \"°C\",\n      \"sensor_type\": 1,\n      \"user_slot\": 255,\n"
            "      \"low_alarm\": -0.1,\n      \"high_alarm\": 8,\n      \"minimum\": 2.7,\n"
            "      \"maximum\": 5,\n      \"start\": \"2007-04-23T13:05:09\",\n"
            "      \"interval\": 60,\n      \"positions\": [0, 1, 2],\n"
            "      \"values\": [2.7, 0.1, 5]\n");
}

TEST_F(DumpCommand, RefusedAndDamagedDataFilesGiveTheirMessage) {
  // Writes only a header, a kind byte and a zero U16; with that U16 at 0, the older file below
  // reads with an empty records list.
  auto build = [](const std::string& header, std::uint8_t kind) {
    storage::ArchiveWriter w;
    w.WriteText(header);
    w.WriteU8(kind);
    w.WriteU16(0);
    const auto bytes = w.TakeBytes();
    return test::Bytes(bytes.begin(), bytes.end());
  };
  test::Bytes cut = build("Orvantis 1.3", 0);
  // Dropping the last byte leaves the U16 incomplete, so loading fails with "archive truncated".
  cut.pop_back();
  const struct {
    std::string name;
    test::Bytes bytes;
    std::string message;
  } cases[] = {
      {"part11.ovd", build("CFRORVPL 1.3", 0),
       "part11.ovd: This file can only be opened by the Part 11 compliant Orvantis Plus "
       "version.\n"},
      {"report.ovd", build("Orvantis 1.3", 2),
       "report.ovd: This version of Orvantis does not support opening of Report files.\n"},
      {"cut.ovd", cut, "cut.ovd: Error (COrvantisFile::Load): archive truncated"},
  };
  for (const auto& c : cases) {
    const std::string file = dir_.File(c.name);
    test::WriteFileBytes(file, c.bytes);
    const CliRun run = RunDump(dir_, file);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    ExpectHas(run.err, c.message);
  }
  // A report kind in a 1.2 file is read as data.
  const std::string older = dir_.File("older.ovd");
  // Kind 2 is refused for a 1.3 header but accepted for 1.2, so the refusal depends on the version
  // as well as the kind.
  test::WriteFileBytes(older, build("Orvantis 1.2", 2));
  const CliRun run = RunDump(dir_, older);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ExpectHas(run.out, "\"kind\": 2,\n  \"records\": []\n}");
}

}  // namespace
}  // namespace orv::settings
