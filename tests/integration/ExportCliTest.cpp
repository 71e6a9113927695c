// orvantis-cli export, run as a program: a data file or day file becomes the spreadsheet
// export text on stdout or in a file; unreadable input ends with a message and exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "analysis/DateTime.h"
#include "storage/FileIo.h"
#include "storage/OrvantisFile.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

using analysis::DateTime;

// Builds the QStringList arguments for RunCli from std::string paths.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// A logger's group with a temperature (its second reading above the high level) and a door
// contact that alarms when closed, three minutes from 2007-04-23 08:00.
std::vector<storage::DataSetRecord> Recording() {
  // Record 0 is the group, holding interval, start, serial and comment; records 1 and 2 are its
  // channels.
  std::vector<storage::DataSetRecord> records(3);
  const DateTime start = DateTime::FromFields(2007, 4, 23, 8, 0, 0);
  records[0].name = "Logger(4)";
  records[0].interval = 60;
  records[0].startTime = start;
  records[0].serialNumber = 7001;
  records[0].comment = "Bay 2";
  // Both channels share low 0 and high 25 alarm levels and three positions 0, 1, 2, one minute
  // apart given the 60 s interval.
  const auto channel = [&](storage::DataSetRecord& c, const char* name, std::uint16_t type,
                           const char* unit, std::vector<float> values) {
    c.name = name;
    c.sensorType = type;
    c.unit = unit;
    c.lowAlarm = 0.0F;
    c.highAlarm = 25.0F;
    c.positions = std::vector<float>{0.0F, 1.0F, 2.0F};
    c.values = std::move(values);
  };
  channel(records[1], "Temp", 1, "°C", {20.126F, 25.5F, -3.0F});
  channel(records[2], "Door", 5, "", {0.0F, 1.0F, 0.0F});
  // With a high level of 1, the closed state (value 1) is the alarm, so the export prints "Alarm
  // level = Close" and marks the second row.
  records[2].highAlarm = 1.0F;  // the alarm state of an external contact
  return records;
}

std::string Save(const test::TempDir& dir, const std::string& name,
                 const std::vector<storage::DataSetRecord>& records) {
  const std::string path = dir.File(name);
  // A failed save is only recorded by EXPECT_TRUE; the path is returned anyway.
  EXPECT_TRUE(storage::COrvantisFile::Save(path, records).ok());
  return path;
}

std::string ReadText(const std::string& path) {
  const storage::FileReadResult file = storage::ReadWholeFile(path);
  return {file.bytes.begin(), file.bytes.end()};
}

// The alarm-level labels are padded to 30 characters: "Door" takes 26 spaces, and "Temp(°C)",
// counting ° as one character, takes 22.
const std::string kPad(26, ' ');

TEST(ExportCliTest, WritesEveryChannelOfADataFileToStdout) {
  test::TempDir dir;
  const std::string file = Save(dir, "bay.ovd", Recording());
  const CliRun run = RunCli({"export", Q(file)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // 20.126 prints as 20.13. 25.5 is above the high level of 25, and -3 is below the low level of
  // 0, so both rows carry "<----".
  EXPECT_EQ(run.out,
            "Date(dd-mmm-yy),Time (hh:mm:ss),Temp(°C),Door,Alarm,,Comment: Bay 2    S/N: 7001\n"
            "23-Apr-07,08:00:00,20.13,Open,\n"
            "23-Apr-07,08:01:00,25.5,Close,<----,,Alarm levels setup:\n"
            "23-Apr-07,08:02:00,-3,Open,<----,,Temp(°C)" +
                std::string(22, ' ') +
                "Low = 0.00   High = 25.00\n"
                ",,,,,,Door" +
                kPad + "Alarm level = Close\n");

  // A day file is the same format under another name.
  const std::string day = Save(dir, "23-Apr-07.opd", Recording());
  // Only stdout is compared, so the exit status of this run is not checked.
  EXPECT_EQ(RunCli({"export", Q(day)}).out, run.out);
}

TEST(ExportCliTest, OptionsChooseTheUnitTheSeparatorTheDateOrderAndTheOutputFile) {
  test::TempDir dir;
  const std::string file = Save(dir, "bay.ovd", Recording());
  const std::string out = dir.File("bay.csv");
  const CliRun run = RunCli(
      {"export", Q(file), "-o", Q(out), "--fahrenheit", "--separator", ";", "--date-order", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // With -o the export text goes to the file, leaving stdout empty.
  EXPECT_EQ(run.out, "");
  // Fahrenheit is C*9/5+32: 20.126 becomes 68.2268, shown as 68.23; 25.5 becomes 77.9; -3 becomes
  // 26.6. The levels 0 and 25 become 32.00 and 77.00.
  EXPECT_EQ(ReadText(out),
            "Date(mm-dd-yy);Time (hh:mm:ss);Temp(°F);Door;Alarm;;Comment: Bay 2    S/N: 7001\n"
            "04-23-07 ;08:00:00;68.23;Open;\n"
            "04-23-07 ;08:01:00;77.9;Close;<----;;Alarm levels setup:\n"
            "04-23-07 ;08:02:00;26.6;Open;<----;;Temp(°F)" +
                std::string(22, ' ') +
                "Low = 32.00   High = 77.00\n"
                ";;;;;;Door" +
                kPad + "Alarm level = Close\n");
}

TEST(ExportCliTest, UnreadableInputAndBadArgumentsFailWithAMessage) {
  test::TempDir dir;
  std::ofstream(dir.File("notes.txt")) << "not a data file";
  // Every channel is emptied while the group record stays, so the file loads but has no readings
  // to export.
  std::vector<storage::DataSetRecord> empty = Recording();
  empty[1].positions->clear();
  empty[1].values->clear();
  empty[2].positions->clear();
  empty[2].values->clear();
  const std::string emptyFile = Save(dir, "empty.ovd", empty);
  const std::string good = Save(dir, "bay.ovd", Recording());

  struct Case {
    QStringList args;
    int exitCode;
    std::string errPart;
  };
  // Input and output failures exit with 1, and argument errors with 2. Each errPart only has to
  // appear somewhere in stderr.
  const Case cases[] = {
      {{"export", Q(dir.File("missing.ovd"))}, 1, dir.File("missing.ovd")},
      {{"export", Q(dir.File("notes.txt"))}, 1, "not a data file"},
      {{"export", Q(emptyFile)}, 1, "no channel holds readings"},
      {{"export", Q(good), "-o", Q(dir.File("no/such/folder/x.csv"))}, 1, "No such file"},
      {{"export"}, 2, "no file named"},
      {{"export", Q(good), "--date-order", "7"}, 2, "--date-order"},
      {{"export", Q(good), "--colour"}, 2, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // The failed -o run left no folder behind.
  EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

}  // namespace
}  // namespace orv::integration
