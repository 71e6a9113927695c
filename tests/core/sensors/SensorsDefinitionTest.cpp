/*
 * Tests CSensorsDefinition, the fixed table of user sensor slots that map a base sensor's readings
 * onto a user's own scale. AddSlot claims a slot and SetSlot fills it. Only ComputeSlot,
 * ComputeAll or Open give it the derived slope, intercept, raw gain and base codes that
 * ConversionLines passes to SensorConverter. The file layout is checked through FromBytes/ToBytes
 * and Open/Save, including a truncated file and a failed rename that must leave the old file
 * intact.
 */
#include "sensors/SensorsDefinition.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "FixtureBytes.h"
#include "sensors/SensorConverter.h"
#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;
using Values = CSensorsDefinition::SlotValues;
using test::FixtureBytes;

// Builds a non-contact slot mapping base readings b1…b2 of the given type onto n1…n2, with no
// state texts.
Values Analog(std::uint8_t base, double b1, double b2, double n1, double n2) {
  Values v;
  v.name = "Level";
  v.unit = "cm";
  v.baseType = base;
  v.baseValue1 = b1;
  v.baseValue2 = b2;
  v.newValue1 = n1;
  v.newValue2 = n2;
  v.symbol = 0;
  return v;
}

TEST(CSensorsDefinition, ComputeSlotDerivesTheRawLine) {
  struct Case {
    const char* what;
    Values values;
    double slope, intercept, rawOffset, rawGain;
    std::uint16_t code1, code2;
  };
  // slope = (newValue2 − newValue1) / (baseValue2 − baseValue1) and intercept = newValue1 − slope
  // × baseValue1. For 4–20 mA to 0–50 that is 50 / 16 = 3.125 and 0 − 3.125 × 4 = −12.5. In each
  // case rawOffset equals the intercept.
  const Case cases[] = {
      // k = 10, span 100, o = 10: trunc(100 * 10 * 1.1325028312570782 + 0.5) / 10 * 0.001.
      {"voltage 0-10 V to 0-100", Analog(st::kVoltage10, 0, 10, 0, 100), 10.0, 0.0, 0.0, 0.1133, 0,
       884},
      // k = 3.125, b = -12.5, span 62.5, o = 100.
      {"current 4-20 mA to 0-50", Analog(st::kCurrent, 4, 20, 0, 50), 3.125, -12.5, -12.5, 0.07078,
       176, 884},
      // Falling values give a negative gain per count.
      {"voltage falling 100 to 0", Analog(st::kVoltage10, 0, 10, 100, 0), -10.0, 100.0, 100.0,
       -0.1133, 0, 884},
      // Small spans keep more decimals: span 2, o = 1000.
      {"voltage 0-10 V to 0-2", Analog(st::kVoltage10, 0, 10, 0, 2), 0.2, 0.0, 0.0, 0.002265, 0,
       884},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSensorsDefinition defs;
    const std::uint8_t slot = defs.AddSlot("x");
    defs.SetSlot(slot, c.values);
    defs.ComputeSlot(slot);
    const CSensorsDefinition::Slot& s = defs.slot(slot);
    EXPECT_DOUBLE_EQ(s.slope, c.slope);
    EXPECT_DOUBLE_EQ(s.intercept, c.intercept);
    EXPECT_DOUBLE_EQ(s.rawOffset, c.rawOffset);
    // rawGain is rounded to a few decimals, so it is compared almost exactly against the rounded
    // literal.
    EXPECT_NEAR(s.rawGain, c.rawGain, 1e-15);
    EXPECT_EQ(s.firstBaseCode, c.code1);
    EXPECT_EQ(s.secondBaseCode, c.code2);
  }
}

TEST(CSensorsDefinition, ContactBaseAndEqualBaseValues) {
  CSensorsDefinition defs;
  const std::uint8_t slot = defs.AddSlot("Door");
  Values v;
  v.name = "Door";
  v.baseType = st::kExternalContact;
  v.baseValue1 = 0;
  v.baseValue2 = 1;
  v.newValue1 = 0;
  v.newValue2 = 1;
  v.openText = "Shut";
  v.closeText = "Ajar!";
  defs.SetSlot(slot, v);
  defs.ComputeSlot(slot);
  EXPECT_EQ(defs.slot(slot).firstBaseCode, 0);
  EXPECT_EQ(defs.slot(slot).secondBaseCode, 1);
  EXPECT_NEAR(defs.slot(slot).rawGain, 0.001133, 1e-15);  // span 1, o = 1000

  // Equal base values define no line: the slot keeps its slope rather than dividing by zero.
  defs.SetSlot(slot, Analog(st::kVoltage10, 5, 5, 0, 100));
  defs.ComputeSlot(slot);
  // These are the slope and intercept the contact line above computed (1 / 1 = 1, intercept 0),
  // which shows the zero span overwrote nothing.
  EXPECT_DOUBLE_EQ(defs.slot(slot).slope, 1.0);
  EXPECT_DOUBLE_EQ(defs.slot(slot).intercept, 0.0);
}

TEST(CSensorsDefinition, AddRemoveAndSetSlots) {
  CSensorsDefinition defs;
  // AddSlot hands out indices from 0 upward and returns kNoUserSlot once all kUserSlotCount slots
  // are taken.
  for (int i = 0; i < kUserSlotCount; ++i) EXPECT_EQ(defs.AddSlot("New Sensor"), i);
  EXPECT_EQ(defs.AddSlot("New Sensor"), kNoUserSlot);  // a sixteenth finds no room

  defs.SetSlot(4, Analog(st::kCurrent, 4, 20, 0, 50));
  defs.RemoveSlot(4);
  EXPECT_FALSE(defs.IsDefined(4));
  // RemoveSlot resets the slot to a default-constructed Slot, and AddSlot then reuses the lowest
  // free index.
  EXPECT_EQ(defs.slot(4), CSensorsDefinition::Slot{});
  EXPECT_EQ(defs.AddSlot("Again"), 4);  // the first free slot, cleared and named
  EXPECT_EQ(defs.slot(4).name, "Again");
  EXPECT_EQ(defs.slot(4).baseType, 0);

  Values v = Analog(st::kVoltage10, 0, 10, 0, 100);
  v.name = "A very long sensor name";
  v.unit = "°Cxx";
  v.openText = "Opened";
  v.symbol = 6;
  defs.SetSlot(4, v);
  // SetSlot cuts texts to fixed lengths: the name keeps 11 characters, openText 5, and the unit
  // loses its last character here.
  EXPECT_EQ(defs.slot(4).name, "A very long");
  EXPECT_EQ(defs.slot(4).unit, "°Cx");
  EXPECT_EQ(defs.slot(4).openText, "Opene");
  EXPECT_EQ(defs.slot(4).codeByte, 64);
  for (std::uint8_t s = 0; s < 8; ++s) {
    // Symbol 0 maps to 0, symbol 1 to bit 0, and any other symbol s to bit s, so symbol 6 gives
    // 64.
    EXPECT_EQ(CSensorsDefinition::CodeByteForSymbol(s), s == 0 ? 0 : 1 << (s == 1 ? 0 : s));
  }
}

TEST(CSensorsDefinition, LinesFeedTheConversion) {
  CSensorsDefinition defs;
  const std::uint8_t slot = defs.AddSlot("Flow");
  defs.SetSlot(slot, Analog(st::kCurrent, 4, 20, 0, 50));
  defs.ComputeSlot(slot);
  SensorConverter conv;
  conv.SetUserSensors(defs.ConversionLines());
  // The first slot added is slot 0, that is type 200; type 201 has no definition and reads 0.
  EXPECT_FLOAT_EQ(conv.ConvertRaw(200, 500), static_cast<float>(500 * 0.07078 - 12.5));
  EXPECT_FLOAT_EQ(conv.ConvertRaw(201, 500), 0.0F);
  // MapBaseValue applies the slot line to a base reading: 3.125 × 12 − 12.5 = 25.
  EXPECT_DOUBLE_EQ(defs.MapBaseValue(slot, 12.0), 25.0);
}

// One defined slot (slot 1) between undefined ones, in the file's layout.
FixtureBytes DefinitionsFile() {
  // Each slot starts with a U32 that is 0 when it is undefined. A defined slot continues with
  // name, unit, a packed byte, six doubles and the two state texts. The doubles include newValue2
  // 100, baseValue2 10 and slope 10, as the read test checks.
  FixtureBytes f;
  f.U32(0);
  f.U32(1).Text("Tank").Text("l").U8(0xC7);  // symbol 6 ("V") high, base type 7 low
  f.F64(0).F64(100).F64(0).F64(10).F64(10).F64(0);
  f.Text("").Text("");
  for (int s = 2; s < kUserSlotCount; ++s) f.U32(0);
  return f;
}

TEST(CSensorsDefinition, ReadsAndWritesTheFileLayout) {
  CSensorsDefinition defs;
  ASSERT_TRUE(defs.FromBytes(DefinitionsFile().bytes()).ok());
  EXPECT_FALSE(defs.IsDefined(0));
  ASSERT_TRUE(defs.IsDefined(1));
  const CSensorsDefinition::Slot& s = defs.slot(1);
  EXPECT_EQ(s.name, "Tank");
  EXPECT_EQ(s.unit, "l");
  EXPECT_EQ(s.symbol, 6);
  EXPECT_EQ(s.baseType, st::kVoltage10);
  EXPECT_EQ(s.codeByte, 64);
  EXPECT_DOUBLE_EQ(s.newValue2, 100.0);
  EXPECT_DOUBLE_EQ(s.baseValue2, 10.0);
  EXPECT_DOUBLE_EQ(s.slope, 10.0);
  EXPECT_EQ(s.secondBaseCode, 0);  // base codes are not in the file
  // The bytes round-trip unchanged, because only stored fields are written.
  EXPECT_EQ(defs.ToBytes(), DefinitionsFile().bytes());

  // ComputeAll fills the fields the file does not hold: raw gain 0.1133 and second base code 884,
  // as for the 0–10 V case above.
  defs.ComputeAll();
  EXPECT_NEAR(defs.slot(1).rawGain, 0.1133, 1e-15);
  EXPECT_EQ(defs.slot(1).secondBaseCode, 884);
}

TEST(CSensorsDefinition, DamagedFileLeavesEverySlotUndefined) {
  CSensorsDefinition defs;
  (void)defs.AddSlot("Kept?");
  const platform::Status st = defs.FromBytes(DefinitionsFile().Cut(20));
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.message().rfind(CSensorsDefinition::kCrashPrefix, 0), 0U) << st.message();
  // The failed read also drops the slot added before it, so no partly read table remains.
  for (std::uint8_t s = 0; s < kUserSlotCount; ++s) EXPECT_FALSE(defs.IsDefined(s));
}

TEST(CSensorsDefinition, OpenSaveAndAFailedRename) {
  orv::test::TempDir dir;
  const std::string path = dir.File(CSensorsDefinition::kFileName);
  {
    CSensorsDefinition fresh;
    ASSERT_TRUE(fresh.Open(path).ok());  // no file yet: an empty one is written
    // The empty file written for a missing path is one zero U32 per slot, 15 in all.
    EXPECT_EQ(orv::test::ReadFileBytes(path), orv::test::Bytes(15 * 4, 0));
  }
  orv::test::WriteFileBytes(path, DefinitionsFile().bytes());
  CSensorsDefinition defs;
  ASSERT_TRUE(defs.Open(path).ok());
  EXPECT_NEAR(defs.slot(1).rawGain, 0.1133, 1e-15);  // computed at start

  const std::uint8_t slot = defs.AddSlot("Second");
  defs.SetSlot(slot, Analog(st::kCurrent, 4, 20, 0, 50));
  orv::test::FaultyFileSystem fs;
  fs.FailOn(orv::test::FaultyFileSystem::Op::kRename, EACCES);
  EXPECT_FALSE(defs.Save(fs).ok());
  // With the rename failing, Save returns an error and the file on disk keeps its previous bytes.
  EXPECT_EQ(orv::test::ReadFileBytes(path), DefinitionsFile().bytes());

  ASSERT_TRUE(defs.Save().ok());
  CSensorsDefinition again;
  ASSERT_TRUE(again.Open(path).ok());
  EXPECT_EQ(again.slot(slot), defs.slot(slot));
  // Save computes a slot before writing it, because SetSlot alone never set the intercept.
  EXPECT_DOUBLE_EQ(again.slot(slot).intercept, -12.5);  // computed before it was written
}

}  // namespace
}  // namespace orv::sensors
