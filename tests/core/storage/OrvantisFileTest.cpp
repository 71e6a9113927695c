/*
 * Checks COrvantisFile on data files. Write lays DataSetRecord lists out byte for byte as version
 * 1.3. Read parses bytes into DataFileContents and reports a DataFileStatus with a DataFileFault.
 * Load, LoadInto and Save work on files on disk. Expected layouts come from a hex table written by
 * hand and from the DataFileFixture builders, not from Write. Failed reads are checked to leave no
 * records in the output.
 */
#include "storage/OrvantisFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "DataFileFixture.h"
#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::storage {
namespace {

using analysis::DateTime;
using test::Bytes;
using test::Hex;
using test::ToHex;

// A group and a channel whose fields are all unlike each other and their defaults, so that
// two fields swapped in the file change the bytes.
DataSetRecord SampleGroup() {
  // With no positions set this record is a group, as the last test in the file shows.
  DataSetRecord g;
  g.name = "G";
  g.startTime = DateTime::FromFields(2007, 4, 23);
  g.interval = 60;
  g.comment = "c";
  g.serialNumber = 4711;
  g.batteryVoltage = 3.5F;
  g.unitIdentifier = 7;
  g.statusBytes = {1, 2, 3, 4};
  return g;
}

DataSetRecord SampleChannel() {
  DataSetRecord c;
  c.displayAttribute4 = 0x11;
  c.displayAttribute13 = 0x22;
  c.displayAttribute5 = 0x33;
  c.name = "T";
  c.fourthText = "f";
  c.highAlarm = 30.0F;
  c.displayAttribute1 = 0x44;
  c.lowAlarm = -5.0F;
  c.listColour = 0x0000FF;
  c.lineColour = 0x3E9EFF;
  c.lineStyle = 4;
  c.lineVisible = 0;
  c.lineWidth = 3;
  c.markerColour = 0x77;
  c.markerStyle = 2;
  c.markersVisible = 1;
  c.maximum = 25.5F;
  c.minimum = 20.0F;
  c.displayAttribute3 = 0x55;
  c.extraWord1 = -1;
  c.sensorType = 1;
  c.userSlot = 5;
  c.unit = "°C";
  c.displayAttribute2 = 0x66;
  // Setting positions makes this record a channel.
  c.positions = std::vector<float>{0.0F, 1.0F};
  c.values = std::vector<float>{20.0F, 25.5F};
  // The logger's fields are the group's business: a channel's own are not written.
  c.interval = 999;
  c.startTime = DateTime::FromFields(1999, 1, 1);
  c.comment = "not stored";
  c.serialNumber = 1;
  c.batteryVoltage = 9.0F;
  c.unitIdentifier = 99;
  c.statusBytes = {9, 9, 9, 9};
  return c;
}

// SampleGroup and SampleChannel as version 1.3 lays them out.
const Bytes& SampleFileBytes() {
  // Built once on first use. Multi-byte numbers are little-endian, as "3C 00" for an interval of
  // 60 shows.
  static const Bytes bytes =
      Hex("0C 4F 72 76 61 6E 74 69 73 20 31 2E 33 "  // "Orvantis 1.3"
          "00 "                                      // kind: data
          "02 00 "                                   // two records
          // group
          "01 "                                   // marker
          "01 47 "                                // name "G"
          "00 00 00 00 3A 85 C7 01 00 00 F4 55 "  // start 2007-04-23 00:00:00
          "3C 00 "                                // interval 60 s
          "01 63 "                                // comment "c"
          "67 12 00 00 "                          // serial number 4711
          "00 00 60 40 "                          // battery 3.5 V
          "07 "                                   // unit identifier
          "01 02 03 04 "                          // status bytes
          // channel
          "00 "                                   // marker
          "11 00 00 00 22 00 33 00 00 00 "        // display attributes 4, 13, 5
          "01 54 01 66 "                          // name "T", fourth text "f"
          "00 00 F0 41 44 00 00 00 00 00 A0 C0 "  // high alarm 30, attribute 1, low alarm -5
          "FF 00 00 00 FF 9E 3E 00 "              // list colour, line colour
          "04 00 00 00 00 00 00 00 03 00 "        // line style, visible, width
          "77 00 00 00 02 00 00 00 01 00 00 00 "  // marker colour, style, visible
          "00 00 CC 41 00 00 A0 41 "              // maximum 25.5, minimum 20
          "55 00 00 00 FF FF 01 00 05 "           // attribute 3, extra word 1, type, slot
          "02 B0 43 "                             // unit "°C" in Windows-1252
          "66 00 00 00 "                          // display attribute 2
          "02 00 00 00 00 00 00 00 80 3F "        // positions 0, 1
          "02 00 00 00 A0 41 00 00 CC 41");       // values 20, 25.5
  return bytes;
}

const char* const kPath = "/data/Orvantis Data/007/23-Apr-07.opd";

DataFileContents ReadOk(const Bytes& bytes, const std::string& path = kPath,
                        COrvantisFile::Target target = COrvantisFile::Target::kDocument) {
  DataFileContents contents;
  // target chooses between reading for a document and for the read list; the tests below show the
  // two differ on files of more than 100 records.
  const DataFileStatus st = COrvantisFile::Read(bytes, path, contents, target);
  EXPECT_TRUE(st.ok()) << st.status.ToString();
  return contents;
}

TEST(OrvantisFileWrite, LaysOutHeaderKindCountGroupAndChannelAsVersion13) {
  const std::vector<DataSetRecord> records = {SampleGroup(), SampleChannel()};
  Bytes bytes;
  ASSERT_TRUE(COrvantisFile::Write(records, bytes).ok());
  // Both sides are compared as hex strings, so a mismatch prints readably.
  EXPECT_EQ(ToHex(bytes), ToHex(SampleFileBytes()));
}

TEST(OrvantisFileRead, ChannelsTakeTheLoggerFieldsOfTheGroupBeforeThem) {
  const DataFileContents file = ReadOk(SampleFileBytes());
  EXPECT_EQ(file.header, "Orvantis 1.3");
  EXPECT_DOUBLE_EQ(file.version, 1.3);
  EXPECT_EQ(file.kind, 0);
  ASSERT_EQ(file.records.size(), 2U);

  DataSetRecord group = SampleGroup();
  group.sourcePath = kPath;
  // A record that was read has newByte 0 and, for the group, the source path.
  group.newByte = 0;
  EXPECT_TRUE(file.records[0] == group);
  EXPECT_TRUE(file.records[0].IsGroup());

  DataSetRecord channel = SampleChannel();
  // The channel's logger fields come back as the group's: interval 60, start time, comment, serial
  // number, battery, unit identifier and status bytes.
  channel.interval = 60;
  channel.startTime = group.startTime;
  channel.comment = "c";
  channel.serialNumber = 4711;
  channel.batteryVoltage = 3.5F;
  channel.unitIdentifier = 7;
  channel.statusBytes = {1, 2, 3, 4};
  channel.newByte = 0;
  EXPECT_TRUE(file.records[1] == channel);
  EXPECT_FALSE(file.records[1].IsGroup());

  // With a second group, later channels follow that group instead.
  DataSetRecord second = SampleGroup();
  second.interval = 600;
  second.comment = "second";
  Bytes bytes;
  ASSERT_TRUE(COrvantisFile::Write(
                  std::vector{SampleGroup(), SampleChannel(), second, SampleChannel()}, bytes)
                  .ok());
  const DataFileContents two = ReadOk(bytes);
  ASSERT_EQ(two.records.size(), 4U);
  // The channel after the first group takes that group's 60 s interval.
  EXPECT_EQ(two.records[1].interval, 60);
  // The channel after the second group takes that group's 600 s interval and comment.
  EXPECT_EQ(two.records[3].interval, 600);
  EXPECT_EQ(two.records[3].comment, "second");
}

TEST(OrvantisFileWrite, TextsOf255CharactersAndMoreTakeTheLongLengthPrefix) {
  const struct {
    std::size_t length;
    const char* prefix;
  } cases[] = {
      {254, "FE"}, {255, "FF FF 00"}, {0xFFFE, "FF FE FF"}, {0xFFFF, "FF FF FF FF FF 00 00"}};
  // Below 255 the length is one byte. At 255 it becomes FF, then "FF 00", which is 255 as a 16-bit
  // number. At 0xFFFE it is FF, then "FE FF". At 0xFFFF the 16-bit part is itself FF FF, so a
  // 32-bit length follows.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    DataSetRecord group;
    group.name = std::string(c.length, 'a');
    Bytes bytes;
    ASSERT_TRUE(COrvantisFile::Write(std::vector{group}, bytes).ok());
    const Bytes prefix = Hex(c.prefix);
    // The header is 13 bytes: its length byte plus the 12 characters of "Orvantis 1.3".
    const std::size_t at = 13 + 1 + 2 + 1;  // header, kind, count, marker
    // Makes sure that the indexes below stay within the bytes written.
    ASSERT_GT(bytes.size(), at + prefix.size() + c.length);
    EXPECT_EQ(ToHex(Bytes(bytes.begin() + at, bytes.begin() + at + prefix.size())), c.prefix);
    // The text's last character sits just before the byte at at + prefix + length.
    EXPECT_EQ(bytes[at + prefix.size() + c.length - 1], 'a');
    EXPECT_EQ(bytes[at + prefix.size() + c.length], 0);  // start time's status follows
    const DataFileContents back = ReadOk(bytes);
    ASSERT_EQ(back.records.size(), 1U);
    // Each prefix width reads back to the full name.
    EXPECT_EQ(back.records[0].name, group.name);
  }
}

TEST(OrvantisFileRead, HeaderDecidesVersionKindWidthAndRefusals) {
  // A default group from the fixture, named "Group" with serial number 4711.
  const Bytes group = test::GroupRecord({});
  const struct {
    const char* header;
    Bytes kind;
    DataFileFault fault;
    double version;
    std::uint8_t readKind;
  } cases[] = {
      {"Orvantis 1.3", Hex("00"), DataFileFault::kNone, 1.3, 0},
      {"Orvantis 1.3", Hex("03"), DataFileFault::kNone, 1.3, 3},
      {"Orvantis 1.3", Hex("01"), DataFileFault::kReportFile, 0, 0},
      {"Orvantis 1.3", Hex("02"), DataFileFault::kReportFile, 0, 0},
      {"Orvantis 2.0", Hex("02"), DataFileFault::kReportFile, 0, 0},
      // 1.2 reads the kind as one byte and opens report kinds as data.
      {"Orvantis 1.2", Hex("01"), DataFileFault::kNone, 1.2, 1},
      {"Orvantis 1.2", Hex("02"), DataFileFault::kNone, 1.2, 2},
      // Below 1.15 the kind is a 32-bit word.
      {"Orvantis 1.1", Hex("02 00 00 00"), DataFileFault::kNone, 1.1, 2},
      {"Orvantis 1.1", Hex("01 00 00 00"), DataFileFault::kNone, 1.1, 1},
      // Any text of 12 or more characters: the version is its last three.
      {"Orvantis file v1.3", Hex("00"), DataFileFault::kNone, 1.3, 0},
      // A version of 1.0 or less (or none at all) has no kind.
      {"Orvantis 1.0", Hex(""), DataFileFault::kNone, 1.0, 0},
      {"Orvantis xyz", Hex(""), DataFileFault::kNone, 0.0, 0},
      {"CFRORVPL 1.3", Hex("00"), DataFileFault::kPart11File, 0, 0},
      {"CFRORVPL", Hex("00"), DataFileFault::kUnknownHeader, 0, 0},
      {"Orvantis1.3", Hex("00"), DataFileFault::kUnknownHeader, 0, 0},
      {"orvantis 1.3", Hex("00"), DataFileFault::kUnknownHeader, 0, 0},
      {"Settings v.2.4", Hex("00"), DataFileFault::kUnknownHeader, 0, 0},
  };
  // Only headers starting with "Orvantis " or "CFRORVPL " are accepted. "Orvantis1.3" has 11
  // characters and is refused. "Orvantis file v1.3" takes its version 1.3 from its last three
  // characters.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.header) + " kind " + ToHex(c.kind));
    const Bytes bytes = test::VersionedFile(c.header, c.kind, 1, group);
    DataFileContents out;
    // Pre-filled, so that a failed read must empty the records.
    out.records.resize(3);  // whatever was there before a failed read goes
    const DataFileStatus st = COrvantisFile::Read(bytes, kPath, out);
    EXPECT_EQ(st.fault, c.fault) << st.status.ToString();
    if (c.fault == DataFileFault::kNone) {
      // For accepted headers the version, kind and the group's fields are checked.
      EXPECT_DOUBLE_EQ(out.version, c.version);
      EXPECT_EQ(out.kind, c.readKind);
      ASSERT_EQ(out.records.size(), 1U);
      EXPECT_EQ(out.records[0].name, "Group");
      EXPECT_EQ(out.records[0].serialNumber, 4711U);
      continue;
    }
    EXPECT_FALSE(st.status.ok());
    EXPECT_EQ(st.status.context(), kPath);
    // A failed read leaves no records, including the three placed there beforehand.
    EXPECT_TRUE(out.records.empty());
    if (c.fault == DataFileFault::kReportFile) {
      // Report and Part 11 files are refusals with fixed messages, while an unknown header fails
      // without being a refusal.
      EXPECT_TRUE(st.IsRefusal());
      EXPECT_EQ(st.status.message(),
                "This version of Orvantis does not support opening of Report files.");
    } else if (c.fault == DataFileFault::kPart11File) {
      EXPECT_TRUE(st.IsRefusal());
      EXPECT_EQ(st.status.message(),
                "This file can only be opened by the Part 11 compliant Orvantis Plus version.");
    } else {
      EXPECT_FALSE(st.IsRefusal());
    }
  }
}

TEST(OrvantisFileRead, LegacyFileKeepsEachChannelsOwnFieldsAndRenumbersSensorTypes) {
  test::LegacyChannelFields first;
  test::LegacyChannelFields second;
  second.name = "Contact";
  second.sensorType = 2;
  second.comment = "Door";
  // Serial text that is not a number.
  second.serialText = "not a number";
  second.start = DateTime::FromFields(2001, 2, 4);
  second.interval = 60;
  second.positions = {};
  second.values = {};
  test::LegacyChannelFields third;
  third.sensorType = 14;
  // A leading space is tolerated, as records[3] shows.
  third.serialText = " 42";
  const Bytes bytes = test::LegacyFile("Old name", {first, second, third});

  // A path with a folder, so the group is named after the file.
  const DataFileContents file = ReadOk(bytes, "/home/ann/Data/cold room.ovd");
  EXPECT_EQ(file.header, "OrvantisFile");
  EXPECT_DOUBLE_EQ(file.version, 1.0);
  // Three channels become four records, because a group is put first.
  ASSERT_EQ(file.records.size(), 4U);
  const DataSetRecord& group = file.records[0];
  EXPECT_TRUE(group.IsGroup());
  EXPECT_EQ(group.name, "cold room.ovd");
  EXPECT_EQ(group.sourcePath, "/home/ann/Data/cold room.ovd");
  // The group's comment is the last channel's: the third channel keeps the default "Freezer", and
  // the second one's "Door" is passed over.
  EXPECT_EQ(group.comment, "Freezer");  // the last channel's
  EXPECT_EQ(group.newByte, 0);

  DataSetRecord expected;
  expected.displayAttribute4 = 0x11;
  expected.displayAttribute13 = 0x22;
  expected.displayAttribute5 = 0x33;
  expected.name = "Temperature";
  expected.startTime = DateTime::FromFields(2001, 2, 3, 4, 5, 6);
  expected.fourthText = "fourth";
  expected.highAlarm = 30.25F;
  expected.displayAttribute1 = 0x44;
  expected.lowAlarm = -5.5F;
  expected.comment = "Freezer";
  // The serial text "12345" is read as a number.
  expected.serialNumber = 12345;
  expected.listColour = 0x00B700;
  expected.lineColour = 0x3E9EFF;
  expected.lineStyle = 4;
  expected.lineVisible = 0;
  expected.lineWidth = 3;
  expected.markerColour = 0x77;
  expected.markerStyle = 2;
  expected.markersVisible = 1;
  expected.maximum = 25.5F;
  // The double 0.1 becomes the nearest float.
  expected.minimum = 0.1F;
  expected.interval = 300;
  expected.displayAttribute3 = 0x55;
  expected.extraWord1 = -1;
  expected.sensorType = 4;  // 3 in the old numbering
  expected.userSlot = 5;
  expected.unit = "°C";
  expected.displayAttribute2 = 0x66;
  expected.positions = std::vector<float>{0.0F, 1.0F, 2.5F};
  expected.values = std::vector<float>{20.0F, 21.5F, -3.25F};
  expected.newByte = 0;
  EXPECT_TRUE(file.records[1] == expected);

  const DataSetRecord& contact = file.records[2];
  // Type 2 keeps its number, while 3 becomes 4 and 14 becomes 15.
  EXPECT_EQ(contact.sensorType, 2);
  // Unparsable serial text gives 0.
  EXPECT_EQ(contact.serialNumber, 0U);
  // Unlike channels in versioned files, legacy channels keep their own start time and interval.
  EXPECT_EQ(contact.startTime, DateTime::FromFields(2001, 2, 4));
  EXPECT_EQ(contact.interval, 60);
  EXPECT_EQ(contact.comment, "Door");
  EXPECT_FALSE(contact.IsGroup());
  // Empty positions and values still mark a channel.
  EXPECT_TRUE(contact.values->empty());
  EXPECT_EQ(file.records[3].sensorType, 15);
  // " 42" is read as 42.
  EXPECT_EQ(file.records[3].serialNumber, 42U);
}

TEST(OrvantisFileRead, LegacyGroupIsNamedByTheFileNameWhenThePathHasAFolder) {
  const Bytes bytes = test::LegacyFile("Old name", {test::LegacyChannelFields{}});
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/home/ann/run 3.ovd", "run 3.ovd"},
      {"C:\\Data\\run 4.ovd", "run 4.ovd"},
      {"mixed/dir\\run 5.ovd", "run 5.ovd"},
      {"run 6.ovd", "Old name"},
      {"", "Old name"},
  };
  // Both '/' and '\' separate folders. A bare name or an empty path keeps the text stored in the
  // file.
  for (const auto& c : cases) {
    const DataFileContents file = ReadOk(bytes, c.path);
    ASSERT_FALSE(file.records.empty());
    EXPECT_EQ(file.records[0].name, c.name) << c.path;
  }
}

// Every cut of a valid file fails as a whole: no record of it reaches the caller.
TEST(OrvantisFileRead, EveryTruncationFailsWithoutRecords) {
  Bytes current;
  ASSERT_TRUE(
      COrvantisFile::Write(
          std::vector{SampleGroup(), SampleChannel(), SampleGroup(), SampleChannel()}, current)
          .ok());
  // Two default channels, which read back as three records.
  const Bytes legacy = test::LegacyFile("Old", {test::LegacyChannelFields{}, {}});
  for (const Bytes* whole : std::vector<const Bytes*>{&current, &legacy}) {
    // Every prefix, from empty up to one byte short of the whole file.
    for (std::size_t size = 0; size < whole->size(); ++size) {
      SCOPED_TRACE(size);
      const Bytes cut(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(size));
      for (const auto target :
           {COrvantisFile::Target::kDocument, COrvantisFile::Target::kReadList}) {
        DataFileContents out;
        // Pre-filled, so that each failed read must be seen to clear it.
        out.records.resize(1);
        const DataFileStatus st = COrvantisFile::Read(cut, kPath, out, target);
        // An empty input is not opened; any non-empty cut is damaged.
        ASSERT_EQ(st.fault, size == 0 ? DataFileFault::kNotOpened : DataFileFault::kDamaged);
        ASSERT_TRUE(out.records.empty());
        if (size > 0) {
          // rfind at position 0 tests that the message starts with this text.
          EXPECT_EQ(st.status.message().rfind("Error (COrvantisFile::Load): archive truncated", 0),
                    0U)
              << st.status.message();
          // 29 is the length of "Error (COrvantisFile::Load): ", so the rest of the message stays
          // within 100 characters.
          EXPECT_LE(st.status.message().size(), 29U + 100U);
        }
      }
    }
    // The uncut files still read: four records in the current file, and for the legacy file a
    // group plus its two channels.
    EXPECT_EQ(ReadOk(*whole).records.size(), whole == &current ? 4U : 3U);
  }
}

// Counts are checked against the bytes left: a damaged count must not reserve gigabytes.
TEST(OrvantisFileRead, CountsBeyondTheBytesLeftFail) {
  const Bytes& sample = SampleFileBytes();
  // The last 20 bytes are two arrays, each a 2-byte count plus two 4-byte floats.
  const std::size_t positionsAt = sample.size() - 20;  // two arrays of two floats end the file
  Bytes hugeArray(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(positionsAt));
  // FF FF escapes to a 32-bit count, here FF FF FF FF.
  const Bytes count = Hex("FF FF FF FF FF FF");  // 2^32 - 1 floats
  hugeArray.insert(hugeArray.end(), count.begin(), count.end());
  // The last 18 bytes are the positions' 8 float bytes and the whole values array, far fewer than
  // 2^32 - 1 floats need.
  hugeArray.insert(hugeArray.end(), sample.end() - 18, sample.end());
  Bytes manyRecords = sample;
  // Bytes 14 and 15 hold the record count, after the 13-byte header and the 1-byte kind.
  manyRecords[14] = 0xFF;  // 65535 records, two present
  manyRecords[15] = 0xFF;

  for (const Bytes* bytes : {&hugeArray, &manyRecords}) {
    DataFileContents out;
    const DataFileStatus st = COrvantisFile::Read(*bytes, kPath, out);
    EXPECT_EQ(st.fault, DataFileFault::kDamaged);
    EXPECT_TRUE(out.records.empty());
  }
}

TEST(OrvantisFileRead, ReadListTakesNothingFromAFileOfMoreThan100Records) {
  Bytes groups;
  for (int i = 0; i < 101; ++i) {
    const Bytes g = test::GroupRecord({});
    groups.insert(groups.end(), g.begin(), g.end());
  }
  for (const std::uint16_t count : {100, 101}) {
    SCOPED_TRACE(count);
    // With a count of 100, the 101st group's bytes trail unread, and the read still succeeds.
    const Bytes bytes = test::VersionedFile("Orvantis 1.3", Hex("00"), count, groups);
    EXPECT_EQ(ReadOk(bytes).records.size(), count);
    // For the read list, a file of more than 100 records yields no records, yet it still counts as
    // a successful read.
    EXPECT_EQ(ReadOk(bytes, kPath, COrvantisFile::Target::kReadList).records.size(),
              count > 100 ? 0U : count);
  }
}

TEST(OrvantisFileWrite, RefusesMoreThan100Records) {
  Bytes bytes;
  EXPECT_TRUE(COrvantisFile::Write(std::vector<DataSetRecord>(100), bytes).ok());
  // 100 records are accepted and 101 refused.
  EXPECT_FALSE(COrvantisFile::Write(std::vector<DataSetRecord>(101), bytes).ok());
  // The refused write leaves the output bytes empty.
  EXPECT_TRUE(bytes.empty());
}

TEST(OrvantisFileLoad, EmptyAndMissingFilesAreNotOpened) {
  test::TempDir dir;
  const std::string empty = dir.File("empty.ovd");
  test::WriteFileBytes(empty, {});
  for (const std::string& path : {empty, dir.File("missing.ovd")}) {
    DataFileContents out;
    EXPECT_EQ(COrvantisFile::Load(path, out).fault, DataFileFault::kNotOpened) << path;
    // Load and LoadInto both report kNotOpened and add no records.
    EXPECT_EQ(COrvantisFile::LoadInto(path, out).fault, DataFileFault::kNotOpened) << path;
    EXPECT_TRUE(out.records.empty());
  }
}

TEST(OrvantisFileSave, WritesAFileThatLoadsAndAFailedSaveKeepsTheOldOne) {
  test::TempDir dir;
  const std::string path = dir.File("23-Apr-07.opd");
  const std::vector<DataSetRecord> records = {SampleGroup(), SampleChannel()};
  ASSERT_TRUE(COrvantisFile::Save(path, records).ok());
  // Save writes exactly the hand-built 1.3 layout.
  EXPECT_EQ(test::ReadFileBytes(path), SampleFileBytes());
  DataFileContents loaded;
  ASSERT_TRUE(COrvantisFile::Load(path, loaded).ok());
  ASSERT_EQ(loaded.records.size(), 2U);
  // Loaded records carry the path they were read from.
  EXPECT_EQ(loaded.records[0].sourcePath, path);

  using Op = test::FaultyFileSystem::Op;
  for (const Op op : {Op::kWriteAll, Op::kRename}) {
    test::FaultyFileSystem fs;
    fs.FailOn(op, ENOSPC);
    // This overload takes record pointers, here the group alone, and a file system told to fail.
    const std::vector<const DataSetRecord*> group = {&records[0]};
    const platform::Status st = COrvantisFile::Save(path, group, fs);
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(st.message().rfind("Error (COrvantisFile::Save): ", 0), 0U) << st.message();
    EXPECT_EQ(st.context(), path);
    // The file still holds the earlier save.
    EXPECT_EQ(test::ReadFileBytes(path), SampleFileBytes());
  }
}

TEST(DataSetRecord, NewRecordIsAGroupThatStartsAtTheDefaultTime) {
  DataSetRecord record;
  EXPECT_TRUE(record.IsGroup());
  // A new record starts at this default time.
  EXPECT_EQ(record.startTime, DateTime::FromFields(2002, 6, 17, 17, 46, 0));
  // Having positions at all, even empty ones, is what makes a record a channel.
  record.positions.emplace();
  EXPECT_FALSE(record.IsGroup());  // a channel, even without samples
}

}  // namespace
}  // namespace orv::storage
