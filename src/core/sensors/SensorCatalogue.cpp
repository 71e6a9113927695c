/*
 * Builds the table of sensor kinds indexed by type code, and works out which catalogue kind a
 * device's external sensor definition describes. The kinds below kCurrent are filled in by hand,
 * and the external probe's names depend on firmware. The linear kinds from kCurrent upward come
 * from kLinearRows in type order. MatchCatalogueSensor compares a reported definition with those
 * linear entries by logger name, unit and both coefficients, and falls back to the logger-defined
 * type.
 */
#include "sensors/SensorCatalogue.h"

#include <cmath>
#include <iterator>

namespace orv::sensors {
namespace {

// Coefficients of a definition match the catalogue's when they agree to this precision; the
// definition block carries them in thousandths, so real matches agree far closer than this.
constexpr double kCoefficientTolerance = 1e-7;

struct LinearRow {
  const char* displayName;
  const char* shortName;
  const char* unit;
  const char* loggerName;
  const char* loggerUnit;
  std::uint8_t symbolByte;
  std::uint8_t flagByte;
  double offset;
  double gain;
  std::uint8_t codeByte;
};

// Row i describes type kCurrent + i; the build loop and the matcher both index the rows this way.
constexpr LinearRow kLinearRows[] = {
    {"Ext. Current 0 - 20mA", "Current", "mA", "Current", "mA", 0, 0, 0.0, 0.0226, 128},
    {"Ext. Voltage 0 - 10V", "Voltage 10V", "V", "Voltage", "V", 0, 0, 0.0, 0.0113, 64},
    {"Ext. Light 0 - 5000lx", "Light", "lx", "Light", "lx", 40, 1, 0.0, 5.66, 0},
    {"Ext. pH 0 - 14pH", "pH", "pH", "pH", "pH", 57, 1, 0.0, 0.0159, 16},
    {"Ext. Temperature -10 - 10°C", "Temp. -10 - 10°C", "°C", "Temp. -10 - 10°C", "°C", 0, 1, -18.8,
     0.05391, 1},
    {"Ext. Temperature -100 - 120°C", "Temp. -100 - 120°C", "°C", "Temp. -100 - 120°C", "°C", 0, 1,
     -225.0, 0.5413, 1},
    {"Ext. Conductivity 0 - 20mS", "Conductivity", "mS", "Conductivity", "mS", 0, 1, -0.3, 0.023,
     32},
    {"Ext. Voltage -5 - 5", "Voltage 5V", "V", "Voltage -5 - 5V", "V", 0, 1, -5.0, 0.01134, 64},
    {"Ext. Distance 0 - 6m", "Distance", "m", "Distance 0 - 6m", "m", 0, 0, 0.0, 0.00669, 0},
};
// This ties the row count to the types from kCurrent to the end of the catalogue, so the loops
// never index past the array.
static_assert(std::size(kLinearRows) == kCatalogueSize - sensor_type::kCurrent);

// Fields not given here keep CatalogueEntry's defaults: empty logger texts and zero coefficients.
CatalogueEntry Named(const char* displayName, const char* shortName, const char* unit,
                     std::uint8_t symbolByte = 0) {
  CatalogueEntry e;
  e.displayName = displayName;
  e.shortName = shortName;
  e.unit = unit;
  e.symbolByte = symbolByte;
  return e;
}

}  // namespace

SensorCatalogue BuildSensorCatalogue(int firmwareVersion) {
  SensorCatalogue c;
  c[sensor_type::kEmpty] = Named("Empty", "Empty", "");
  c[sensor_type::kInternalTemperature] = Named("Temperature", "Temp.", "°C", 241);
  c[sensor_type::kHumidity] = Named("Humidity", "Humidity", "%");
  c[sensor_type::kCradleContact] = Named("Cradle Contact", "Cradle Contact", "");
  c[sensor_type::kCradleContact].openText = "Open";
  c[sensor_type::kCradleContact].closeText = "Close";
  // Only the names change with firmware; versions 10 and above name the wider probe.
  const bool wideProbe = firmwareVersion > 9;
  c[sensor_type::kExternalTemperature] =
      wideProbe ? Named("Ext. Temperature -50 - 110°C", "Temp. -50 - 110°C", "°C")
                : Named("Ext. Temperature -50 - 100°C", "Temp. -50 - 100°C", "°C");
  c[sensor_type::kExternalContact] = Named("Ext. Contact", "Contact", "");
  c[sensor_type::kExternalContact].openText = "Open";
  c[sensor_type::kExternalContact].closeText = "Close";
  // Each linear entry copies its row's names, unit, symbol, flag, coefficients and code byte.
  for (int type = sensor_type::kCurrent; type < kCatalogueSize; ++type) {
    const LinearRow& row = kLinearRows[type - sensor_type::kCurrent];
    CatalogueEntry& e = c[static_cast<std::size_t>(type)];
    e = Named(row.displayName, row.shortName, row.unit, row.symbolByte);
    e.loggerName = row.loggerName;
    e.loggerUnit = row.loggerUnit;
    e.flagByte = row.flagByte;
    e.offset = row.offset;
    e.gain = row.gain;
    e.codeByte = row.codeByte;
  }
  return c;
}

std::uint8_t MatchCatalogueSensor(const SensorCatalogue& catalogue,
                                  const ExternalSensorDefinition& definition) {
  // A definition with either contact text is taken as the logger's own sensor, even if its name
  // matches a catalogue entry.
  if (!definition.openText.empty() || !definition.closeText.empty()) {
    return sensor_type::kLoggerDefined;  // own state names make it the logger's own sensor
  }
  for (int type = sensor_type::kCurrent; type < kCatalogueSize; ++type) {
    const CatalogueEntry& e = catalogue[static_cast<std::size_t>(type)];
    // Name and unit must match exactly. For example, "Voltage" and "V" with offset 0 and gain
    // 0.0113 match type kCurrent + 1, but the same name with gain 0.0112 does not.
    if (e.loggerName != definition.name || e.loggerUnit != definition.unit) continue;
    // Both coefficients must agree, not merely be no larger than the catalogue's: a smaller
    // gain under a catalogue name is a different sensor and must keep its own conversion.
    if (std::fabs(definition.offset - e.offset) < kCoefficientTolerance &&
        std::fabs(definition.gain - e.gain) < kCoefficientTolerance) {
      return static_cast<std::uint8_t>(type);
    }
  }
  // When no linear entry matches on all four fields, the device keeps its own conversion.
  return sensor_type::kLoggerDefined;
}

}  // namespace orv::sensors
