// The spreadsheet export file, line by line: titles by kind and display unit, values, alarm
// marks, the alarm-levels section and its padding lines, the date and time fields. Expected
// bytes are written out from the file's layout; the same files are also read back by
// Python's csv module to show that every field lands in the column it belongs to.
#include "doc/ExportColumns.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/DateTimeFormat.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "storage/ExportFile.h"
#include "storage/FileIo.h"
#include "support/TempDir.h"

namespace orv::doc {
namespace {

using analysis::DateTime;
using storage::DataSetRecord;
using Rows = std::vector<std::vector<std::string>>;

// Builds an export channel with positions 0, 1, 2 and so on, one per value. It starts at 23:58 on
// 23 Apr 2007 with a 60 s interval, so a third sample falls at midnight on the next day and shows
// the date change.
DataSetRecord Channel(const std::string& name, std::uint16_t type, const std::string& unit,
                      std::vector<float> values, float low, float high) {
  DataSetRecord c;
  c.name = name;
  c.sensorType = type;
  c.unit = unit;
  c.positions.emplace();
  for (std::size_t i = 0; i < values.size(); ++i) c.positions->push_back(static_cast<float>(i));
  c.values = std::move(values);
  c.lowAlarm = low;
  c.highAlarm = high;
  c.startTime = DateTime::FromFields(2007, 4, 23, 23, 58, 0);
  c.interval = 60;
  return c;
}

// Returns the whole file as text. A failed read is reported and yields an empty string.
std::string ReadText(const std::string& path) {
  const storage::FileReadResult file = storage::ReadWholeFile(path);
  EXPECT_TRUE(file.status.ok()) << file.status.ToString();
  return {file.bytes.begin(), file.bytes.end()};
}

// The rows and fields of a CSV file as Python's csv module reads them.
Rows ReadWithPython(const std::string& path, const std::string& separator) {
  // The script joins each row's fields with the 0x1F unit separator, one row per line. Commas or
  // semicolons inside fields therefore cannot be confused with the split made below.
  const std::string command =
      "python3 -c 'import csv, sys\n"
      "with open(sys.argv[1], newline=\"\", encoding=\"utf-8\") as f:\n"
      "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
      "        sys.stdout.write(\"\\x1f\".join(row) + \"\\n\")' '" +
      path + "' '" + separator + "'";
  // pclose is the deleter, so the early return below still closes the pipe.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  EXPECT_NE(pipe, nullptr);
  if (!pipe) return {};
  std::string output;
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe.get())) > 0;) {
    output.append(chunk, n);
  }
  // release hands the pipe to this explicit pclose so its exit status can be checked, and so the
  // deleter does not close it a second time. A non-zero status means the script failed.
  EXPECT_EQ(::pclose(pipe.release()), 0) << "python3 with its csv module is needed";
  Rows rows;
  std::size_t start = 0;
  // Each newline ends a row, and splitting on 0x1F gives its fields. The piece after the last
  // separator is the final field, which is empty if the row ended with a separator.
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = output.substr(start, end - start);
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find('\x1f', from)) != std::string::npos; from = at + 1) {
      fields.push_back(line.substr(from, at - from));
    }
    fields.push_back(line.substr(from));
    rows.push_back(std::move(fields));
  }
  return rows;
}

// A temperature with an alarm on its second reading, a humidity that runs one reading longer
// than the temperature, a door contact of a user-defined sensor whose readings lie above its
// levels, and a cradle contact below its own.
struct Fixture {
  test::TempDir dir;
  settings::CSettings settings{dir.path().string(), sensors::BuildSensorCatalogue(6), {}};
  sensors::CSensorsDefinition userSensors;
  std::vector<DataSetRecord> channels;

  Fixture() {
    // 26.25 is above the high level of 25, so the second row carries the alarm mark.
    channels.push_back(Channel("Temp", 1, "°C", {21.5F, 26.25F, 20.0F}, -30.0F, 25.0F));
    // RH has a fourth reading, so the table runs one line past the other channels, with only the
    // RH field filled.
    channels.push_back(Channel("RH", 2, "%RH", {45.26F, 50.0F, 55.55F, 60.04F}, 0.0F, 100.0F));
    channels.push_back(Channel("Door", 5, "", {1.0F, 0.0F, 1.0F}, 0.0F, 0.0F));
    channels.push_back(Channel("Cradle", 3, "", {0.0F, 0.5F, 1.0F}, 1.0F, 0.0F));
    // The slot's texts are used in the Door's alarm level text, not in its readings column, which
    // still shows Close and Open.
    const std::uint8_t slot = userSensors.AddSlot("Door");
    sensors::CSensorsDefinition::SlotValues door;
    door.name = "Door";
    door.baseType = 5;
    door.openText = "Shut";
    door.closeText = "Ajar";
    userSensors.SetSlot(slot, door);
    channels[2].userSlot = slot;
    // Only the Cradle has a comment, and it appears in the header.
    channels.back().comment = "Cold room";
  }

  // The columns follow the order of the channels.
  storage::ExportTable Table(const std::string& separator) const {
    std::vector<const DataSetRecord*> order;
    for (const DataSetRecord& c : channels) order.push_back(&c);
    return BuildExportTable(order, ExportFormatFrom(settings, &userSensors, separator));
  }

  // Writes the table for the given separator into the temp dir and returns the file's path,
  // flagging a failed write.
  std::string Export(const std::string& separator, const std::string& name = "out.csv") const {
    const storage::ExportResult result = storage::WriteExportFile(Table(separator), dir.File(name));
    EXPECT_TRUE(result.ok()) << result.status.ToString();
    return dir.File(name);
  }
};

TEST(ExportFile, CelsiusWithCommasIsLaidOutFieldByField) {
  Fixture f;
  const std::string path = f.Export(",");
  // Each level title is padded to 30 characters, counting ° as one. "Temp(°C)" is 8 plus 22,
  // "RH(%RH)" 7 plus 23, "Door" 4 plus 26 and "Cradle" 6 plus 24.
  const std::string pad22(22, ' ');
  // The first data row ends after its empty alarm field. From the second row on, an empty column
  // and the alarm-levels section follow. Once the readings run out, the section continues on lines
  // whose data fields are all empty.
  EXPECT_EQ(ReadText(path),
            "Date(dd-mmm-yy),Time (hh:mm:ss),Temp(°C),RH(%RH),Door,Cradle,Alarm,,"
            "Comment: Cold room    S/N: N/A\n"
            "23-Apr-07,23:58:00,21.5,45.3,Close,Open,\n"
            "23-Apr-07,23:59:00,26.25,50,Open,Close,<----,,Alarm levels setup:\n"
            "24-Apr-07,00:00:00,20,55.5,Close,Close,,,Temp(°C)" +
                pad22 +
                "Low = -30.00   High = 25.00\n"
                ",,,60,,,,,RH(%RH)" +
                std::string(23, ' ') +
                "Low = 0.00   High = 100.00\n"
                ",,,,,,,,Door" +
                std::string(26, ' ') +
                "Alarm level = Shut\n"
                ",,,,,,,,Cradle" +
                std::string(24, ' ') + "Alarm level = Close\n");

  // Python sees seven fields on the first data row, since the trailing separator adds one empty
  // field, and nine fields on every other row.
  const Rows expected = {
      {"Date(dd-mmm-yy)", "Time (hh:mm:ss)", "Temp(°C)", "RH(%RH)", "Door", "Cradle", "Alarm", "",
       "Comment: Cold room    S/N: N/A"},
      {"23-Apr-07", "23:58:00", "21.5", "45.3", "Close", "Open", ""},
      {"23-Apr-07", "23:59:00", "26.25", "50", "Open", "Close", "<----", "", "Alarm levels setup:"},
      {"24-Apr-07", "00:00:00", "20", "55.5", "Close", "Close", "", "",
       "Temp(°C)" + pad22 + "Low = -30.00   High = 25.00"},
      {"", "", "", "60", "", "", "", "",
       "RH(%RH)" + std::string(23, ' ') + "Low = 0.00   High = 100.00"},
      {"", "", "", "", "", "", "", "", "Door" + std::string(26, ' ') + "Alarm level = Shut"},
      {"", "", "", "", "", "", "", "", "Cradle" + std::string(24, ' ') + "Alarm level = Close"},
  };
  EXPECT_EQ(ReadWithPython(path, ","), expected);
}

TEST(ExportFile, FahrenheitWithSemicolonsConvertsTemperaturesAndTheirLevels) {
  Fixture f;
  // 0 selects Fahrenheit, with F = C × 1.8 + 32. So 21.5 gives 70.7, 26.25 gives 79.25 and 20
  // gives 68, while the levels -30 and 25 become -22 and 77. RH is left as it is.
  f.settings.celsius = 0;
  f.channels.back().serialNumber = 40123;
  const std::string path = f.Export(";");
  const std::string text = ReadText(path);
  // Compares everything up to the end of the midnight line, which is the first line that holds an
  // alarm level.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find("00:00:00")) + 1),
            "Date(dd-mmm-yy);Time (hh:mm:ss);Temp(°F);RH(%RH);Door;Cradle;Alarm;;"
            "Comment: Cold room    S/N: 40123\n"
            "23-Apr-07;23:58:00;70.7;45.3;Close;Open;\n"
            "23-Apr-07;23:59:00;79.25;50;Open;Close;<----;;Alarm levels setup:\n"
            "24-Apr-07;00:00:00;68;55.5;Close;Close;;;Temp(°F)" +
                std::string(22, ' ') + "Low = -22.00   High = 77.00\n");

  const Rows rows = ReadWithPython(path, ";");
  // Seven rows, as in the comma case: the header, three rows for all channels, the line with only
  // RH's fourth reading, and two padding lines.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0][2], "Temp(°F)");
  EXPECT_EQ(rows[0].back(), "Comment: Cold room    S/N: 40123");
  EXPECT_EQ(rows[2], (std::vector<std::string>{"23-Apr-07", "23:59:00", "79.25", "50", "Open",
                                               "Close", "<----", "", "Alarm levels setup:"}));
  EXPECT_EQ(rows[4][3], "60");
  EXPECT_EQ(rows[6].size(), 9u);
}

TEST(ExportFile, TitlesFollowTheKindAndTheDisplayUnit) {
  struct Case {
    std::uint16_t type;
    bool celsius;
    const char* unit;
    const char* expected;
  };
  // Types 1, 11 and 200 take the display unit whatever unit they store. Contact types 3 and 5 get
  // no unit, and the other types use their stored unit.
  const Case cases[] = {
      {1, true, "°C", "T(°C)"},      {1, false, "°C", "T(°F)"},   {11, false, "°C", "T(°F)"},
      {200, true, "x", "T(°C)"},     {200, false, "x", "T(°F)"},  {3, false, "", "T"},
      {5, true, "-", "T"},           {2, false, "%RH", "T(%RH)"}, {9, true, "pH", "T(pH)"},
      {210, false, "bar", "T(bar)"},
  };
  for (const Case& c : cases) {
    DataSetRecord channel = Channel("T", c.type, c.unit, {}, 0.0F, 0.0F);
    // Streaming the type and the unit flag identifies a failing case.
    EXPECT_EQ(ExportColumnTitle(channel, c.celsius), c.expected) << c.type << " " << c.celsius;
  }
}

TEST(ExportFile, ContactAlarmLevelsNameTheStateThatRaisesTheAlarm) {
  Fixture f;
  // The fixture's format carries its user sensor slots, so slot 0 below is the Door definition
  // with its "Ajar" text.
  const ExportFormat format = ExportFormatFrom(f.settings, &f.userSensors, ",");
  struct Case {
    std::uint16_t type;
    std::uint8_t slot;
    float low;
    float high;
    const char* state;
  };
  const Case cases[] = {
      {3, 255, 0.0F, 1.0F, "Open"},  // the cradle contact's level is its low level
      {3, 255, 1.0F, 0.0F, "Close"},
      {3, 255, 0.5F, 0.0F, "Off"},
      {5, 255, 1.0F, 0.0F, "Open"},  // the external contact's is its high level
      {5, 255, 0.0F, 1.0F, "Close"},
      {5, 0, 0.0F, 1.0F, "Ajar"},   // a defined user sensor names its own states
      {5, 1, 0.0F, 1.0F, "Close"},  // an undefined slot does not
      {3, 0, 1.0F, 1.0F, "Close"},  // nor does a cradle contact
  };
  for (const Case& c : cases) {
    DataSetRecord channel = Channel("Door", c.type, "", {}, c.low, c.high);
    channel.userSlot = c.slot;
    // The text is padded as in the file: the 4-character title plus 26 blanks.
    EXPECT_EQ(AlarmLevelsText(channel, format),
              "Door" + std::string(26, ' ') + "Alarm level = " + c.state)
        << c.type << " " << int{c.slot} << " " << c.low << " " << c.high;
  }
}

TEST(ExportFile, NumericDateOrdersGiveANineCharacterDateEndingInABlank) {
  struct Case {
    int order;
    const char* start;
  };
  const Case cases[] = {{0,
                         "Date(dd-mm-yy),Time (hh:mm:ss),Temp(°C),Alarm,,Comment:     S/N: N/A\n"
                         "23-04-07 ,23:58:00,21.5,\n"},
                        {1,
                         "Date(mm-dd-yy),Time (hh:mm:ss),Temp(°C),Alarm,,Comment:     S/N: N/A\n"
                         "04-23-07 ,23:58:00,21.5,\n"},
                        {2,
                         "Date(dd-mmm-yy),Time (hh:mm:ss),Temp(°C),Alarm,,Comment:     S/N: N/A\n"
                         "23-Apr-07,23:58:00,21.5,\n"},
                        {3,
                         "Date(mmm-dd-yy),Time (hh:mm:ss),Temp(°C),Alarm,,Comment:     S/N: N/A\n"
                         "Apr-23-07,23:58:00,21.5,\n"}};
  for (const Case& c : cases) {
    Fixture f;
    // Each case builds its own Fixture, so the settings change does not carry over to the next
    // case.
    f.settings.dateFormat = static_cast<std::int16_t>(c.order);
    // Keeping only Temp leaves a single value column. Temp has no comment, so the header shows an
    // empty comment field.
    f.channels.resize(1);
    const std::string text = ReadText(f.Export(","));
    // Orders 0 and 1 give an 8-character numeric date plus a blank. That is the same 9 characters
    // as the month-name forms of orders 2 and 3.
    EXPECT_EQ(text.substr(0, std::string(c.start).size()), c.start) << c.order;
  }
}

TEST(ExportFile, OneSampleOfOneColumnStillCompletesTheAlarmLevelsSection) {
  Fixture f;
  f.channels.resize(1);
  // Values and positions are cut to one together so they stay paired.
  f.channels[0].values->resize(1);
  f.channels[0].positions->resize(1);
  // The two section lines still follow as padding. Five separators put the text in the column
  // after date, time, Temp, Alarm and the blank column.
  EXPECT_EQ(ReadText(f.Export(",")),
            "Date(dd-mmm-yy),Time (hh:mm:ss),Temp(°C),Alarm,,Comment:     S/N: N/A\n"
            "23-Apr-07,23:58:00,21.5,\n"
            ",,,,,Alarm levels setup:\n"
            ",,,,,Temp(°C)" +
                std::string(22, ' ') + "Low = -30.00   High = 25.00\n");
}

TEST(ExportFile, TimesOverMonthsMatchTheDateFormatterLineByLine) {
  // Hourly samples with uneven, fractional positions, across month and year ends.
  DataSetRecord c = Channel("Temp", 1, "°C", {}, -30.0F, 25.0F);
  // An hourly interval starting at 22:17:41.900. The positions start at -3 and rise by 7.9, so
  // samples fall between whole intervals and the first lies before the start.
  c.interval = 3600;
  c.startTime = DateTime::FromFields(2007, 12, 30, 22, 17, 41, 900);
  c.positions->clear();
  for (int i = 0; i < 500; ++i) {
    // 500 samples 7.9 hours apart cover about 164 days, from late December across the year end and
    // several month ends.
    c.positions->push_back(static_cast<float>(i * 7.9 - 3.0));
    c.values->push_back(static_cast<float>(i));
  }
  const DataSetRecord* one[] = {&c};
  Fixture f;
  // No user sensors are needed for a temperature column.
  storage::ExportTable table = BuildExportTable(one, ExportFormatFrom(f.settings, nullptr, ";"));
  std::string text;
  // The sink gathers the pieces in memory, and returning an OK status lets the writer go on.
  ASSERT_TRUE(storage::WriteExportLines(table, [&](std::string_view piece) {
                text.append(piece);
                return platform::Status();
              }).ok());
  // Skips the header line.
  std::size_t line = text.find('\n') + 1;
  for (const float position : *c.positions) {
    const std::string full =
        analysis::FormatDateTime(analysis::SampleTime(c.startTime, c.interval, position), 2, false);
    // With order 2, the formatted string has the date in its first 9 characters and the time in
    // its last 8. Each line must start with both, each followed by the separator: 19 characters in
    // all.
    ASSERT_EQ(text.substr(line, 19), full.substr(0, 9) + ";" + full.substr(full.size() - 8) + ";")
        << position;
    line = text.find('\n', line) + 1;
  }
}

TEST(ExportFile, NothingIsWrittenWithoutSamples) {
  Fixture f;
  // Emptying every channel leaves no samples to write.
  for (DataSetRecord& c : f.channels) {
    c.positions->clear();
    c.values->clear();
  }
  const storage::ExportResult result = storage::WriteExportFile(f.Table(","), f.dir.File("x.csv"));
  EXPECT_EQ(result.fault, storage::ExportFault::kNoSamples);
  // The fault is reported before any file is made.
  EXPECT_FALSE(std::filesystem::exists(f.dir.File("x.csv")));
  // An empty table gives the same fault.
  EXPECT_EQ(storage::WriteExportFile(storage::ExportTable{}, f.dir.File("x.csv")).fault,
            storage::ExportFault::kNoSamples);
}

}  // namespace
}  // namespace orv::doc
