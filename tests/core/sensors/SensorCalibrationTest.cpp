/*
 * Tests CSensorCalibration, a store of per-type ranges and per-serial calibration records kept in
 * one binary file. ToBytes and FromBytes convert the whole store: a length-prefixed header text, a
 * type count with four floats per type, then a record count with each record's serial, flag byte
 * and gain/offset pairs. FromBytes accepts versions 1.0 to 1.3, and a damaged file leaves the
 * store unchanged, while a foreign header still resets the ranges. Open binds the store to a path,
 * and a Save overload takes a file system whose operations can be made to fail.
 */
#include "sensors/SensorCalibration.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "FixtureBytes.h"
#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;
using test::FixtureBytes;

// Type ranges in file order: third, fourth, high, low.
FixtureBytes& Ranges(FixtureBytes& f, std::uint32_t count, float high0 = 0.0F) {
  f.U32(count);
  for (std::uint32_t t = 0; t < count; ++t) {
    // Type 0's high comes from the caller, and every other type t gets high 1000 + t, so each
    // range shows after reading whether it came from the file.
    f.F32(1.0F).F32(0.0F).F32(t == 0 ? high0 : 1000.0F + static_cast<float>(t)).F32(-1.0F);
  }
  return f;
}

TEST(CSensorCalibration, DefaultStoreFileLayout) {
  const CSensorCalibration store;
  const std::vector<std::uint8_t> bytes = store.ToBytes();
  // Header text, 15 types, type 0's range (1, 0, high 0, low 0), type 1's (1, 0, 50, -30).
  const orv::test::Bytes head = orv::test::Hex(
      "15 53 65 6E 73 6F 72 43 61 6C 69 62 72 61 74 69 6F 6E 20 31 2E 33"
      "0F 00 00 00"
      "00 00 80 3F 00 00 00 00 00 00 00 00 00 00 00 00"
      "00 00 80 3F 00 00 00 00 00 00 48 42 00 00 F0 C1");
  ASSERT_GE(bytes.size(), head.size());
  EXPECT_EQ(orv::test::Bytes(bytes.begin(), bytes.begin() + head.size()), head);
  // Then one record: serial 0, flag 255, fifteen pairs (1.0, 0.0).
  FixtureBytes tail;
  tail.U32(1).U32(0).U8(255);
  for (int t = 0; t < kCatalogueSize; ++t) tail.F32(1.0F).F32(0.0F);
  // The size adds the length byte, 21 header bytes, the 4-byte type count, fifteen 16-byte ranges
  // and the record section.
  ASSERT_EQ(bytes.size(), 1 + 21 + 4 + 15 * 16 + tail.bytes().size());
  EXPECT_EQ(orv::test::Bytes(bytes.end() - tail.bytes().size(), bytes.end()), tail.bytes());
}

TEST(CSensorCalibration, ReadsEveryVersion) {
  struct Case {
    const char* header;
    int pairs;      // gain/offset pairs per record (0: the two-sensor layout)
    bool flagByte;  // the two-sensor layout has it only above 1.0
  };
  // In 1.3 each record has 15 pairs and in 1.2 14. Versions 1.1 and 1.0 keep only the internal and
  // external temperature pairs, with the flag byte after them only in 1.1.
  const Case cases[] = {{"SensorCalibration 1.3", 15, true},
                        {"SensorCalibration 1.2", 14, true},
                        {"SensorCalibration 1.1", 0, true},
                        {"SensorCalibration 1.0", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    FixtureBytes f;
    f.Text(c.header);
    Ranges(f, 15, 7.0F);
    f.U32(2);
    for (std::uint32_t serial : {1234U, 99U}) {
      f.U32(serial);
      if (c.pairs > 0) {
        f.U8(3);
        for (int t = 0; t < c.pairs; ++t) {
          // Type t gets gain 2 + t and offset -t, so the checks below expect pH at gain 11 and
          // offset -9, and type 13 at gain 15.
          f.F32(2.0F + static_cast<float>(t)).F32(-static_cast<float>(t));
        }
      } else {
        f.F32(1.5F).F32(-0.5F).F32(0.75F).F32(2.0F);
        if (c.flagByte) f.U8(3);
      }
    }
    CSensorCalibration store;
    ASSERT_TRUE(store.FromBytes(f.bytes()).ok());
    ASSERT_EQ(store.records().size(), 2U);
    // RecordFor finds an existing serial and returns a reference into records(), as the address
    // check shows.
    const CSensorCalibration::Record& r = store.RecordFor(1234);
    EXPECT_EQ(&r, &store.records()[0]);
    // Version 1.0 has no flag byte, so its records keep the default 255.
    EXPECT_EQ(r.flagByte, c.flagByte ? 3 : 255);
    if (c.pairs > 0) {
      EXPECT_FLOAT_EQ(r.coefficients.gains[st::kPh], 11.0F);
      EXPECT_FLOAT_EQ(r.coefficients.offsets[st::kPh], -9.0F);
      EXPECT_FLOAT_EQ(r.coefficients.gains[13], 15.0F);
      // 14 pairs leave type 14 uncorrected.
      EXPECT_FLOAT_EQ(r.coefficients.gains[14], c.pairs == 15 ? 16.0F : 1.0F);
      EXPECT_FLOAT_EQ(r.coefficients.offsets[14], c.pairs == 15 ? -14.0F : 0.0F);
    } else {
      EXPECT_FLOAT_EQ(r.coefficients.gains[st::kInternalTemperature], 1.5F);
      EXPECT_FLOAT_EQ(r.coefficients.offsets[st::kInternalTemperature], -0.5F);
      EXPECT_FLOAT_EQ(r.coefficients.gains[st::kExternalTemperature], 0.75F);
      EXPECT_FLOAT_EQ(r.coefficients.offsets[st::kExternalTemperature], 2.0F);
      EXPECT_FLOAT_EQ(r.coefficients.gains[st::kPh], 1.0F);
    }
    EXPECT_EQ(store.records()[1].serialNumber, 99U);
    // Ranges come from the file except those of types 10 to 14, which start over.
    EXPECT_FLOAT_EQ(store.Range(0).high, 7.0F);
    EXPECT_FLOAT_EQ(store.Range(st::kPh).high, 1009.0F);
    EXPECT_FLOAT_EQ(store.Range(st::kPh).low, -1.0F);
    EXPECT_EQ(store.Range(st::kPt100Narrow), CSensorCalibration::DefaultRange(st::kPt100Narrow));
    EXPECT_EQ(store.Range(14), CSensorCalibration::DefaultRange(14));
  }
}

TEST(CSensorCalibration, ForeignHeaderResetsRangesAndKeepsRecords) {
  CSensorCalibration store;
  store.Range(st::kHumidity).high = 55.0F;
  store.RecordFor(42).coefficients.gains[1] = 3.0F;
  FixtureBytes f;
  f.Text("Settings v.2.4");
  Ranges(f, 15);
  f.U32(0);
  EXPECT_FALSE(store.FromBytes(f.bytes()).ok());
  EXPECT_EQ(store.Range(st::kHumidity), CSensorCalibration::DefaultRange(st::kHumidity));
  // The default store already holds the serial-0 record, so adding 42 makes two, and the refused
  // read keeps both.
  ASSERT_EQ(store.records().size(), 2U);
  EXPECT_FLOAT_EQ(store.RecordFor(42).coefficients.gains[1], 3.0F);
}

TEST(CSensorCalibration, DamagedFileChangesNothing) {
  FixtureBytes f;
  f.Text("SensorCalibration 1.3");
  Ranges(f, 15, 9.0F);
  f.U32(1).U32(77).U8(1);
  for (int t = 0; t < kCatalogueSize; ++t) f.F32(2.0F).F32(0.0F);

  CSensorCalibration store;
  const CSensorCalibration before = store;
  // Dropping 3 bytes cuts the last float short. The message then starts with kCrashPrefix, and the
  // store still serializes exactly as the copy taken before.
  const platform::Status st = store.FromBytes(f.Cut(3));
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message().rfind(CSensorCalibration::kCrashPrefix, 0), 0U) << st.message();
  EXPECT_EQ(store.ToBytes(), before.ToBytes());

  // Counts far beyond the file are refused before any loop over them.
  FixtureBytes huge;
  // A count of 0xFFFFFFFF types or records is more than the remaining bytes could hold, and the
  // read must fail.
  huge.Text("SensorCalibration 1.3").U32(0xFFFFFFFF);
  EXPECT_FALSE(store.FromBytes(huge.bytes()).ok());
  FixtureBytes manyRecords;
  manyRecords.Text("SensorCalibration 1.3");
  Ranges(manyRecords, 15).U32(0xFFFFFFFF);
  EXPECT_FALSE(store.FromBytes(manyRecords.bytes()).ok());
  EXPECT_EQ(store.ToBytes(), before.ToBytes());
}

// RecordFor appends a fresh record (flag 255, default coefficients) for each unknown serial until
// 500 exist. After that, any further unknown serial gets the last record, which keeps its own
// serial.
TEST(CSensorCalibration, RecordForAppendsUpToFiveHundredThenSharesTheLast) {
  CSensorCalibration store;
  CSensorCalibration::Record& first = store.RecordFor(0);
  EXPECT_EQ(&first, &store.records()[0]);
  CSensorCalibration::Record& fresh = store.RecordFor(5000);
  EXPECT_EQ(fresh.serialNumber, 5000U);
  EXPECT_EQ(fresh.flagByte, 255);
  EXPECT_EQ(fresh.coefficients, CalibrationCoefficients{});
  // The store starts with serials 0 and 5000, so the loop adds serials 1 to 498 to reach 500, and
  // the last of them is 498.
  for (std::uint32_t s = 1; store.records().size() < 500; ++s) (void)store.RecordFor(s);
  EXPECT_EQ(store.records()[499].serialNumber, 498U);
  CSensorCalibration::Record& shared = store.RecordFor(777777);
  EXPECT_EQ(&shared, &store.records()[499]);
  EXPECT_EQ(shared.serialNumber, 498U);
  EXPECT_EQ(store.records().size(), 500U);
  EXPECT_EQ(&store.RecordFor(5000), &fresh);  // references survive 499 appends
}

// ResetRange restores one type's default and leaves the others as edited; kAllTypes restores every
// type.
TEST(CSensorCalibration, ResetRangeOneOrAll) {
  CSensorCalibration store;
  EXPECT_FLOAT_EQ(store.Range(st::kInternalTemperature).low, -30.0F);
  EXPECT_FLOAT_EQ(store.Range(st::kLight).high, 5000.0F);
  EXPECT_FLOAT_EQ(store.Range(st::kPt100Wide).low, -100.0F);
  store.Range(st::kPh).high = 13.0F;
  store.Range(st::kLight).third = 4.0F;
  store.ResetRange(st::kPh);
  EXPECT_FLOAT_EQ(store.Range(st::kPh).high, 14.0F);
  EXPECT_FLOAT_EQ(store.Range(st::kLight).third, 4.0F);
  store.ResetRange(CSensorCalibration::kAllTypes);
  EXPECT_FLOAT_EQ(store.Range(st::kLight).third, 1.0F);
}

TEST(CSensorCalibration, OpenWritesANewFileThenReadsItBack) {
  orv::test::TempDir dir;
  // Opening a path with no file behind it writes the default store there, so the file holds
  // exactly ToBytes().
  const std::string path = dir.File(CSensorCalibration::kFileName);
  CSensorCalibration store;
  ASSERT_TRUE(store.Open(path).ok());
  EXPECT_EQ(orv::test::ReadFileBytes(path), store.ToBytes());

  store.RecordFor(31337).coefficients.offsets[st::kPh] = 0.25F;
  store.RecordFor(31337).flagByte = 4;
  // Save writes back to the path given to Open. A second store opening that path reads the same
  // records and reports version 1.3.
  ASSERT_TRUE(store.Save().ok());
  CSensorCalibration again;
  ASSERT_TRUE(again.Open(path).ok());
  EXPECT_EQ(again.records(), store.records());
  EXPECT_DOUBLE_EQ(again.version(), 1.3);
}

TEST(CSensorCalibration, FailedRenameKeepsTheOldFile) {
  orv::test::TempDir dir;
  const std::string path = dir.File(CSensorCalibration::kFileName);
  CSensorCalibration store;
  ASSERT_TRUE(store.Open(path).ok());
  const orv::test::Bytes old = orv::test::ReadFileBytes(path);

  store.RecordFor(8).coefficients.gains[st::kPh] = 2.0F;
  orv::test::FaultyFileSystem fs;
  // With rename failing under EACCES, Save reports failure and the file on disk keeps its old
  // bytes.
  fs.FailOn(orv::test::FaultyFileSystem::Op::kRename, EACCES);
  const platform::Status st = store.Save(fs);
  EXPECT_FALSE(st.ok());
  EXPECT_EQ(orv::test::ReadFileBytes(path), old);
}

}  // namespace
}  // namespace orv::sensors
