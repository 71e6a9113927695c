/*
 * Checks the sensor catalogue that BuildSensorCatalogue makes for a firmware number, covering the
 * names, units, state texts and coefficients of its entries. It also checks how
 * MatchCatalogueSensor decides whether a logger's own sensor definition is really a catalogue
 * type, and the dew-point and Fahrenheit helpers. Each test builds its own catalogue, so no state
 * passes between tests.
 */
#include "sensors/SensorCatalogue.h"

#include <gtest/gtest.h>

#include "sensors/DerivedValues.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;

TEST(SensorCatalogue, ExternalProbeRangeFollowsTheFirmware) {
  // static_cast<int> truncates, so the two catalogues are built with 9 and 10, and only the
  // external probe's upper limit differs between them.
  const SensorCatalogue old = BuildSensorCatalogue(static_cast<int>(9.9));
  EXPECT_EQ(old[st::kExternalTemperature].displayName, "Ext. Temperature -50 - 100°C");
  EXPECT_EQ(old[st::kExternalTemperature].shortName, "Temp. -50 - 100°C");
  const SensorCatalogue wide = BuildSensorCatalogue(static_cast<int>(10.0));
  EXPECT_EQ(wide[st::kExternalTemperature].displayName, "Ext. Temperature -50 - 110°C");
  EXPECT_EQ(wide[st::kExternalTemperature].shortName, "Temp. -50 - 110°C");
  // Nothing else depends on the firmware.
  SensorCatalogue rest = wide;
  // Putting the 9-firmware probe entry into a copy of the 10-firmware catalogue and then comparing
  // whole catalogues shows that no other entry changes with the firmware.
  rest[st::kExternalTemperature] = old[st::kExternalTemperature];
  EXPECT_EQ(rest, old);
}

TEST(SensorCatalogue, EntriesCarryTheirNamesAndCoefficients) {
  const SensorCatalogue c = BuildSensorCatalogue(6);
  EXPECT_EQ(c[st::kEmpty].displayName, "Empty");
  EXPECT_EQ(c[st::kInternalTemperature].shortName, "Temp.");
  EXPECT_EQ(c[st::kInternalTemperature].unit, "°C");
  EXPECT_EQ(c[st::kInternalTemperature].symbolByte, 241);
  EXPECT_EQ(c[st::kHumidity].unit, "%");
  EXPECT_EQ(c[st::kCradleContact].openText, "Open");
  EXPECT_EQ(c[st::kExternalContact].closeText, "Close");
  EXPECT_EQ(c[st::kExternalContact].shortName, "Contact");
  // Only contact types carry state texts; a non-contact entry has an empty openText, and the
  // matching test below treats any non-empty text as a non-match.
  EXPECT_TRUE(c[st::kCurrent].openText.empty());

  // The light entry's gain 5.66 is the factor the converter applies in ten-bit coding: raw 100
  // reads 566 there.
  const CatalogueEntry& light = c[st::kLight];
  EXPECT_EQ(light.displayName, "Ext. Light 0 - 5000lx");
  EXPECT_EQ(light.loggerName, "Light");
  EXPECT_EQ(light.symbolByte, 40);
  EXPECT_EQ(light.flagByte, 1);
  EXPECT_DOUBLE_EQ(light.gain, 5.66);
  EXPECT_EQ(light.codeByte, 0);

  // Its offset and gain give the ten-bit line, for example 400 × 0.05391 − 18.8 = 2.764.
  const CatalogueEntry& pt = c[st::kPt100Narrow];
  EXPECT_EQ(pt.loggerName, "Temp. -10 - 10°C");
  EXPECT_DOUBLE_EQ(pt.offset, -18.8);
  EXPECT_DOUBLE_EQ(pt.gain, 0.05391);
  EXPECT_EQ(pt.codeByte, 1);

  const CatalogueEntry& v5 = c[st::kVoltage5];
  EXPECT_EQ(v5.displayName, "Ext. Voltage -5 - 5");
  EXPECT_EQ(v5.loggerName, "Voltage -5 - 5V");
  EXPECT_DOUBLE_EQ(v5.offset, -5.0);
  EXPECT_DOUBLE_EQ(v5.gain, 0.01134);
  EXPECT_EQ(c[st::kDistance].loggerName, "Distance 0 - 6m");
  EXPECT_EQ(c[st::kConductivity].codeByte, 32);
  EXPECT_EQ(c[st::kCurrent].codeByte, 128);
}

TEST(MatchCatalogueSensor, NeedsNameUnitCoefficientsAndNoStateTexts) {
  const SensorCatalogue c = BuildSensorCatalogue(10);
  struct Case {
    ExternalSensorDefinition def;
    std::uint8_t want;
  };
  // Each failing case changes one field of a matching entry: name and unit compare
  // case-sensitively ("current" and "MA" fail), either state text being non-empty fails, and so
  // does a changed offset or gain.
  const Case cases[] = {
      {{"Current", "mA", 0.0, 0.0226, "", ""}, st::kCurrent},
      {{"Current", "mA", 0.0, 0.0226, "Off", ""}, st::kLoggerDefined},
      {{"Current", "mA", 0.0, 0.0226, "", "On"}, st::kLoggerDefined},
      {{"current", "mA", 0.0, 0.0226, "", ""}, st::kLoggerDefined},
      {{"Current", "MA", 0.0, 0.0226, "", ""}, st::kLoggerDefined},
      {{"pH", "pH", 0.0, 0.0159, "", ""}, st::kPh},
      {{"Temp. -10 - 10°C", "°C", -18.8, 0.05391, "", ""}, st::kPt100Narrow},
      {{"Distance 0 - 6m", "m", 0.0, 0.00669, "", ""}, st::kDistance},
      // A smaller gain or offset under a catalogue name is the logger's own sensor.
      {{"Current", "mA", 0.0, 0.01, "", ""}, st::kLoggerDefined},
      {{"Temp. -10 - 10°C", "°C", -10.0, 0.05391, "", ""}, st::kLoggerDefined},
      {{"Temp. -10 - 10°C", "°C", 18.8, 0.05391, "", ""}, st::kLoggerDefined},
      {{"My probe", "X", 0.0, 1.0, "", ""}, st::kLoggerDefined},
  };
  for (const Case& k : cases) {
    // Streaming the fields names the failing case, since the cases have no labels of their own.
    EXPECT_EQ(MatchCatalogueSensor(c, k.def), k.want)
        << k.def.name << " " << k.def.offset << " " << k.def.gain << " " << k.def.openText;
  }
}

TEST(DerivedValues, DewPointAndFahrenheit) {
  // At 100 % humidity the dew point is the air temperature itself, checked to 1e-9; lower
  // humidities give points below it, including below zero at −5 °C.
  EXPECT_NEAR(DewPoint(20.0, 100.0), 20.0, 1e-9);
  EXPECT_NEAR(DewPoint(20.0, 50.0), 9.42, 0.005);
  EXPECT_NEAR(DewPoint(-5.0, 80.0), -7.925, 0.001);
  // −40 is where both scales meet, so this single case checks the factor and the 32 offset
  // together.
  EXPECT_DOUBLE_EQ(ToFahrenheit(-40.0), -40.0);
  EXPECT_DOUBLE_EQ(ToFahrenheit(100.0), 212.0);
  EXPECT_NEAR(FromFahrenheit(212.0), 99.99999, 1e-9);  // the program's 0.1111111, not 1/9
}

}  // namespace
}  // namespace orv::sensors
