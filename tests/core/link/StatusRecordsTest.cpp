// The logger and cradle status layouts, decoded from bodies written byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "link/CradleStatus.h"
#include "link/DeviceStatus.h"
#include "link/SensorByte.h"
#include "support/Bytes.h"

namespace orv::link {
namespace {

using orv::test::Bytes;

// Writes text into a fixed-width field, padding with blanks and cutting anything past width; the
// decoders trim those blanks, so "  Fridge 4 " reads back as "Fridge 4".
void PutText(Bytes& b, std::size_t at, const std::string& text, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    b[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : ' ';
  }
}

// Builds a 61-byte short logger status body; only the flags byte at 28 varies, and it decides the
// firmware version and whether RH calibration bytes are reported.
Bytes Body61(std::uint8_t flags) {
  Bytes b(61, 0);
  b[0] = 0x07;                     // external, temperature, humidity; external type 4
  b[1] = 0x00, b[2] = 0x3C;        // 60 s
  b[3] = 12, b[4] = 30, b[5] = 5;  // 12:30:05
  b[6] = 20, b[7] = 26, b[8] = 12, b[9] = 13;
  // Six one-byte raw alarm limits at 12-17, 0x10 to 0x15, come back unchanged in alarmLimitsRaw.
  for (int i = 0; i < 6; ++i)
    b[12 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x10 + i);
  b[18] = 0x00, b[19] = 0xCC;                              // A = 204
  b[20] = 0x05, b[21] = 0xF4, b[22] = 0x51;                // B = 390225
  b[23] = 0x00, b[24] = 0x6D, b[25] = 0xDD, b[26] = 0x2A;  // 7200042
  // Battery reference byte: the decoded battery is 1.2 / this byte * 256, so 102 gives about 3.01.
  b[27] = 102;
  b[28] = flags;
  PutText(b, 29, "  Fridge 4 ", 32);
  return b;
}

TEST(LoggerStatusTest, SixtyOneByteLayoutTellsTheVersionFromItsFlags) {
  struct Case {
    std::uint8_t flags;
    double version;
    bool rhBytes;
  };
  // The flags differ only in bits 5 and 6: 0x1F reads as 6.0, bit 6 added (0x5F) as 7.1, both bits
  // (0x7F) as 7.2. Only 7.2 carries the RH calibration bytes, which are the low bytes of A and B
  // at 19 and 22.
  for (const Case& c : {Case{0x1F, 6.0, false}, Case{0x5F, 7.1, false}, Case{0x7F, 7.2, true}}) {
    SCOPED_TRACE(static_cast<int>(c.flags));
    LoggerStatusRecord r;
    DecodeShortStatus(0x12, Body61(c.flags), r);
    EXPECT_NEAR(r.firmwareVersion, c.version, 1e-9);
    EXPECT_EQ(r.rhCalibrationBytesPresent, c.rhBytes);
    if (c.rhBytes) {
      EXPECT_EQ(r.rhCalibrationBytes, (std::array<std::uint8_t, 2>{0xCC, 0x51}));
    }
    // Bits 0-4 of 1Fh: humidity fitted, Fahrenheit, run mode 3, RH defaults reported.
    EXPECT_TRUE(r.humidityFitted);
    EXPECT_FALSE(r.celsius);
    EXPECT_EQ(r.runMode, run_mode::kTimer);
    EXPECT_TRUE(r.rhDefaultsReported);
    EXPECT_EQ(r.interval, 60);
    EXPECT_EQ(r.serialNumber, 7200042u);
    EXPECT_EQ(r.rhCalibrationA, 204);
    EXPECT_EQ(r.rhCalibrationB, 390225u);
    EXPECT_EQ(r.comment, "Fridge 4");
    EXPECT_NEAR(r.battery, 1.2 / 102 * 256, 1e-9);
    EXPECT_EQ(r.alarmLimitsRaw, (RawLimits{0x10, 0x11, 0x12, 0x13, 0x14, 0x15}));
    EXPECT_EQ(r.statusTime, analysis::DateTime::FromFields(2026, 12, 13, 12, 30, 5));
  }
}

// The 49-byte layout has no firmware version or serial number and holds only the three high
// limits. The low limits are filled from the default sensor ranges instead.
TEST(LoggerStatusTest, FortyNineByteStatusTakesItsLowLimitsFromTheSensorRanges) {
  Bytes b(49, 0);
  b[0] = 0x06;  // temperature and humidity
  b[2] = 30;
  b[12] = 0x55, b[13] = 0x66, b[14] = 0x77;  // external, temperature, humidity highs
  b[15] = 0;                                 // an empty battery byte
  b[16] = 0x01;
  PutText(b, 17, "Old", 32);
  DeviceStatus status;
  EXPECT_FALSE(status.TakeLoggerStatus(0x02, b, false));
  const LoggerStatusRecord& r = status.logger();
  EXPECT_EQ(r.firmwareVersion, 0.0);
  EXPECT_EQ(r.serialNumber, 0u);
  // A zero battery byte yields a battery of 0.0 instead of dividing by zero.
  EXPECT_EQ(r.battery, 0.0);  // no division by zero
  EXPECT_EQ(r.alarmLimitsRaw[kExternalHigh], 0x55);
  EXPECT_EQ(r.alarmLimitsRaw[kTemperatureHigh], 0x66);
  EXPECT_EQ(r.alarmLimitsRaw[kHumidityHigh], 0x77);
  // The low ends of the default ranges: -30 °C and 0 %, to the table's resolution.
  EXPECT_NEAR(r.alarmLimits[kTemperatureLow], -30.0, 1.0);
  EXPECT_NEAR(r.alarmLimits[kHumidityLow], 0.0, 0.5);
  // Sensor byte 0x06 gives two channels, temperature and humidity.
  EXPECT_EQ(r.channels.count, 2);
}

// Builds a 138-byte long status for firmware 10. It holds the record count at 1-2, the clock at
// 3-8, six 16-bit limits at 13-24, the comment at 25, the probe definition from 71 and two 10-byte
// labels at 109 and 119. Callers vary the first label and the battery byte at 100.
Bytes LongBody(const std::string& label1, std::uint8_t battery) {
  Bytes b(138, 0);
  b[0] = 10;
  // 0x0100 read high byte first is 256.
  b[1] = 0x01, b[2] = 0x00;  // 256 records
  b[3] = 26, b[4] = 12, b[5] = 13, b[6] = 9, b[7] = 8, b[8] = 7;
  b[9] = 0x01 | 0x02 | 0x08;   // humidity, Fahrenheit, cyclic
  b[10] = 0x03;                // temperature and external, byte < 8
  b[11] = 0x02, b[12] = 0x58;  // 600 s
  const unsigned limits[6] = {0x310, 0x200, 0x300, 0x010, 0x020, 0x030};
  for (std::size_t i = 0; i < 6; ++i) {
    b[13 + 2 * i] = static_cast<std::uint8_t>(limits[i] >> 8);
    b[14 + 2 * i] = static_cast<std::uint8_t>(limits[i]);
  }
  PutText(b, 25, "pH tank", 32);
  // Bit 7 set reads as not print format 1; the low seven bits give 40 lines.
  b[57] = 0x80 | 40;                                       // print format 2, 40 lines
  b[58] = 0x00, b[59] = 0x98, b[60] = 0xA8, b[61] = 0xE7;  // 10004711
  b[62] = 0x00, b[63] = 0xCC;
  b[64] = 0x05, b[65] = 0xF4, b[66] = 0x51;
  b[67] = 1, b[68] = 2, b[69] = 3, b[70] = 4;
  // Definition of the pH probe: gain 0.0159 at the hundredth scale, offset 0.
  PutText(b, 71, "pH", 21);
  PutText(b, 92, "pH", 5);
  b[97] = 0x02;
  // Bytes 101-102 give 0x0636 = 1590, which decodes to a Coefficient2 of 0.0159.
  b[101] = 0x06, b[102] = 0x36;  // 1590
  b[103] = 16, b[104] = 1;
  PutText(b, 109, label1, 10);
  PutText(b, 119, "", 10);
  b[100] = battery;
  return b;
}

// With both labels blank the definition is matched to catalogue type 9. Any label text ("LOW")
// makes it the logger-defined type 199 instead.
TEST(LoggerStatusTest, LongLayoutIdentifiesACatalogueSensorOnlyWithoutLabels) {
  DeviceStatus status;
  status.TakeLoggerStatus(0x22, LongBody("", 0), false);
  const LoggerStatusRecord& r = status.logger();
  EXPECT_EQ(r.channels.externalType, 9);
  EXPECT_EQ(r.battery, 0.0);
  EXPECT_EQ(r.firmwareVersion, 10.0);
  EXPECT_EQ(r.samplesHeld, 256);
  EXPECT_EQ(r.runMode, run_mode::kCyclic);
  EXPECT_FALSE(r.celsius);
  EXPECT_EQ(r.interval, 600);
  EXPECT_EQ(r.alarmLimitsRaw, (RawLimits{0x310, 0x200, 0x300, 0x010, 0x020, 0x030}));
  EXPECT_FALSE(r.irPrintFormat1);
  EXPECT_EQ(r.irPrintLines, 40);
  EXPECT_EQ(r.serialNumber, 10004711u);
  EXPECT_EQ(r.temperatureCalibration, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(r.comment, "pH tank");
  EXPECT_EQ(r.statusTime, analysis::DateTime::FromFields(2026, 12, 13, 9, 8, 7));
  EXPECT_NEAR(r.definition.Coefficient2(), 0.0159, 1e-12);

  DeviceStatus labelled;
  labelled.TakeLoggerStatus(0x22, LongBody("LOW", 0), false);
  EXPECT_EQ(labelled.logger().channels.externalType, 199);
}

// In the long layout the battery uses 2.048 as its reference, so byte 175 gives 2.048 / 175 * 256
// ≈ 2.996. The same byte also stands as the coefficient's magnitude.
TEST(LoggerStatusTest, BatteryInTheFirstCoefficientDoesNotHideTheCatalogueSensor) {
  // The battery byte overlays the coefficient's lowest byte; both readings are kept.
  DeviceStatus status;
  status.TakeLoggerStatus(0x22, LongBody("", 175), false);
  EXPECT_EQ(status.logger().channels.externalType, 9);
  EXPECT_NEAR(status.logger().battery, 2.048 / 175 * 256, 1e-9);
  EXPECT_EQ(status.logger().definition.coefficient1Magnitude, 175u);
}

// The same ids {1, 2, 5} encode to 0x27 under the old protocol and 0x17 under the ten-bit one, so
// the external type sits in different bits. Combinations that cannot be encoded give byte 0.
TEST(SensorByteTest, EncodesChannelIdsForBothProtocols) {
  const sensors::SensorCatalogue catalogue = sensors::BuildSensorCatalogue(10);
  SensorByteContext old;
  SensorByteContext ten;
  ten.protocolTen = true;
  ten.catalogue = &catalogue;
  EXPECT_EQ(EncodeSensorByte({1, 2, 5}, true, old).byte, 0x27);
  EXPECT_EQ(EncodeSensorByte({1, 2, 5}, true, ten).byte, 0x17);
  EXPECT_EQ(EncodeSensorByte({1, 10, 0}, true, old).byte, 0xE3);
  EXPECT_EQ(EncodeSensorByte({4, 5, 0}, true, old).byte, 0);
  EXPECT_EQ(EncodeSensorByte({1, 4, 9}, false, ten).byte, 0);
  // A catalogue sensor the logger does not carry yet is defined first.
  const SensorByteRequest ph = EncodeSensorByte({1, 0, 9}, false, ten);
  EXPECT_EQ(ph.byte, 0x03);
  ASSERT_TRUE(ph.definitionToSend.has_value());
  EXPECT_EQ(ph.definitionToSend->name, "pH");
  EXPECT_FALSE(EncodeSensorByte({1, 0, 9}, true, ten).definitionToSend.has_value());
}

// Arguments are the byte, the ten-bit protocol, whether humidity is fitted, and the external type
// to use when the byte leaves it to a definition (bytes below 8, such as 0x03 and 0x07).
TEST(SensorByteTest, DecodesTheExternalTypeByProtocol) {
  EXPECT_EQ(DecodeSensorByte(0x27, false, true, 0).externalType, 5);
  EXPECT_EQ(DecodeSensorByte(0x17, true, true, 0).externalType, 5);
  EXPECT_EQ(DecodeSensorByte(0x0F, true, true, 0).externalType, 4);
  EXPECT_EQ(DecodeSensorByte(0x03, true, true, 11).externalType, 11);
  const ChannelList c = DecodeSensorByte(0x07, true, false, 199);
  EXPECT_EQ(c.count, 2);  // no humidity without the sensor
  EXPECT_EQ(c.ids[0], 1);
  EXPECT_EQ(c.ids[1], 199);
}

// IDs 0 and 201 both decode as 1. The ten-bit high limit is four times the byte (50 gives 200),
// and battery is 1.2 / byte 10 * byte 11. The clock takes its time from bytes 60-62 and its date
// from the argument.
TEST(CradleStatusTest, ShortLayoutScalesTenBitLimitsAndMendsTheId) {
  for (std::uint8_t id : {std::uint8_t{0}, std::uint8_t{201}}) {
    Bytes b(64, 0);
    b[0] = id;
    b[5] = 50;  // temperature high
    b[10] = 102;
    b[11] = 255;
    b[12] = 0x20;  // ten-bit
    b[53] = 0x00, b[54] = 0x6D, b[55] = 0xDD, b[56] = 0x2A;
    b[60] = 7, b[61] = 8, b[62] = 9;
    CradleStatusInfo c;
    DecodeCradleShort(0x22, 2, b, analysis::DateTime::FromFields(2026, 12, 13), c);
    EXPECT_EQ(c.CradleID, 1);
    EXPECT_EQ(c.alarmLimitsRaw[kTemperatureHigh], 200);
    EXPECT_EQ(c.version, 10.0);
    EXPECT_EQ(c.loggerSerial, 7200042u);
    EXPECT_NEAR(c.battery, 1.2 / 102 * 255, 1e-9);
    EXPECT_NEAR(c.secondVoltage, c.battery, 1e-9);
    EXPECT_EQ(c.cradleClock, analysis::DateTime::FromFields(2026, 12, 13, 7, 8, 9));
  }
}

// With the ten-bit flag, the top two bits of byte 6 (0xC0 gives 3) become bits 8-9 over byte 7's
// 0x10, giving 0x310.
TEST(CradleStatusTest, LongLayoutTakesTheHighBitsOfItsLimits) {
  Bytes b(131, 0);
  b[0] = 17;
  b[2] = 0x20;  // ten-bit
  b[6] = 0xC0;
  b[7] = 0x10;
  b[15] = 200;  // above 180 reads as 5
  PutText(b, 26, "Cold room", 32);
  b[118] = 26, b[119] = 12, b[120] = 13, b[121] = 1, b[122] = 2, b[123] = 3;
  CradleStatusInfo c;
  DecodeCradleLong(0x42, b, analysis::DateTime::FromFields(2026, 12, 13), c);
  EXPECT_EQ(c.CradleID, 17);
  EXPECT_EQ(c.alarmLimitsRaw[kExternalHigh], 0x310);
  EXPECT_EQ(c.alarmBytes[1], 5);
  EXPECT_EQ(c.Comment, "Cold room");
  EXPECT_EQ(c.cradleClock, analysis::DateTime::FromFields(2026, 12, 13, 1, 2, 3));
  // Without the ten-bit flag only the low bytes count.
  b[2] = 0;
  DecodeCradleLong(0x42, b, analysis::DateTime::FromFields(2026, 12, 13), c);
  EXPECT_EQ(c.alarmLimitsRaw[kExternalHigh], 0x10);
}

// Builds a sensor list from the catalogue plus one user sensor. The first id stays 0 and the rest
// are ordered by name, case ignored. Later the logger's own definition joins the list from
// firmware 10, and leaves again once erased.
TEST(SensorListTest, FirstEntryStaysAndTheRestFollowTheirNames) {
  sensors::CSensorsDefinition users;
  const std::uint8_t slot = users.AddSlot("acid");
  sensors::CSensorsDefinition::SlotValues v;
  v.name = "acid";
  v.unit = "pH";
  v.baseType = 7;
  v.baseValue1 = 0.0;
  v.baseValue2 = 10.0;
  v.newValue1 = 0.0;
  v.newValue2 = 14.0;
  users.SetSlot(slot, v);
  users.ComputeSlot(slot);
  DeviceStatus status;
  status.SetSources({nullptr, &users});

  EXPECT_TRUE(status.TakeLoggerStatus(0x12, Body61(0x1F), false));  // a new serial number
  // The same body again carries the same serial number, so the call reports no new logger.
  EXPECT_FALSE(status.TakeLoggerStatus(0x12, Body61(0x1F), false));
  std::vector<std::uint8_t> ids = status.BuildSensorList();
  ASSERT_EQ(ids.size(), 13u);  // catalogue 0-11 and the user sensor
  EXPECT_EQ(ids.front(), 0);
  std::vector<std::string> names;
  for (std::size_t i = 1; i < ids.size(); ++i) names.push_back(status.SensorName(ids[i]));
  // The comparator lowercases its own copies, checking a case-insensitive order.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](std::string a, std::string b) {
    for (auto* t : {&a, &b}) {
      for (char& c : *t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return a < b;
  }));
  EXPECT_EQ(names.front(), "acid");  // lower case sorts among the rest

  // From firmware 10 the logger's own sensor is offered, unless its definition is erased.
  Bytes own = LongBody("", 0);
  PutText(own, 71, "Probe", 21);
  status.TakeLoggerStatus(0x22, own, false);
  ids = status.BuildSensorList();
  EXPECT_EQ(ids.size(), 17u);
  EXPECT_NE(std::find(ids.begin(), ids.end(), 199), ids.end());
  // Filling the 21-byte name field with 0xFF makes the definition count as erased, so id 199 drops
  // out of the list.
  for (std::size_t i = 0; i < 21; ++i) own[71 + i] = 0xFF;
  status.TakeLoggerStatus(0x22, own, false);
  ids = status.BuildSensorList();
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 199), ids.end());
}

// A calibration record keyed by Body61's serial 7200042 points at the user slot. The external high
// and low limits are then passed through MapBaseValue, while temperature limits stay as decoded.
TEST(LoggerStatusTest, ExternalLimitsFollowTheLoggersUserSensor) {
  sensors::CSensorsDefinition users;
  const std::uint8_t slot = users.AddSlot("Level");
  sensors::CSensorsDefinition::SlotValues v;
  v.name = "Level";
  v.unit = "m";
  v.baseType = 6;  // current
  v.baseValue1 = 4.0;
  v.baseValue2 = 20.0;
  v.newValue1 = 0.0;
  v.newValue2 = 8.0;
  users.SetSlot(slot, v);
  users.ComputeSlot(slot);
  sensors::CSensorCalibration store;
  store.RecordFor(7200042).flagByte = slot;

  Bytes body = Body61(0x1F);
  body[0] = 0x43;  // temperature and the current input (external type 6)
  DeviceStatus plain;
  plain.TakeLoggerStatus(0x12, body, false);
  DeviceStatus mapped;
  mapped.SetSources({&store, &users});
  mapped.TakeLoggerStatus(0x12, body, false);
  EXPECT_EQ(mapped.logger().userSensorIndex, slot);
  for (int i : {kExternalHigh, kExternalLow}) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_NEAR(mapped.logger().alarmLimits[k],
                users.MapBaseValue(slot, plain.logger().alarmLimits[k]), 1e-9);
    EXPECT_NE(mapped.logger().alarmLimits[k], plain.logger().alarmLimits[k]);
  }
  EXPECT_EQ(mapped.logger().alarmLimits[kTemperatureHigh],
            plain.logger().alarmLimits[kTemperatureHigh]);
}

// A kind-4 receiver frame: byte 63 bit 0x04 makes bytes 26 onward a probe definition with the
// battery at 58-59. Clearing it makes them the comment. Bytes 68-69 give NumberOfSamples.
TEST(CradleStatusTest, ReceiverUnitFrameCarriesEitherTheDefinitionOrTheComment) {
  Bytes b(75, 0);
  b[0] = 12;
  b[2] = 0x20;  // ten-bit
  b[3] = 0x03;  // temperature and external, type from the definition
  // The pH probe's name, unit, flags and coefficients; the battery bytes follow at 58.
  PutText(b, 26, "pH", 21);
  PutText(b, 47, "pH", 5);
  b[52] = 0x02;
  b[56] = 0x06, b[57] = 0x36;
  b[58] = 102, b[59] = 200;
  b[63] = 0x04;
  b[68] = 0x00, b[69] = 0x01;
  DeviceStatus status;
  status.TakeCradleStatus(0x47, 4, b, analysis::DateTime::FromFields(2026, 12, 13), true);
  EXPECT_TRUE(status.cradle().definitionPresent);
  EXPECT_EQ(status.cradle().channels.externalType, 9);
  EXPECT_EQ(status.cradle().NumberOfSamples, 1);

  b[63] = 0x00;
  PutText(b, 26, "Freezer 3", 32);
  status.TakeCradleStatus(0x47, 4, b, analysis::DateTime::FromFields(2026, 12, 13), true);
  EXPECT_FALSE(status.cradle().definitionPresent);
  EXPECT_EQ(status.cradle().Comment, "Freezer 3");
}

}  // namespace
}  // namespace orv::link
