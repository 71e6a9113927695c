/*
 * Feeds raw logger counts through SensorConverter and checks the float that comes out for each
 * sensor type. It covers both codings chosen by DeviceCoding, eight-bit calibration, lines for
 * logger-defined and user-slot types, and the built-in temperature tables. Most tests call
 * SetCoding first. SetCalibration, SetLoggerDefined and SetUserSensors store state that later
 * ConvertRaw calls read, and one converter can switch coding between calls. Expected values are
 * worked by hand from the catalogue coefficients or computed independently.
 */
#include "sensors/SensorConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sensors/ConversionTables.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;

// A default DeviceCoding is ten-bit, so setting firstGenerationStatus is the only change needed
// for an eight-bit logger.
DeviceCoding EightBitLogger() {
  DeviceCoding c;
  c.firstGenerationStatus = true;
  return c;
}

// Only firmwareVersion changes, so EightBit() stays false.
DeviceCoding TenBitLogger(double firmware = 10.0) {
  DeviceCoding c;
  c.firmwareVersion = firmware;
  return c;
}

// mode is −1 for every non-contact case; the contact cases use 0 and 1 to show how the mode
// changes the reading.
struct RawCase {
  std::uint8_t type;
  std::int16_t raw;
  int mode;
  float want;
};

// EXPECT_FLOAT_EQ allows four units in the last place, so double formulas are cast to float rather
// than typed as rounded literals.
void ExpectConversions(const SensorConverter& conv, const std::vector<RawCase>& cases) {
  for (const RawCase& c : cases) {
    EXPECT_FLOAT_EQ(conv.ConvertRaw(c.type, c.raw, c.mode), c.want)
        << "type " << int(c.type) << " raw " << c.raw << " mode " << c.mode;
  }
}

TEST(ConvertRaw, CodingIsChosenFromTheDeviceFacts) {
  DeviceCoding c;
  EXPECT_FALSE(c.EightBit());  // a logger of the newer status generation
  c.firstGenerationStatus = true;
  EXPECT_TRUE(c.EightBit());
  c.receiverMode = true;  // through a receiver only its flag bit counts
  EXPECT_TRUE(c.EightBit());
  c.receiverTenBit = true;
  EXPECT_FALSE(c.EightBit());
  // LinearThermistor follows the same precedence as EightBit: in receiver mode only
  // receiverLinearThermistor counts, and outside it only firstGenerationLinearThermistor counts.
  EXPECT_FALSE(c.LinearThermistor());
  c.receiverLinearThermistor = true;
  EXPECT_TRUE(c.LinearThermistor());
  c.receiverMode = false;
  EXPECT_FALSE(c.LinearThermistor());
  c.firstGenerationLinearThermistor = true;
  EXPECT_TRUE(c.LinearThermistor());
}

TEST(ConvertRaw, TenBitCoding) {
  SensorConverter conv;
  conv.SetCoding(TenBitLogger());
  // Analog types scale the raw count by the catalogue gain, add its offset and clamp to the named
  // range. kCurrent 500 × 0.0226 = 11.3, while 1000 gives 22.6 and reads 20. kLight 1000 × 5.66 =
  // 5660 reads 5000. kPt100Narrow 100 gives −13.409 and reads −10. kDistance 1000 × 0.00669 = 6.69
  // reads 6. kPh 400 × 0.0159 = 6.36.
  ExpectConversions(conv, {
                              {st::kInternalTemperature, 0, -1, -40.0F},
                              {st::kInternalTemperature, 100, -1, -20.0F},
                              {st::kInternalTemperature, 450, -1, 15.0F},
                              {st::kInternalTemperature, 800, -1, 50.0F},
                              {st::kInternalTemperature, 1000, -1, 90.0F},
                              {st::kHumidity, 1100, -1, 110.0F},  // no upper clamp
                              {st::kHumidity, -3, -1, 0.0F},
                              {st::kExternalTemperature, 0, -1, -50.0F},
                              {st::kExternalTemperature, 250, -1, 0.0F},
                              {st::kExternalTemperature, 650, -1, 40.0F},
                              {st::kExternalTemperature, 700, -1, 50.0F},
                              {st::kCurrent, 500, -1, 11.3F},
                              {st::kCurrent, 1000, -1, 20.0F},
                              {st::kVoltage10, 1000, -1, 10.0F},
                              {st::kLight, 100, -1, 566.0F},
                              {st::kLight, 1000, -1, 5000.0F},
                              {st::kPh, 0, -1, 1.0F},  // below 1 shows 1, never 0
                              {st::kPh, 400, -1, 6.36F},
                              {st::kPh, 1000, -1, 14.0F},
                              {st::kPt100Narrow, 100, -1, -10.0F},
                              {st::kPt100Narrow, 400, -1, 2.764F},
                              {st::kPt100Wide, 500, -1, 45.65F},
                              {st::kPt100Wide, 800, -1, 120.0F},
                              {st::kConductivity, 0, -1, 0.0F},
                              {st::kConductivity, 100, -1, 2.0F},
                              {st::kVoltage5, 441, -1, static_cast<float>(441 * 0.01134 - 5.0)},
                              {st::kVoltage5, 0, -1, -5.0F},
                              {st::kDistance, 1000, -1, 6.0F},
                              {st::kEmpty, 500, -1, 0.0F},
                              {st::kCradleContact, 500, -1, 0.0F},
                              {15, 500, -1, 0.0F},
                              {st::kLoggerDefined, 500, -1, 0.0F},  // no definition yet
                          });
}

TEST(ConvertRaw, ContactRuleInBothCodings) {
  // The same six contact expectations hold for both codings. With mode −1, raw 130 reads 0 and 131
  // reads 1. Modes 0 and 1 map the listed raws to −1, 0 or 1.
  for (const DeviceCoding& coding : {EightBitLogger(), TenBitLogger()}) {
    SensorConverter conv;
    conv.SetCoding(coding);
    ExpectConversions(conv, {
                                {st::kExternalContact, 130, -1, 0.0F},
                                {st::kExternalContact, 131, -1, 1.0F},
                                {st::kExternalContact, 0, 0, -1.0F},
                                {st::kExternalContact, 7, 0, 0.0F},
                                {st::kExternalContact, 255, 1, -1.0F},
                                {st::kExternalContact, 0, 1, 1.0F},
                            });
  }
}

TEST(ConvertRaw, EightBitCoding) {
  SensorConverter conv;
  conv.SetCoding(EightBitLogger());
  // Eight-bit counts follow their own rules. Humidity is raw / 2 (197 gives 98.5, and 198 gives
  // 99, which reads 100). Current is raw / 10, capped at 20. pH counts above 40 are scaled by
  // 0.11666667, so raw 100 gives 60 counts. Internal temperature falls from 50 at raw 0 to −30 at
  // 255.
  ExpectConversions(conv, {
                              {st::kInternalTemperature, 0, -1, 50.0F},
                              {st::kInternalTemperature, 42, -1, 31.67F},
                              {st::kInternalTemperature, 145, -1, 0.0F},
                              {st::kInternalTemperature, 255, -1, -30.0F},
                              {st::kExternalTemperature, 0, -1, -50.0F},
                              {st::kExternalTemperature, 58, -1, 4.67F},
                              {st::kExternalTemperature, 208, -1, 100.0F},
                              {st::kHumidity, 197, -1, 98.5F},
                              {st::kHumidity, 198, -1, 100.0F},  // 99 or more reads 100
                              {st::kCurrent, 123, -1, 12.3F},
                              {st::kCurrent, 255, -1, 20.0F},
                              {st::kVoltage10, 255, -1, 10.0F},
                              {st::kLight, 201, -1, 5000.0F},
                              {st::kPh, 10, -1, 0.0F},  // limited to 40 first
                              {st::kPh, 100, -1, 60 * 0.11666667F},
                              {st::kPh, 200, -1, 120 * 0.11666667F},
                              // Types eight-bit coding does not carry read 0.
                              {st::kConductivity, 100, -1, 0.0F},
                              {st::kDistance, 100, -1, 0.0F},
                              {st::kLoggerDefined, 100, -1, 0.0F},
                              {st::kCradleContact, 200, -1, 0.0F},
                          });
}

TEST(ConvertRaw, EightBitCodesOutsideOneByteReadAsTheNearestByte) {
  SensorConverter conv;
  conv.SetCoding(EightBitLogger());
  // Raws outside 0–255 act as the nearest byte: 300 reads like 255 (−30 internal, 100 external),
  // and −7 or −32768 read like 0.
  EXPECT_FLOAT_EQ(conv.ConvertRaw(st::kInternalTemperature, 300), -30.0F);
  EXPECT_FLOAT_EQ(conv.ConvertRaw(st::kExternalTemperature, 300), 100.0F);
  EXPECT_FLOAT_EQ(conv.ConvertRaw(st::kExternalTemperature, -7), -50.0F);
  EXPECT_FLOAT_EQ(conv.ConvertRaw(st::kInternalTemperature, -32768), 50.0F);
  EXPECT_FLOAT_EQ(conv.ConvertRaw(st::kPt100Wide, 32767), 120.0F);
}

// Every gain is set to 2 and every offset to 1, so any type the calibration touches reads 2x + 1.
TEST(ConvertRaw, EightBitCalibrationAppliesToTablesPhAndPlatinumOnly) {
  SensorConverter conv;
  conv.SetCoding(EightBitLogger());
  CalibrationCoefficients cal;
  for (int t = 0; t < kCatalogueSize; ++t) {
    cal.gains[t] = 2.0F;
    cal.offsets[t] = 1.0F;
  }
  conv.SetCalibration(cal);
  // Humidity 100 still reads 50 and current 100 still reads 10, so the calibration is skipped for
  // them, while both table types and pH are doubled plus one.
  ExpectConversions(conv, {
                              {st::kInternalTemperature, 42, -1, 2.0F * 31.67F + 1.0F},
                              {st::kExternalTemperature, 58, -1, 2.0F * 4.67F + 1.0F},
                              {st::kPh, 100, -1, 60 * 0.11666667F * 2.0F + 1.0F},
                              {st::kHumidity, 100, -1, 50.0F},
                              {st::kCurrent, 100, -1, 10.0F},
                          });
  // Ten-bit coding carries its calibration inside the logger.
  conv.SetCoding(TenBitLogger());
  // 450 reads the uncalibrated 15 °C even though the same calibration is still set.
  EXPECT_FLOAT_EQ(conv.ConvertRaw(st::kInternalTemperature, 450), 15.0F);
}

TEST(ConvertRaw, LinearThermistorReadsThirdsOfADegree) {
  SensorConverter conv;
  DeviceCoding coding = EightBitLogger();
  coding.firstGenerationLinearThermistor = true;
  conv.SetCoding(coding);
  // Each count is a third of a degree below 50. Raw 10 gives 3 degrees plus 0.33, and raw 11 gives
  // 3 plus 0.66, so the third is written to two decimals. Raw 150 is 50 degrees below, reading 0,
  // and 240 reads −30, the lowest value.
  ExpectConversions(conv, {
                              {st::kInternalTemperature, 0, -1, 50.0F},
                              {st::kInternalTemperature, 10, -1, 50.0F - (3.0F + 0.33F)},
                              {st::kInternalTemperature, 11, -1, 50.0F - (3.0F + 0.66F)},
                              {st::kInternalTemperature, 150, -1, 0.0F},
                              {st::kInternalTemperature, 240, -1, -30.0F},
                              {st::kInternalTemperature, 250, -1, -30.0F},  // limited to 240
                          });
}

// Expected values were computed independently with python3 in double precision from the
// resistance formula: R = (r*0.0165 + k1)*k2 - 4, then the Callendar-Van Dusen root nearer the
// linear estimate. The conversion runs in single precision: R near 100 ohm carries ~1e-5 ohm of
// rounding, and the square-root term cancels against 0.0039083 before being scaled by 865800,
// which turns float rounding of ~2e-10 into ~2e-4 °C; 0.005 °C covers both with margin while
// still catching any wrong constant (one count is 0.14 °C or more).
TEST(ConvertRaw, PlatinumResistanceInEightBitCoding) {
  SensorConverter conv;
  conv.SetCoding(EightBitLogger());
  struct Case {
    std::uint8_t type;
    std::int16_t raw;
    double want;
  };
  // Results are clamped to −10…10 for the narrow probe and −100…120 for the wide one, as the
  // bracketed unclamped values show.
  const Case cases[] = {
      {st::kPt100Narrow, 0, -10.0},  // -22.28 clamped
      {st::kPt100Narrow, 64, -7.281253407984713},
      {st::kPt100Narrow, 100, 1.1844450738908434},
      {st::kPt100Narrow, 128, 7.783553705326348},
      {st::kPt100Narrow, 255, 10.0},  // 37.88 clamped
      {st::kPt100Wide, 0, -100.0},
      {st::kPt100Wide, 50, -100.0},  // -110.42 clamped
      {st::kPt100Wide, 60, -87.63348318343105},
      {st::kPt100Wide, 100, 5.0658019126226606},
      {st::kPt100Wide, 140, 100.38117436998199},
      {st::kPt100Wide, 150, 120.0},  // 124.65 clamped
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(conv.ConvertRaw(c.type, c.raw), c.want, 0.005)
        << "type " << int(c.type) << " raw " << c.raw;
  }
  // Calibration scales the converted temperature: 1.18445 × 0.5 + 2 ≈ 2.592.
  CalibrationCoefficients cal;
  cal.gains[st::kPt100Narrow] = 0.5F;
  cal.offsets[st::kPt100Narrow] = 2.0F;
  conv.SetCalibration(cal);
  EXPECT_NEAR(conv.ConvertRaw(st::kPt100Narrow, 100), 1.1844450738908434 * 0.5 + 2.0, 0.005);
}

TEST(ConvertRaw, DefinedSensorsUseTheirLines) {
  SensorConverter conv;
  conv.SetCoding(TenBitLogger());
  // The pair acts as offset then gain: raw 100 × 0.25 − 1 = 24.
  conv.SetLoggerDefined({-1.0, 0.25});
  // Value-initialised, so every slot not set below stays undefined and its type reads 0, as type
  // 200 shows.
  UserSensorLines lines{};
  lines[3] = {true, -12.5, 0.07078};
  lines[4] = {false, 5.0, 1.0};
  conv.SetUserSensors(lines);
  // User slot n is sensor type 200 + n, so lines[3] drives type 203: 500 × 0.07078 − 12.5 = 22.89.
  ExpectConversions(conv, {
                              {st::kLoggerDefined, 100, -1, 24.0F},
                              {st::kLoggerDefined, 2000, -1, 499.0F},  // no clamp
                              {203, 500, -1, static_cast<float>(500 * 0.07078 - 12.5)},
                              {204, 500, -1, 0.0F},  // slot not defined
                              {200, 500, -1, 0.0F},
                          });
}

TEST(ConversionTables, HoldTheCharacterisedValuesInOrder) {
  // Sums over the decimals as printed, worked out independently in exact decimal arithmetic;
  // the weighted sum (index + 1) catches entries that are right but misplaced.
  struct TableSums {
    const float* table;
    double sum;
    double weighted;
  };
  const TableSums tables[] = {{InternalTemperatureTable(), 1600.50, -226788.02},
                              {ExternalTemperatureTable(), 9884.00, 2053087.71}};
  for (const TableSums& t : tables) {
    double sum = 0.0;
    double weighted = 0.0;
    for (std::size_t i = 0; i < kTableSize; ++i) {
      sum += t.table[i];
      // The cast keeps the multiplication in double; float × size_t would round each product to
      // float first.
      weighted += t.table[i] * static_cast<double>(i + 1);
    }
    EXPECT_NEAR(sum, t.sum, 0.001);
    EXPECT_NEAR(weighted, t.weighted, 0.05);
  }
  // The internal table falls and the external one rises with the index, matching the eight-bit
  // readings (internal 50 at raw 0, external −50 at raw 0).
  for (std::size_t i = 1; i < kTableSize; ++i) {
    EXPECT_LE(InternalTemperatureTable()[i], InternalTemperatureTable()[i - 1]) << i;
    EXPECT_GE(ExternalTemperatureTable()[i], ExternalTemperatureTable()[i - 1]) << i;
  }
}

}  // namespace
}  // namespace orv::sensors
