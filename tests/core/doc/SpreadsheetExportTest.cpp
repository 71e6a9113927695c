// "Export to Excel": which file it writes, what the user hears when it cannot, and the list
// separator from the locale or the settings.
#include "doc/SpreadsheetExport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "storage/FileIo.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::doc {
namespace {

namespace fs = std::filesystem;
using test::FaultyFileSystem;
using Op = FaultyFileSystem::Op;

// The list separator handed to the exporter; each test sets it per case.
class FixedLocale final : public platform::Locale {
 public:
  std::string separator = ",";
  [[nodiscard]] std::string ListSeparator() const override { return separator; }
};

// Records each path the exporter asks to open and always reports success.
class RecordingLauncher final : public platform::FileLauncher {
 public:
  std::vector<std::string> opened;
  bool OpenWithAssociatedProgram(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
};

// Reads the whole file into a string without checking the read status.
std::string ReadText(const std::string& path) {
  const storage::FileReadResult file = storage::ReadWholeFile(path);
  return {file.bytes.begin(), file.bytes.end()};
}

// Creates or truncates the file and writes text; the stream closes at the end of the statement.
void Touch(const std::string& path, const std::string& text = "") { std::ofstream(path) << text; }

// One group, "Logger(3)", with a single temperature channel of two samples at positions 0 and 1
// from 08:00 on 23 April 2007; ids lists only that channel.
struct Rig {
  test::TempDir dir;
  settings::CSettings settings{dir.path().string(), sensors::BuildSensorCatalogue(6), {}};
  sensors::CSensorsDefinition userSensors;
  DataSetList data;
  platform::ScriptedPrompt prompt;
  FixedLocale locale;
  RecordingLauncher launcher;
  FaultyFileSystem files;
  std::vector<std::uint32_t> ids;

  Rig() {
    const std::uint32_t group = data.AddGroup("Logger(3)")->id;
    DataSetRecord* t =
        data.AddChannel(group, {0.0F, 1.0F}, {20.0F, 21.0F}, "Temp", 60, "°C",
                        analysis::DateTime::FromFields(2007, 4, 23, 8, 0, 0), 0, 255, 1);
    t->lowAlarm = -30.0F;
    t->highAlarm = 50.0F;
    ids = {t->id};
  }

  // A fresh exporter over the rig's ports, picking up the locale and settings as they stand when
  // it is made.
  SpreadsheetExport Exporter() {
    return SpreadsheetExport(
        SpreadsheetExport::Ports{data, settings, userSensors, prompt, locale, launcher, files});
  }
  // Path of the n-th candidate export file, tmp~n.csv in the rig's folder.
  [[nodiscard]] std::string Temp(int n) const {
    return dir.File("tmp~" + std::to_string(n) + ".csv");
  }
};

// The first export takes tmp~0.csv, which is rewritten as long as no lock file marks it open.
TEST(SpreadsheetExport, WritesTheFirstFreeTemporaryFileAndOpensIt) {
  Rig r;
  SpreadsheetExport exporter = r.Exporter();
  EXPECT_EQ(exporter.ExportToExcel(r.ids), r.Temp(0));
  EXPECT_EQ(r.launcher.opened, std::vector<std::string>{r.Temp(0)});
  EXPECT_EQ(ReadText(r.Temp(0)).substr(0, 42), "Date(dd-mmm-yy),Time (hh:mm:ss),Temp(°C),");

  // Nobody holds it open: the next export replaces it.
  r.data.FindRecord(r.ids[0])->values->at(0) = 33.0F;
  EXPECT_EQ(exporter.ExportToExcel(r.ids), r.Temp(0));
  // The value 33 at position 0 shows in the 08:00:00 row of 23 April, so the second export
  // replaced the file's content.
  EXPECT_NE(ReadText(r.Temp(0)).find("\n23-Apr-07,08:00:00,33,"), std::string::npos);

  // An office suite's lock file beside it: the next export goes to tmp~1.csv.
  Touch(r.dir.File(".~lock.tmp~0.csv#"));
  // A lock file named after tmp~0.csv makes the search move on to the next number without asking
  // the user.
  EXPECT_EQ(exporter.ExportToExcel(r.ids), r.Temp(1));
  EXPECT_EQ(r.launcher.opened.back(), r.Temp(1));
  EXPECT_TRUE(r.prompt.shown().empty());
  // Only the two exports remain in the folder, no temporary files.
  std::vector<std::string> names;
  // Only .csv entries are collected, so the lock file itself does not count.
  for (const auto& e : fs::directory_iterator(r.dir.path())) {
    if (e.path().extension() == ".csv") names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"tmp~0.csv", "tmp~1.csv"}));
}

// A read-only earlier export is passed over for tmp~1.csv and keeps its content; the test is
// skipped where the process can still write the read-only file.
TEST(SpreadsheetExport, ATemporaryFileThatCannotBeWrittenIsSkipped) {
  Rig r;
  Touch(r.Temp(0), "mine");
  fs::permissions(r.Temp(0), fs::perms::owner_read, fs::perm_options::replace);
  if (::access(r.Temp(0).c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights to any file";
  EXPECT_EQ(r.Exporter().ExportToExcel(r.ids), r.Temp(1));
  EXPECT_EQ(ReadText(r.Temp(0)), "mine");
}

TEST(SpreadsheetExport, NoChannelShowsNoDataAndAllFilesInUseDoNothing) {
  Rig r;
  SpreadsheetExport exporter = r.Exporter();
  // The group id and an unknown id 9999 name no channel, so this list counts like an empty one.
  const std::uint32_t group = r.data.GroupOf(r.ids[0]);
  for (const std::vector<std::uint32_t>& ids :
       {std::vector<std::uint32_t>{}, std::vector<std::uint32_t>{group, 9999}}) {
    // Cleared each round so the single message belongs to this call.
    r.prompt.Clear();
    EXPECT_EQ(exporter.ExportToExcel(ids), "");
    ASSERT_EQ(r.prompt.shown().size(), 1u);
    EXPECT_EQ(r.prompt.shown()[0].text, "No data available");
  }

  r.prompt.Clear();
  // Lock files for tmp~0 to tmp~99 leave no candidate, so FreeExportPath is empty and the export
  // gives up without a message, without opening or creating anything.
  for (int n = 0; n < 100; ++n) Touch(r.dir.File(".~lock.tmp~" + std::to_string(n) + ".csv#"));
  EXPECT_EQ(exporter.FreeExportPath(), "");
  EXPECT_EQ(exporter.ExportToExcel(r.ids), "");
  EXPECT_TRUE(r.prompt.shown().empty());
  EXPECT_TRUE(r.launcher.opened.empty());
  EXPECT_FALSE(fs::exists(r.Temp(0)));
}

// Each failing file operation makes WriteExportFile return false with one message, while the
// earlier export at the same path keeps its bytes and no temporary file is left; only the create
// failure shows the file layer's own reason.
TEST(SpreadsheetExport, FailuresAreShownAndLeaveTheEarlierFileAsItWas) {
  struct Case {
    Op op;
    int err;
    const char* messagePart;
  };
  const Case cases[] = {
      {Op::kCreateNew, EACCES, "Permission denied"},  // the file layer's own reason
      {Op::kWriteAll, ENOSPC, "Unable to save grid list"},
      {Op::kSync, EIO, "Unable to save grid list"},
      {Op::kRename, EXDEV, "Unable to save grid list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messagePart);
    Rig r;
    Touch(r.Temp(0), "earlier export");
    // The fault is armed before the exporter is made and applies to this write with errno err.
    r.files.FailOn(c.op, c.err);
    SpreadsheetExport exporter = r.Exporter();
    EXPECT_FALSE(exporter.WriteExportFile(r.ids, r.Temp(0)));
    ASSERT_EQ(r.prompt.shown().size(), 1u);
    EXPECT_NE(r.prompt.shown()[0].text.find(c.messagePart), std::string::npos)
        << r.prompt.shown()[0].text;
    EXPECT_EQ(ReadText(r.Temp(0)), "earlier export");
    EXPECT_TRUE(r.launcher.opened.empty());
    // One directory entry means only the earlier export is there.
    EXPECT_EQ(std::distance(fs::directory_iterator(r.dir.path()), {}), 1);  // no leftovers
  }
}

// Emptying both arrays leaves nothing to write: no file, no message, nothing opened.
TEST(SpreadsheetExport, ChannelsWithoutSamplesWriteNothing) {
  Rig r;
  DataSetRecord* channel = r.data.FindRecord(r.ids[0]);
  channel->positions->clear();
  channel->values->clear();
  EXPECT_FALSE(r.Exporter().WriteExportFile(r.ids, r.Temp(0)));
  EXPECT_FALSE(fs::exists(r.Temp(0)));
  EXPECT_TRUE(r.prompt.shown().empty());
  EXPECT_TRUE(r.launcher.opened.empty());
}

// The export runs while a progress dialog lets events through: readings that arrive meanwhile
// must not move the arrays under it, and a cancel leaves everything as it was.
TEST(SpreadsheetExport, ProgressWorksOnACopyAndACancelWritesNothing) {
  // Extends the channel from 2 to 10,000 samples, positions 0 to 9,999, all new values 20.
  Rig r;
  DataSetRecord* channel = r.data.FindRecord(r.ids[0]);
  for (int i = 2; i < 10'000; ++i) {
    channel->positions->push_back(static_cast<float>(i));
    channel->values->push_back(20.0F);
  }
  // An export without progress gives the baseline text to compare against.
  ASSERT_TRUE(r.Exporter().WriteExportFile(r.ids, r.Temp(1)));
  const std::string without = ReadText(r.Temp(1));

  std::vector<std::uint64_t> told;
  // Each call appends 50,000 values and shrinks the array so it can move, yet the file still
  // matches the baseline, so the export writes from its own copy taken before the first call.
  ASSERT_TRUE(r.Exporter().WriteExportFile(r.ids, r.Temp(2), [&](auto done, auto total) {
    told.push_back(done);
    EXPECT_EQ(total, 10'000u);
    // Online readings arrive: the arrays grow and move.
    for (int i = 0; i < 50'000; ++i) channel->values->push_back(99.0F);
    channel->values->shrink_to_fit();
    return true;
  }));
  EXPECT_EQ(ReadText(r.Temp(2)), without);
  // Progress is reported at 0, then every 4096 rows, and once at the total of 10,000.
  EXPECT_EQ(told, (std::vector<std::uint64_t>{0, 4096, 8192, 10'000}));

  Touch(r.Temp(0), "earlier export");
  r.launcher.opened.clear();
  // The callback allows only the first report, so the write is cancelled at 4096; ExportToExcel
  // returns an empty path, shows nothing and opens nothing.
  EXPECT_EQ(r.Exporter().ExportToExcel(r.ids, [](auto done, auto) { return done == 0; }), "");
  EXPECT_EQ(ReadText(r.Temp(0)), "earlier export");
  EXPECT_TRUE(r.prompt.shown().empty());
  EXPECT_TRUE(r.launcher.opened.empty());
  // The three entries are tmp~0, tmp~1 and tmp~2 from this test; the cancelled write left no
  // temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(r.dir.path()), {}), 3);  // no leftovers
}

// With ignoreRegionalSettings at zero the locale's separator is used, ";  " giving ";" and an
// empty one falling back to a comma; any nonzero value, even 7, forces the comma.
TEST(SpreadsheetExport, TheSeparatorComesFromTheLocaleUnlessRegionalSettingsAreIgnored) {
  struct Case {
    std::int32_t ignore;
    const char* regional;
    const char* expected;
  };
  const Case cases[] = {
      {0, ";", ";"}, {0, ";  ", ";"}, {0, "", ","}, {1, ";", ","}, {7, "|", ","},
  };
  for (const Case& c : cases) {
    Rig r;
    r.settings.ignoreRegionalSettings = c.ignore;
    r.locale.separator = c.regional;
    SpreadsheetExport exporter = r.Exporter();
    EXPECT_EQ(exporter.separator(), c.expected) << c.ignore << " '" << c.regional << "'";
  }

  // Read again after the settings change, and used by the next export.
  Rig r;
  r.locale.separator = ";";
  SpreadsheetExport exporter = r.Exporter();
  ASSERT_EQ(exporter.separator(), ";");
  ASSERT_TRUE(exporter.WriteExportFile(r.ids, r.Temp(0)));
  EXPECT_EQ(ReadText(r.Temp(0)).substr(0, 16), "Date(dd-mmm-yy);");
  // RefreshSeparator re-reads the locale and settings, and the next export's header then uses the
  // comma.
  r.settings.ignoreRegionalSettings = 1;
  exporter.RefreshSeparator();
  EXPECT_EQ(exporter.separator(), ",");
  ASSERT_TRUE(exporter.WriteExportFile(r.ids, r.Temp(0)));
  EXPECT_EQ(ReadText(r.Temp(0)).substr(0, 16), "Date(dd-mmm-yy),");
}

}  // namespace
}  // namespace orv::doc
