// Day files of online monitoring: where they go, what each store writes, continuing a day after
// a restart, reopening a range of days, and what the user hears when a write fails.
#include "doc/StoredData.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/FakeClock.h"
#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "storage/AtomicBatch.h"
#include "storage/FileIo.h"
#include "storage/OrvantisFile.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::doc {
namespace {

namespace fs = std::filesystem;
using analysis::DateTime;
using storage::COrvantisFile;
using storage::DataFileContents;

// Ticks of a local date and time, defaulting to midnight, for comparing start times.
std::int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime::FromFields(year, month, day, hour, minute, second).ticks;
}

// Positions first to last inclusive, e.g. Range(0, 3) is {0, 1, 2, 3}.
std::vector<float> Range(int first, int last) {
  std::vector<float> out;
  for (int p = first; p <= last; ++p) out.push_back(static_cast<float>(p));
  return out;
}

// Whole file as bytes; a failed read is reported as a test failure.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  const storage::FileReadResult file = storage::ReadWholeFile(path);
  EXPECT_TRUE(file.status.ok()) << file.status.ToString();
  return file.bytes;
}

std::string Text(const std::string& path) {
  const std::vector<std::uint8_t> bytes = Bytes(path);
  return {bytes.begin(), bytes.end()};
}

// The real folders, except that folders whose path starts with a chosen prefix cannot be made.
class RefusingFolders final : public FolderAccess {
 public:
  std::string refused;

  platform::Status MakeFolder(const std::string& path) override {
    if (!refused.empty() && path.rfind(refused, 0) == 0) {
      return platform::Status::Error("refused", path);
    }
    return FolderAccess::Real().MakeFolder(path);
  }
  std::vector<std::string> SubfolderNames(const std::string& folder) override {
    return FolderAccess::Real().SubfolderNames(folder);
  }
};

// A day file written the way another run of the program would have left it.
void WriteDayFile(const std::string& path, std::int64_t startTicks, std::uint16_t interval,
                  const std::vector<std::vector<float>>& channelPositions, float value = 20.0F) {
  // Record 0 is the group; one channel follows per list of positions, holding the same value
  // throughout so its minimum and maximum equal that value.
  std::vector<storage::DataSetRecord> records(1);
  records[0].name = "Logger(5)";
  records[0].unitIdentifier = 5;
  records[0].interval = interval;
  records[0].startTime = DateTime::FromTicks(startTicks);
  int n = 0;
  for (const std::vector<float>& positions : channelPositions) {
    storage::DataSetRecord c;
    c.name = "Ch" + std::to_string(++n);
    c.unit = "°C";
    c.positions = positions;
    c.values = std::vector<float>(positions.size(), value);
    c.minimum = value;
    c.maximum = value;
    records.push_back(c);
  }
  // The unit's folder is made first; a failed save stops the test through ASSERT.
  fs::create_directories(fs::path(path).parent_path());
  ASSERT_TRUE(COrvantisFile::Save(path, records).ok());
}

class StoredDataTest : public ::testing::Test {
 protected:
  // Settings point into a fresh temporary folder and the clock stands at 10:00 on 23 April 2007,
  // so today's day file is 23-Apr-07.
  StoredDataTest()
      : settings_(dir_.File("home"), sensors::BuildSensorCatalogue(6), {}),
        clock_(At(2007, 4, 23, 10, 0, 0)) {
    fs::create_directories(dir_.File("home"));
    Make();
  }

  // Builds a new store over the same list, settings and fakes, so marks and opened slots start
  // afresh.
  void Make() {
    store_ = std::make_unique<StoredData>(list_, settings_, clock_, prompt_, files_, folders_);
  }

  // A unit's online group: start 08:00 of 2007-04-23, one reading a minute, two channels.
  std::uint32_t AddUnit(int unit, std::vector<float> positions,
                        std::int64_t start = At(2007, 4, 23, 8, 0, 0)) {
    // The group gets a one-minute interval and two channels sharing its positions: temperature
    // fixed at 21.5 and humidity 40 plus the position, so position 119 holds 159.
    DataSetRecord* g = list_.AddGroup("Logger(" + std::to_string(unit) + ")");
    g->unitIdentifier = static_cast<std::uint8_t>(unit);
    g->interval = 60;
    g->startTime = DateTime::FromTicks(start);
    const std::uint32_t id = g->id;
    std::vector<float> humidity(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) humidity[i] = 40.0F + positions[i];
    list_.AddChannel(id, positions, std::vector<float>(positions.size(), 21.5F), "Temp.", 60, "°C",
                     g->startTime, -1, 255, 1);
    list_.AddChannel(id, positions, humidity, "Humidity", 60, "%RH", g->startTime, -1, 255, 2);
    return id;
  }

  // Adds positions first to last to every channel of the group, each value equal to its position.
  void Append(std::uint32_t group, int first, int last) {
    for (DataSetRecord* c : list_.ChannelsOf(group)) {
      for (int p = first; p <= last; ++p) {
        c->positions->push_back(static_cast<float>(p));
        c->values->push_back(static_cast<float>(p));
      }
    }
  }

  // The data folder, "Backup/" for backups, the unit number, then the day, e.g. 5/23-Apr-07.opd.
  [[nodiscard]] std::string DayFile(int unit, const char* day, bool backup = false) const {
    return settings_.dataFolder + (backup ? "Backup/" : "") + std::to_string(unit) + "/" + day +
           ".opd";
  }

  // Loads a day file, failing the test when it cannot be read.
  static DataFileContents Read(const std::string& path) {
    DataFileContents file;
    const storage::DataFileStatus st = COrvantisFile::Load(path, file);
    EXPECT_TRUE(st.ok()) << st.status.ToString();
    return file;
  }

  // Texts of all prompts shown so far, in order.
  [[nodiscard]] std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& shown : prompt_.shown()) out.push_back(shown.text);
    return out;
  }

  test::TempDir dir_;
  settings::CSettings settings_;
  platform::FakeClock clock_;
  platform::ScriptedPrompt prompt_;
  test::FaultyFileSystem files_;
  RefusingFolders folders_;
  DataSetList list_;
  // Declared last, the store is destroyed before the list, settings and fakes it was made with.
  std::unique_ptr<StoredData> store_;
};

// A normal store writes the group and its two channels to unit 5's file for today and records that
// path as the group's source; a backup store writes under Backup/ instead.
TEST_F(StoredDataTest, StoreWritesTodaysFileOfTheUnitAndNamesItAsTheGroupsSource) {
  const std::uint32_t g = AddUnit(5, Range(0, 119));
  ASSERT_TRUE(store_->StoreGroup(g, false, false));
  const std::string path = DayFile(5, "23-Apr-07");
  EXPECT_EQ(list_.FindRecord(g)->sourcePath, path);

  const DataFileContents file = Read(path);
  ASSERT_EQ(file.records.size(), 3u);
  EXPECT_TRUE(file.records[0].IsGroup());
  EXPECT_EQ(file.records[0].name, "Logger(5)");
  EXPECT_EQ(file.records[0].unitIdentifier, 5);
  // The group keeps the 08:00 start it was given, not the store's time of 10:00.
  EXPECT_EQ(file.records[0].startTime.ticks, At(2007, 4, 23, 8, 0, 0));
  EXPECT_EQ(file.records[1].name, "Temp.");
  EXPECT_EQ(file.records[2].name, "Humidity");
  EXPECT_EQ(*file.records[2].positions, Range(0, 119));
  EXPECT_EQ(file.records[2].values->back(), 159.0F);

  // The backup store goes to the unit's folder under "Backup/"; the normal folder is untouched.
  const std::vector<std::uint8_t> before = Bytes(path);
  Append(g, 120, 121);
  ASSERT_TRUE(store_->StoreGroup(g, false, true));
  // The backup copy holds all 122 positions, the two appended ones included.
  EXPECT_EQ(Read(DayFile(5, "23-Apr-07", true)).records[1].positions->size(), 122u);
  EXPECT_EQ(Bytes(path), before);
  // The Open command's units list the two folders.
  EXPECT_EQ(store_->ListUnits(false), std::vector<int>{5});
  // Unit 5 appears in both the normal and the Backup listing.
  EXPECT_EQ(store_->ListUnits(true), std::vector<int>{5});
  EXPECT_TRUE(prompt_.shown().empty());
  // A channel is not a group.
  EXPECT_FALSE(store_->StoreGroup(list_.ChannelsOf(g)[0]->id, false, false));
}

TEST_F(StoredDataTest, MidnightStoreClosesTheDayAndTheNextDayFileHoldsOnlyLaterReadings) {
  // Readings every minute from 23:00; the store at 23:59:30 is the day's last.
  const std::uint32_t g = AddUnit(7, Range(0, 59), At(2007, 4, 23, 23, 0, 0));
  const std::uint32_t other = AddUnit(8, Range(0, 9), At(2007, 4, 23, 23, 0, 0));
  clock_.SetLocalTicks(At(2007, 4, 23, 23, 59, 30));
  // The midnight store records, per unit number, the last position written; unit 1 has no group
  // and stays at -1.
  store_->StoreAll(true);
  EXPECT_EQ(store_->lastStored()[7], 59);
  EXPECT_EQ(store_->lastStored()[8], 9);
  EXPECT_EQ(store_->lastStored()[1], -1);
  const std::string yesterday = DayFile(7, "23-Apr-07");
  EXPECT_EQ(*Read(yesterday).records[1].positions, Range(0, 59));
  const std::vector<std::uint8_t> closed = Bytes(yesterday);

  // Readings that arrive after midnight are stored at 00:15 into the new day's file.
  Append(g, 60, 75);
  Append(other, 10, 12);
  clock_.SetLocalTicks(At(2007, 4, 24, 0, 15, 0));
  store_->StoreAll(false);
  // Yesterday's closed file is not rewritten.
  EXPECT_EQ(Bytes(yesterday), closed);
  const DataFileContents today = Read(DayFile(7, "24-Apr-07"));
  // The group keeps its start of yesterday: positions go on counting from there.
  EXPECT_EQ(today.records[0].startTime.ticks, At(2007, 4, 23, 23, 0, 0));
  // Only positions after the mark 59 are written, so the new file starts at 60.
  EXPECT_EQ(*today.records[1].positions, Range(60, 75));
  EXPECT_EQ(*today.records[2].positions, Range(60, 75));
  EXPECT_EQ(*Read(DayFile(8, "24-Apr-07")).records[1].positions, Range(10, 12));
  // A store that is not at midnight leaves the mark where it was.
  EXPECT_EQ(store_->lastStored()[7], 59);
  // The mark truncates a fractional last position.
  list_.ChannelsOf(g)[0]->positions->back() = 75.9F;
  // A midnight store at 23:59:10 moves the mark to 75, the integer part of 75.9.
  clock_.SetLocalTicks(At(2007, 4, 24, 23, 59, 10));
  store_->StoreAll(true);
  EXPECT_EQ(store_->lastStored()[7], 75);
}

// A second store over a new list stands for the restarted program; ContinueToday loads the day
// file written before the restart into the later group.
TEST_F(StoredDataTest, RestartDuringTheDayContinuesTheDayFile) {
  const std::uint32_t before = AddUnit(5, Range(0, 119));
  ASSERT_TRUE(store_->StoreGroup(before, false, false));

  // The program starts again at 10:05; the unit's first readings make a new, later group.
  DataSetList restarted;
  StoredData store(restarted, settings_, clock_, prompt_, files_, folders_);
  // The mark is set to 30 by hand; a continued day leaves it as it is.
  store.SetLastStored(5, 30);
  clock_.SetLocalTicks(At(2007, 4, 23, 10, 5, 0));
  DataSetRecord* g = restarted.AddGroup("Logger(5)");
  g->unitIdentifier = 5;
  g->interval = 60;
  g->startTime = DateTime::FromTicks(At(2007, 4, 23, 10, 5, 0));
  for (const char* name : {"Temp.", "Humidity"}) {
    restarted.AddChannel(g->id, {}, {}, name, 60, "", g->startTime, -1, 255, 1);
  }
  const std::vector<DataSetRecord*> channels = restarted.ChannelsOf(g->id);
  // The group and each channel take the file's 08:00 start and its 120 positions, replacing their
  // empty arrays.
  ASSERT_TRUE(store.ContinueToday(*g, channels));
  EXPECT_EQ(g->sourcePath, DayFile(5, "23-Apr-07"));
  EXPECT_EQ(g->startTime.ticks, At(2007, 4, 23, 8, 0, 0));
  for (DataSetRecord* c : channels) {
    EXPECT_EQ(c->startTime.ticks, At(2007, 4, 23, 8, 0, 0));
    EXPECT_EQ(*c->positions, Range(0, 119));
  }
  // Humidity's first value is 40 plus position 0.
  EXPECT_EQ(channels[1]->values->front(), 40.0F);
  EXPECT_EQ(store.lastStored()[5], 30);

  // A group that already starts before the stored one keeps its own readings.
  DataSetRecord* early = restarted.AddGroup("Logger(5)");
  early->unitIdentifier = 5;
  early->interval = 60;
  early->startTime = DateTime::FromTicks(At(2007, 4, 23, 7, 0, 0));
  DataSetRecord* c =
      restarted.AddChannel(early->id, {1.0F}, {2.0F}, "T", 60, "", early->startTime, -1, 255, 1);
  // Starting at 07:00, before the file's 08:00, the group still counts as continued but keeps its
  // own start and single reading.
  EXPECT_TRUE(store.ContinueToday(*early, {c}));
  EXPECT_EQ(early->startTime.ticks, At(2007, 4, 23, 7, 0, 0));
  EXPECT_EQ(*c->positions, std::vector<float>{1.0F});

  // A unit set up with another interval starts afresh: nothing of the file is taken, and
  // nothing of its new day counts as stored.
  DataSetRecord* other = restarted.AddGroup("Logger(5)");
  other->unitIdentifier = 5;
  other->interval = 120;
  other->startTime = DateTime::FromTicks(At(2007, 4, 23, 10, 5, 0));
  DataSetRecord* oc =
      restarted.AddChannel(other->id, {}, {}, "T", 120, "", other->startTime, -1, 255, 1);
  // A two-minute interval does not match the file's one minute: false, nothing taken, and the mark
  // resets to -1.
  EXPECT_FALSE(store.ContinueToday(*other, {oc}));
  EXPECT_TRUE(oc->positions->empty());
  EXPECT_EQ(other->startTime.ticks, At(2007, 4, 23, 10, 5, 0));
  EXPECT_EQ(store.lastStored()[5], -1);

  // No file for the day: nothing restored, and the unit's mark starts again.
  clock_.SetLocalTicks(At(2007, 4, 25, 9, 0, 0));
  // No file exists for the 25th: false, mark -1, and the group's source moves to the 25th's path
  // while its start stays at 08:00 of the 23rd.
  EXPECT_FALSE(store.ContinueToday(*g, channels));
  EXPECT_EQ(store.lastStored()[5], -1);
  EXPECT_EQ(g->sourcePath, DayFile(5, "25-Apr-07"));
  EXPECT_EQ(g->startTime.ticks, At(2007, 4, 23, 8, 0, 0));
  EXPECT_TRUE(prompt_.shown().empty());
}

// For each of the three failing operations the previous day file stays intact, one message names
// the unit and the path, and later failures of the same streak stay silent.
TEST_F(StoredDataTest, FailedWriteKeepsThePreviousFileAndIsReportedOncePerStreak) {
  const std::uint32_t g = AddUnit(5, Range(0, 9));
  const std::string path = DayFile(5, "23-Apr-07");

  using Op = test::FaultyFileSystem::Op;
  const Op failing[] = {Op::kWriteAll, Op::kSyncFileSystems, Op::kExchange};
  for (const Op op : failing) {
    SCOPED_TRACE(static_cast<int>(op));
    // Each round starts with a store that succeeds, which also writes the readings kept from the
    // previous failed round.
    ASSERT_TRUE(store_->StoreGroup(g, false, false));
    const std::vector<std::uint8_t> previous = Bytes(path);
    prompt_.Clear();
    // With the fault armed, the midnight store after eleven new readings, positions 10 to 20,
    // fails.
    files_.FailOn(op, ENOSPC);
    Append(g, 10, 20);
    EXPECT_FALSE(store_->StoreGroup(g, true, false));
    EXPECT_EQ(Bytes(path), previous);
    ASSERT_EQ(prompt_.shown().size(), 1u);
    const std::string& message = prompt_.shown()[0].text;
    EXPECT_NE(message.find("unit 5 could not be saved"), std::string::npos) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    // The failure stays readable through lastWriteFailure after the call returns.
    EXPECT_FALSE(store_->lastWriteFailure().ok());
    // The midnight store failed: the readings stay due for the next file.
    EXPECT_EQ(store_->lastStored()[5], -1);
    // While the writes go on failing the user is not told again.
    store_->StoreAll(false);
    // The file still is not replaced, and no second message is shown.
    EXPECT_EQ(prompt_.shown().size(), 1u);
    EXPECT_EQ(Bytes(path), previous);
    // Healing clears the fault, so the next round's first store succeeds and ends the streak.
    files_.Heal();
  }
  // No stray temporary files next to the day file, at most the folder's spare.
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "23-Apr-07.opd" || name == storage::AtomicBatch::kSpareName) << name;
  }

  prompt_.Clear();
  ASSERT_TRUE(store_->StoreGroup(g, false, false));
  // Ten readings, then eleven more for each failed write.
  EXPECT_EQ(Read(path).records[1].positions->size(), 10u + 11u * std::size(failing));
  // Several units failing in one store: one message for all of them.
  AddUnit(6, Range(0, 3));
  files_.FailOn(Op::kExchange, EIO);  // unit 5's file is replaced
  files_.FailOn(Op::kRename, EIO);    // unit 6's is new
  // Both failures in one StoreAll are joined into one message listing both units.
  store_->StoreAll(false);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("units 5, 6 could not be saved"), std::string::npos)
      << Messages()[0];
}

// A refused data folder gives one kFolderMessage per call, not one per unit, and the folder is not
// created.
TEST_F(StoredDataTest, FolderThatCannotBeMadeIsShownAndNothingIsWritten) {
  AddUnit(5, Range(0, 9));
  const std::uint32_t g6 = AddUnit(6, Range(0, 9));
  folders_.refused = settings_.dataFolder;
  store_->StoreAll(false);
  EXPECT_EQ(Messages(), std::vector<std::string>{StoredData::kFolderMessage});
  EXPECT_FALSE(fs::exists(settings_.dataFolder));

  prompt_.Clear();
  EXPECT_FALSE(store_->StoreGroup(g6, false, false));
  // StoreGroup alone fails and shows the same message.
  EXPECT_EQ(Messages(), std::vector<std::string>{StoredData::kFolderMessage});

  // Only the backup folder refused: the normal store works, the backup store does not.
  prompt_.Clear();
  // Refusing only Backup/ lets the normal store succeed silently; the backup store fails with the
  // one message.
  folders_.refused = settings_.dataFolder + "Backup/";
  EXPECT_TRUE(store_->StoreGroup(g6, false, false));
  EXPECT_FALSE(store_->StoreGroup(g6, false, true));
  EXPECT_EQ(Messages(), std::vector<std::string>{StoredData::kFolderMessage});

  prompt_.Clear();
  // With the unit's folder refused, ContinueToday fails, shows the message and resets the mark of
  // 4 to -1.
  folders_.refused = settings_.dataFolder + "6/";
  store_->SetLastStored(6, 4);
  EXPECT_FALSE(store_->ContinueToday(*list_.FindRecord(g6), list_.ChannelsOf(g6)));
  EXPECT_EQ(Messages(), std::vector<std::string>{StoredData::kFolderMessage});
  EXPECT_EQ(store_->lastStored()[6], -1);
}

// The two switches choose which files a midnight store writes; the mark moves to the last position
// 3 only when data files are saved and stays -1 when only text files are.
TEST_F(StoredDataTest, SwitchesChooseTheFilesAndTheMarkMovesOnlyWithDataFiles) {
  settings_.textFileFolder = dir_.File("text") + "/";
  fs::create_directories(dir_.File("text"));
  struct Case {
    int saveData;
    int saveText;
    bool dataFile;
    bool textFile;
    std::int32_t markAfterMidnight;
  };
  const Case cases[] = {{1, 0, true, false, 3}, {0, 1, false, true, -1}, {1, 1, true, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.saveData) + std::to_string(c.saveText));
    // Folders, list and store are reset each round so no file or mark carries over; the switches
    // set after Make still apply to the store that follows.
    fs::remove_all(settings_.dataFolder);
    fs::remove_all(settings_.textFileFolder + "5");
    list_.RemoveAll();
    Make();
    settings_.saveDataFiles = c.saveData;
    settings_.saveTextFiles = c.saveText;
    const std::uint32_t g = AddUnit(5, Range(0, 3));
    EXPECT_TRUE(store_->StoreGroup(g, true, false));
    EXPECT_EQ(fs::exists(DayFile(5, "23-Apr-07")), c.dataFile);
    // The text file sits in the unit's folder under textFileFolder, named after the day with .csv.
    EXPECT_EQ(fs::exists(settings_.textFileFolder + "5/23-Apr-07.csv"), c.textFile);
    EXPECT_EQ(store_->lastStored()[5], c.markAfterMidnight);
  }
  EXPECT_TRUE(prompt_.shown().empty());
}

// Rows cover only positions after the mark, each row's time being the channel start plus position
// times the 60-second interval.
TEST_F(StoredDataTest, TextFileHoldsDateTimeAndTwoDecimalValuesOfTheReadingsToStore) {
  settings_.saveTextFiles = 1;
  DataSetRecord* g = list_.AddGroup("Logger(3)");
  g->unitIdentifier = 3;
  const std::uint32_t id = g->id;
  const DateTime start = DateTime::FromFields(2007, 4, 23, 23, 58, 0);
  list_.AddChannel(id, {0, 1, 2, 3}, {19.0F, 21.456F, -3.1F, 0.004F}, "Temp.", 60, "°C", start, -1,
                   255, 1);
  // A shorter second channel leaves its field empty.
  list_.AddChannel(id, {0, 1, 2}, {40.0F, 41.25F, 1234.5F}, "Humidity", 60, "%RH", start, -1, 255,
                   2);
  // Mark 0 skips position 0, so rows begin at position 1: 23:58 plus one minute is 23:59, then
  // 00:00 and 00:01 of the next day, while the file keeps the name of the clock's day, 23-Apr-07.
  store_->SetLastStored(3, 0);
  ASSERT_TRUE(store_->StoreGroup(id, false, false));
  const std::string path = settings_.textFileFolder + "3/23-Apr-07.csv";
  // Values are rounded to two decimals, 21.456 to 21.46 and 0.004 to 0.00; humidity has no
  // position 3, so the last row ends with an empty field.
  EXPECT_EQ(Text(path),
            "Date,Time (hh:mm:ss),Temp. (°C),Humidity (%RH)\n"
            "23-Apr-07,23:59:00,21.46,41.25\n"
            "24-Apr-07,00:00:00,-3.10,1234.50\n"
            "24-Apr-07,00:01:00,0.00,\n");

  // The first string becomes the field separator and the second the decimal mark; the same file is
  // rewritten in the new format.
  store_->SetTextFileFormat({";", ","});
  ASSERT_TRUE(store_->StoreGroup(id, false, false));
  EXPECT_EQ(Text(path),
            "Date;Time (hh:mm:ss);Temp. (°C);Humidity (%RH)\n"
            "23-Apr-07;23:59:00;21,46;41,25\n"
            "24-Apr-07;00:00:00;-3,10;1234,50\n"
            "24-Apr-07;00:01:00;0,00;\n");
  EXPECT_TRUE(prompt_.shown().empty());
}

// A text file that cannot be written does not fail the store, which still writes the data file;
// the message comes at the first failure of a streak and again only after a success has ended it.
TEST_F(StoredDataTest, TextFileFailureIsShownOncePerStreakAndTheDataFileIsStillWritten) {
  settings_.saveTextFiles = 1;
  settings_.textFileFolder = dir_.File("text") + "/";
  folders_.refused = settings_.textFileFolder;
  const std::uint32_t g = AddUnit(5, Range(0, 3));
  EXPECT_TRUE(store_->StoreGroup(g, false, false));
  store_->StoreAll(false);
  EXPECT_EQ(Messages(), std::vector<std::string>{StoredData::kTextFileMessage});
  EXPECT_TRUE(fs::exists(DayFile(5, "23-Apr-07")));

  // One store with the folder allowed succeeds and ends the streak, so the next failure is shown
  // again, making two messages.
  folders_.refused.clear();
  EXPECT_TRUE(store_->StoreGroup(g, false, false));
  folders_.refused = settings_.textFileFolder;
  EXPECT_TRUE(store_->StoreGroup(g, false, false));
  EXPECT_EQ(Messages().size(), 2u);
}

// Folders named by numbers from 1 to 200 count, leading zeros allowed; 0, 201, signs, letters,
// trailing text and overflowing numbers do not, and Backup is left out of the normal listing while
// the backup listing reads the folders under Backup.
TEST_F(StoredDataTest, UnitsAreFoldersNamedOneToTwoHundred) {
  const fs::path data = settings_.dataFolder;
  for (const char* name : {"007", "12", "200", "201", "0", "000", "abc", "3x", "-4", "Backup",
                           "99999999999999999999", "Backup/4", "Backup/150"}) {
    fs::create_directories(data / name);
  }
  // A plain file named 9 is not listed.
  std::ofstream(data / "9").put('x');  // a file, not a folder
  EXPECT_EQ(store_->ListUnits(false), (std::vector<int>{7, 12, 200}));
  EXPECT_EQ(store_->ListUnits(true), (std::vector<int>{4, 150}));
  fs::remove_all(data / "Backup");
  // With no Backup folder the backup listing is empty.
  EXPECT_TRUE(store_->ListUnits(true).empty());
}

// Each day's file holds positions 0 to day-20 with every value equal to the day, so the 23rd has
// positions 0 to 3 and value 23.
TEST_F(StoredDataTest, SameFromAndToOpensOneDayAndTheGroupIsNeverStored) {
  for (int day : {22, 23, 24}) {
    WriteDayFile(DayFile(5, (std::to_string(day) + "-Apr-07").c_str()), At(2007, 4, day, 8), 60,
                 {Range(0, day - 20)}, static_cast<float>(day));
  }
  clock_.SetLocalTicks(At(2007, 4, 23, 12, 0, 0));
  // From and To on the same day select just that day, whatever their times, even with From's 17:30
  // after To's midnight.
  const std::uint32_t g = store_->OpenStored(5, DateTime::FromFields(2007, 4, 23, 17, 30),
                                             DateTime::FromFields(2007, 4, 23), false);
  ASSERT_NE(g, 0u);
  const DataSetRecord* group = list_.FindRecord(g);
  EXPECT_EQ(group->name, "Logger(5)");
  EXPECT_EQ(group->sourcePath, DayFile(5, "23-Apr-07"));
  // An opened group has newByte 0 and takes the first opened slot.
  EXPECT_EQ(group->newByte, 0);
  const std::vector<DataSetRecord*> channels = list_.ChannelsOf(g);
  ASSERT_EQ(channels.size(), 1u);
  // Only the 23rd's positions 0 to 3 are loaded, with its own 08:00 start.
  EXPECT_EQ(*channels[0]->positions, Range(0, 3));
  EXPECT_EQ(channels[0]->values->front(), 23.0F);
  EXPECT_EQ(channels[0]->startTime.ticks, At(2007, 4, 23, 8));
  EXPECT_EQ(store_->openedSlots()[0], g);

  // Today's stores leave the opened day alone.
  const std::vector<std::uint8_t> before = Bytes(DayFile(5, "23-Apr-07"));
  // An opened group is not stored: StoreGroup refuses it, and a midnight store leaves its file and
  // the unit's mark as they were.
  EXPECT_FALSE(store_->StoreGroup(g, false, false));
  store_->StoreAll(true);
  EXPECT_EQ(Bytes(DayFile(5, "23-Apr-07")), before);
  EXPECT_EQ(store_->lastStored()[5], -1);

  // Clearing removes the group with its channel from the list and frees the slot.
  store_->ClearOpenedGroups();
  EXPECT_EQ(list_.size(), 0u);
  EXPECT_EQ(store_->openedSlots()[0], 0u);
}

TEST_F(StoredDataTest, LaterDaysAppendWithTheirDistanceInWholeIntervals) {
  // Day 1 starts 08:00:00; day 2 starts 08:00:30 a day later: 86430 s / 60 s + 0.5 = 1441.
  WriteDayFile(DayFile(5, "23-Apr-07", true), At(2007, 4, 23, 8), 60, {{0, 1, 2}, {0, 1, 2}});
  WriteDayFile(DayFile(5, "24-Apr-07", true), At(2007, 4, 24, 8, 0, 30), 60, {{0, 1}, {0, 1}});
  // No file on the 25th; an interval of 0 cannot be joined; a third channel has no partner.
  WriteDayFile(DayFile(5, "26-Apr-07", true), At(2007, 4, 26, 8), 0, {{0}, {0}});
  WriteDayFile(DayFile(5, "27-Apr-07", true), At(2007, 4, 27, 8), 120, {{0}, {0}, {0}}, -50.0F);
  // The normal folder holds other data that must not be read.
  WriteDayFile(DayFile(5, "24-Apr-07"), At(2007, 4, 24, 8), 60, {{0, 1, 2, 3, 4, 5}});

  // Later days are joined with positions offset by their distance from the first day's start; the
  // 25th has no file, the 26th's interval 0 is skipped, and the normal folder's 24th is not read.
  const std::uint32_t g = store_->OpenStored(5, DateTime::FromFields(2007, 4, 22),
                                             DateTime::FromFields(2007, 4, 28), true);
  ASSERT_NE(g, 0u);
  const std::vector<DataSetRecord*> channels = list_.ChannelsOf(g);
  ASSERT_EQ(channels.size(), 2u);
  // 4 days later at 120 s an interval: k = 345600 / 120 = 2880 on the 27th.
  const std::vector<float> want = {0, 1, 2, 1441, 1442, 2880};
  for (const DataSetRecord* c : channels) {
    EXPECT_EQ(*c->positions, want);
    EXPECT_EQ(c->values->size(), want.size());
    EXPECT_EQ(c->values->back(), -50.0F);
    // The minimum comes from the 27th's value of -50, the maximum from the other days' 20.
    EXPECT_EQ(c->minimum, -50.0F);
    EXPECT_EQ(c->maximum, 20.0F);
  }
  // The group's source is the last day joined.
  EXPECT_EQ(list_.FindRecord(g)->sourcePath, DayFile(5, "27-Apr-07", true));
  // One group plus its two channels.
  EXPECT_EQ(list_.size(), 3u);
}

// OpenStored returns 0 when no day in the range yields a readable file.
TEST_F(StoredDataTest, DaysWithoutAReadableFileGiveNoGroup) {
  WriteDayFile(DayFile(5, "23-Apr-07"), At(2007, 4, 23, 8), 60, {{0}});
  // From after To covers no day.
  EXPECT_EQ(store_->OpenStored(5, DateTime::FromFields(2007, 4, 24),
                               DateTime::FromFields(2007, 4, 23), false),
            0u);
  // Unit 6 has no files at all.
  EXPECT_EQ(store_->OpenStored(6, DateTime::FromFields(2007, 4, 1),
                               DateTime::FromFields(2007, 4, 30), false),
            0u);
  // A damaged first day is skipped; the next readable day makes the group.
  fs::create_directories(settings_.dataFolder + "5");
  // The 22nd's file holds bytes that do not load, so that day is skipped.
  std::ofstream(DayFile(5, "22-Apr-07"), std::ios::binary) << "Orvantis 1.3 garbage";
  const std::uint32_t g = store_->OpenStored(5, DateTime::FromFields(2007, 4, 22),
                                             DateTime::FromFields(2007, 4, 23), false);
  ASSERT_NE(g, 0u);
  EXPECT_EQ(list_.FindRecord(g)->sourcePath, DayFile(5, "23-Apr-07"));
  // The group and its one channel.
  EXPECT_EQ(list_.size(), 2u);
}

// The callback hears done and total for each of the three days, starting at 0 before the first.
TEST_F(StoredDataTest, ProgressCountsTheDaysAndACancelLeavesNothingOpen) {
  for (int day : {22, 23, 24}) {
    WriteDayFile(DayFile(5, (std::to_string(day) + "-Apr-07").c_str()), At(2007, 4, day, 8), 60,
                 {Range(0, 2)});
  }
  const DateTime from = DateTime::FromFields(2007, 4, 22);
  const DateTime to = DateTime::FromFields(2007, 4, 24);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> told;
  const std::uint32_t g = store_->OpenStored(5, from, to, false, [&](auto done, auto total) {
    told.emplace_back(done, total);
    return true;
  });
  ASSERT_NE(g, 0u);
  EXPECT_EQ(told,
            (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  // Cleared so the cancel run starts from an empty list and free slot.
  store_->ClearOpenedGroups();

  // Cancelled after the first day made the group: it goes again, and so does its slot.
  EXPECT_EQ(store_->OpenStored(5, from, to, false, [](auto done, auto) { return done < 2; }), 0u);
  // Returning false at the report of two days cancels; the group made from the first day is
  // removed and its slot freed.
  EXPECT_EQ(list_.size(), 0u);
  EXPECT_EQ(store_->openedSlots()[0], 0u);
}

}  // namespace
}  // namespace orv::doc
