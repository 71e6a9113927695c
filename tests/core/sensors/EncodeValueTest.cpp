/*
 * Tests the inverse direction of SensorConverter: turning a physical value back into the raw code
 * a logger would report. EncodeValue depends on the coding from SetCoding (firmware and
 * first-generation flag), on store calibration from SetCalibration, and on lines from
 * SetLoggerDefined and SetUserSensors. EncodeTemperature covers table and linear thermistors and
 * may rewrite its value argument. NearestRaw refines a guessed code by comparing neighbouring
 * codes.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "sensors/SensorConverter.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;

// Only the firmware version and generation flag are set; every other DeviceCoding field keeps its
// default.
SensorConverter WithFirmware(double firmware, bool firstGeneration = false) {
  SensorConverter conv;
  DeviceCoding c;
  c.firmwareVersion = firmware;
  c.firstGenerationStatus = firstGeneration;
  conv.SetCoding(c);
  return conv;
}

struct EncodeCase {
  std::uint8_t type;
  double value;
  std::uint16_t want;
};

void ExpectCodes(const SensorConverter& conv, std::initializer_list<EncodeCase> cases) {
  for (const EncodeCase& c : cases) {
    EXPECT_EQ(conv.EncodeValue(c.type, c.value), c.want)
        << "type " << int(c.type) << " value " << c.value;
  }
}

TEST(EncodeValue, NewFirmwareUsesTheTenBitInverse) {
  const SensorConverter conv = WithFirmware(10.0);
  // Out-of-range inputs are clamped, not rejected: humidity below 0 and internal temperature below
  // -40 give 0. A contact reads any non-zero value, even a negative one, as 255. Types without an
  // inverse encode as 0: the cradle contact, the empty slot and undefined user slots.
  ExpectCodes(conv, {
                        {st::kHumidity, 99.95, 1000},  // above 99.9 counts as 100
                        {st::kHumidity, 45.36, 454},
                        {st::kHumidity, -3.0, 0},
                        {st::kInternalTemperature, -45.0, 0},  // clamped to -40, then nearest
                        {st::kInternalTemperature, 0.0, 300},
                        {st::kInternalTemperature, 95.0, 950},
                        {st::kExternalTemperature, 25.0, 500},
                        {st::kExternalTemperature, -10.0, 200},
                        {st::kExternalTemperature, 70.0, 800},
                        {st::kExternalContact, 0.0, 0},
                        {st::kExternalContact, 1.0, 255},
                        {st::kExternalContact, -1.0, 255},
                        // 11.3 / 0.0226 lands just off 500; the nearest code is 500.
                        {st::kCurrent, 11.3, 500},
                        {st::kCurrent, 50.0, 885},
                        {st::kVoltage10, 5.0, 442},
                        {st::kPh, 7.0, 440},
                        {st::kConductivity, -4.0, 13},
                        {st::kPt100Narrow, 0.0, 349},
                        {st::kVoltage5, 0.0, 441},
                        {st::kDistance, 10.0, 897},  // 6 at most; 897 is the first code reading 6
                        {st::kCradleContact, 1.0, 0},
                        {st::kEmpty, 5.0, 0},
                        {207, 5.0, 0},  // undefined user slot
                        {150, 5.0, 0},
                    });
}

TEST(EncodeValue, OldFirmwareCodesOneByte) {
  const SensorConverter conv = WithFirmware(9.0, true);
  // On first-generation firmware 9.0 most types fit in one byte, so 100 % humidity, 10 V and 5000
  // light all land on 200.
  ExpectCodes(conv, {
                        {st::kHumidity, 99.95, 200},
                        {st::kHumidity, 98.9, 197},
                        {st::kCurrent, 12.34, 123},
                        {st::kVoltage10, 10.0, 200},
                        {st::kLight, 5000.0, 200},
                        {st::kPh, 7.0, 100},
                        {st::kPt100Narrow, 0.0, 95},
                        {st::kPt100Narrow, 5.0, 116},
                        {st::kPt100Wide, 0.0, 98},
                        {st::kPt100Wide, 100.0, 140},
                        // Conductivity has only the ten-bit inverse, whatever the firmware.
                        {st::kConductivity, 2.0, 100},
                    });
}

TEST(EncodeValue, StoreCalibrationIsUndoneForPhAndPlatinum) {
  SensorConverter conv = WithFirmware(9.0, true);
  // Gain 2 and offset 1 mean a displayed 15 came from a raw (15 - 1) / 2 = 7, which codes as 100
  // on this firmware as in the previous test.
  CalibrationCoefficients cal;
  cal.gains[st::kPh] = 2.0F;
  cal.offsets[st::kPh] = 1.0F;
  cal.gains[st::kPt100Narrow] = 0.0F;  // a damaged store must not produce garbage codes
  conv.SetCalibration(cal);
  EXPECT_EQ(conv.EncodeValue(st::kPh, 15.0), 100);
  // A zero gain cannot be divided out, so platinum encodes as 0 instead.
  EXPECT_EQ(conv.EncodeValue(st::kPt100Narrow, 3.0), 0);
}

TEST(EncodeValue, DefinedSensorsInvertTheirLineWithinTheExternalRange) {
  SensorConverter conv = WithFirmware(10.0);
  conv.SetLoggerDefined({0.0, 0.1});
  UserSensorLines lines{};
  // lines[2] serves type 202; each line gives value = offset + code * step.
  lines[2] = {true, -12.5, 0.07078};
  conv.SetUserSensors(lines);
  // The inverse is (value - offset) / step, rounded to the nearest code: 50.06 gives 500.6 and
  // code 501. Both defined kinds stay between 0 and 883 whatever the value.
  ExpectCodes(conv, {
                        {st::kLoggerDefined, 50.0, 500},
                        {st::kLoggerDefined, 50.04, 500},
                        {st::kLoggerDefined, 50.06, 501},
                        {st::kLoggerDefined, 1000.0, 883},
                        {st::kLoggerDefined, -5.0, 0},
                        {202, 0.0, 177},  // 12.5 / 0.07078 = 176.6
                        {202, 1e9, 883},
                    });
}

TEST(EncodeTemperature, OldFirmwarePicksTheNearestTableEntry) {
  const SensorConverter conv = WithFirmware(9.0, true);
  struct Case {
    std::uint8_t type;
    double value;
    std::uint16_t want;
    float becomes;
  };
  // The returned code is the table index, and v is rewritten to that entry's temperature. The
  // external table rises from -50 at index 0 to 100 at 254, and the internal one falls from 50 to
  // -30, so values past either end pin to the end entry.
  const Case cases[] = {
      {st::kExternalTemperature, 4.4, 57, 4.33F},
      {st::kExternalTemperature, 0.25, 48, 0.0F},  // a tie goes to the lower index
      {st::kExternalTemperature, -50.0, 0, -50.0F},
      {st::kExternalTemperature, -60.0, 0, -50.0F},
      {st::kExternalTemperature, 150.0, 254, 100.0F},
      {st::kInternalTemperature, 60.0, 0, 50.0F},
      {st::kInternalTemperature, 20.1, 74, 20.0F},
      {st::kInternalTemperature, 31.6, 42, 31.67F},
      {st::kInternalTemperature, -35.0, 254, -30.0F},
  };
  for (const Case& c : cases) {
    double v = c.value;
    EXPECT_EQ(conv.EncodeTemperature(v, c.type), c.want) << int(c.type) << " " << c.value;
    // The expected temperature is the float table entry widened to double, which is why exact
    // equality holds.
    EXPECT_EQ(v, static_cast<double>(c.becomes)) << int(c.type) << " " << c.value;
  }
}

TEST(EncodeTemperature, LinearThermistorCodesThirdsAndStaysInItsByte) {
  SensorConverter conv;
  DeviceCoding c;
  c.firmwareVersion = 7.2;
  c.firstGenerationStatus = true;
  c.firstGenerationLinearThermistor = true;
  conv.SetCoding(c);
  double v = 20.0;
  EXPECT_EQ(conv.EncodeTemperature(v, st::kInternalTemperature), 90);
  EXPECT_EQ(v, 20.0);  // the value is left as typed
  v = -40.0;
  // Codes fall as temperature rises, 2.5 per degree here: 20 gives 90 and -40 gives 240.
  EXPECT_EQ(conv.EncodeTemperature(v, st::kInternalTemperature), 240);
  v = 60.0;  // warmer than the sensor's top would wrap below zero
  EXPECT_EQ(conv.EncodeTemperature(v, st::kInternalTemperature), 0);
  v = 20.0;
  // Humidity is not a thermistor type, so EncodeTemperature gives 0 for it.
  EXPECT_EQ(conv.EncodeTemperature(v, st::kHumidity), 0);
}

TEST(NearestRaw, PrefersTheGuessOnTiesThenTheCodeAbove) {
  SensorConverter conv = WithFirmware(10.0);
  UserSensorLines lines{};
  lines[0] = {true, 0.0, 0.5};  // exact in binary, so the ties below are exact
  conv.SetUserSensors(lines);
  // Only the guess and its two neighbours are compared, here 19 (9.5), 20 (10.0) and 21 (10.5). An
  // exact tie keeps the guess, otherwise the closer code wins, so a far-off 30 still moves one
  // step, to 21.
  EXPECT_EQ(conv.NearestRaw(200, 10.25, 20), 20);  // 10.0 and 10.5 equally near
  EXPECT_EQ(conv.NearestRaw(200, 9.75, 20), 20);   // 10.0 and 9.5 equally near
  EXPECT_EQ(conv.NearestRaw(200, 10.5, 20), 21);
  EXPECT_EQ(conv.NearestRaw(200, 9.5, 20), 19);
  EXPECT_EQ(conv.NearestRaw(200, 30.0, 20), 21);  // only one step either way
  // On a clamped stretch the guess wins over an equally good neighbour.
  EXPECT_EQ(conv.NearestRaw(st::kCurrent, 25.0, 885), 885);
}

}  // namespace
}  // namespace orv::sensors
