/*
 * Converts alarm levels between the value the setup dialog shows and the 16-bit raw code a logger
 * stores, and derives the contact-list entries and the level pairs written by "cancel alarm
 * levels". ToRaw and FromRaw run the same steps in opposite order: display unit first on the way
 * in and last on the way out. On loggers below firmware 10, a defined user sensor also passes
 * through its slot's linear line and its base type's coding. Both OlderUserSlot and CatalogueType
 * read the user sensors set through SetUserSensors, so that call must come before conversions that
 * depend on them.
 */
#include "ui/SetupLevels.h"

#include <cmath>

#include "analysis/NumberFormat.h"
#include "sensors/SensorTypes.h"

namespace orv::ui {
namespace {

namespace st = sensors::sensor_type;

// Magnitude written into both boxes when no range is known; CancelTemperature and CancelExternal
// return it as the pair -kNoLevel and +kNoLevel.
constexpr double kNoLevel = 999999.0;
// Contact codes: TwoStateRaw gives {off, on} for "No alarm", {on, on} for the open state and {off,
// off} for the close state.
constexpr std::uint16_t kContactOff = 0;
constexpr std::uint16_t kContactOn = 255;

double ToCelsius(double v, bool fahrenheit) {
  return fahrenheit ? analysis::FahrenheitToCelsius(v) : v;
}

double Shown(double celsius, bool fahrenheit) {
  return fahrenheit ? analysis::CelsiusToFahrenheit(celsius) : celsius;
}

}  // namespace

void SetupLevelConverter::SetUserSensors(const sensors::CSensorsDefinition* userSensors) {
  cx_.userSensors = userSensors;
  if (userSensors != nullptr) cx_.converter.SetUserSensors(userSensors->ConversionLines());
}

bool SetupLevelConverter::InDisplayUnit(std::uint8_t sensor) {
  return sensors::IsTemperatureType(sensor);
}

const sensors::CSensorsDefinition::Slot* SetupLevelConverter::OlderUserSlot(
    std::uint8_t sensor) const {
  // Only pre-firmware-10 loggers need the slot's line; newer ones encode the user sensor directly,
  // and undefined slots fall back to the plain conversion.
  if (Pro() || !sensors::IsUserDefinedType(sensor) || cx_.userSensors == nullptr) return nullptr;
  const auto slot = static_cast<std::uint8_t>(sensor - st::kFirstUserDefined);
  return cx_.userSensors->IsDefined(slot) ? &cx_.userSensors->slot(slot) : nullptr;
}

std::uint8_t SetupLevelConverter::CatalogueType(std::uint8_t sensor) const {
  if (!sensors::IsUserDefinedType(sensor) || cx_.userSensors == nullptr) return sensor;
  const auto slot = static_cast<std::uint8_t>(sensor - st::kFirstUserDefined);
  return cx_.userSensors->IsDefined(slot) ? cx_.userSensors->slot(slot).baseType : sensor;
}

bool SetupLevelConverter::IsTwoState(std::uint8_t sensor) const {
  return CatalogueType(sensor) == st::kExternalContact;
}

std::uint16_t SetupLevelConverter::ToRaw(std::uint8_t sensor, double shown, bool fahrenheit) const {
  const sensors::SensorConverter& c = cx_.converter;
  if (InDisplayUnit(sensor)) shown = ToCelsius(shown, fahrenheit);
  // Removes the correction before encoding: with offset 0.5 and gain 1.0, a shown 20.5 °C is
  // encoded as 20.0; a zero gain skips the division.
  if (sensor == st::kInternalTemperature || sensor == st::kExternalTemperature) {
    // The conversion of these two applies the logger's correction: take it off first.
    const double gain = c.calibration().gains[sensor];
    if (gain != 0.0) shown = (shown - c.calibration().offsets[sensor]) / gain;
    return c.EncodeValue(sensor, shown);
  }
  if (const auto* slot = OlderUserSlot(sensor)) {
    // The logger holds the base sensor's code; the slot's line maps it to the user's unit.
    const double base = slot->slope != 0.0 ? (shown - slot->intercept) / slot->slope : shown;
    return c.EncodeValue(slot->baseType, base);
  }
  return c.EncodeValue(sensor, shown);
}

double SetupLevelConverter::FromRaw(std::uint8_t sensor, std::uint16_t raw, bool fahrenheit) const {
  const sensors::SensorConverter& c = cx_.converter;
  // The code is read as signed, so 65535 converts as -1.
  const auto code = static_cast<std::int16_t>(raw);
  double value = 0.0;
  if (const auto* slot = OlderUserSlot(sensor)) {
    value = slot->slope * c.ConvertRaw(slot->baseType, code) + slot->intercept;
  } else {
    value = c.ConvertRaw(sensor, code);
  }
  // The unit change comes after the slot's line, mirroring ToRaw, where it comes first.
  return InDisplayUnit(sensor) ? Shown(value, fahrenheit) : value;
}

std::string SetupLevelConverter::Text(std::uint8_t sensor, std::uint16_t raw,
                                      bool fahrenheit) const {
  return analysis::FormatFixed(FromRaw(sensor, raw, fahrenheit), 2);
}

// Traced: entry 0 gives {0, 255}; newer entry 1 gives {255, 255}; newer entry 2 and older entry 1
// give {0, 0}.
std::pair<std::uint16_t, std::uint16_t> SetupLevelConverter::TwoStateRaw(int entry, bool older) {
  // The low level alarms on the open state, the high level on the close state; older loggers
  // keep only the high level, so their list offers the close state alone.
  const bool open = !older && entry == 1;
  const bool close = older ? entry == 1 : entry == 2;
  return {open ? kContactOn : kContactOff, close ? kContactOff : kContactOn};
}

// Inverse of TwoStateRaw: {0, 0} gives 2 (1 when older), {255, 255} gives 1, and {0, 255} gives 0.
int SetupLevelConverter::TwoStateEntry(std::uint16_t low, std::uint16_t high, bool older) {
  if (high != kContactOn) return older ? 1 : 2;
  if (!older && low != kContactOff) return 1;
  return 0;
}

// The fixed ranges are in °C and are converted to the display unit, but the ±kNoLevel fallback is
// not.
std::pair<double, double> SetupLevelConverter::CancelTemperature(bool fahrenheit) const {
  if (Pro()) return {Shown(-40.0, fahrenheit), Shown(80.0, fahrenheit)};
  if (cx_.rhCalibrationBytes) return {Shown(-30.0, fahrenheit), Shown(50.0, fahrenheit)};
  return {-kNoLevel, kNoLevel};
}

std::pair<double, double> SetupLevelConverter::CancelExternal(std::uint8_t sensor,
                                                              bool fahrenheit) const {
  if (Pro()) {
    if (sensor == st::kExternalTemperature)
      return {Shown(-50.0, fahrenheit), Shown(110.0, fahrenheit)};
    return {-9999.0, 9999.0};
  }
  const std::uint8_t type = CatalogueType(sensor);
  // A base type outside the catalogue would index past the ranges array.
  if (type >= sensors::kCatalogueSize) return {-kNoLevel, kNoLevel};
  const auto& range = cx_.ranges[type];
  const bool temperature =
      type == st::kExternalTemperature || type == st::kPt100Narrow || type == st::kPt100Wide;
  // Fahrenheit temperature ranges are converted without margin; all other cases, Celsius
  // temperatures included, widen the range by 1 below and 5 above, e.g. 0..100 becomes -1..105.
  if (temperature && fahrenheit) {
    return {analysis::CelsiusToFahrenheit(range.low), analysis::CelsiusToFahrenheit(range.high)};
  }
  return {range.low - 1.0, range.high + 5.0};
}

}  // namespace orv::ui
