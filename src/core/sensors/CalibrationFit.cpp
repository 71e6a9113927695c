/*
 * Turns two calibration rows (a reference value and the logger's reading) into either new gain and
 * offset bytes for the logger or a gain factor and offset for the program's store. RouteFor
 * chooses which of the two a sensor gets. CalibrationBytesCommand and CalibrationShift supply the
 * command type and the shift that FitCalibrationBytes needs. SnapHumidity rounds a humidity value
 * to a code the logger can hold. Both fits return nothing rather than a line with a zero divisor
 * or a non-finite coefficient.
 */
#include "sensors/CalibrationFit.h"

#include <cmath>

#include "sensors/DerivedValues.h"
#include "sensors/SensorTypes.h"

namespace orv::sensors {
namespace st = sensor_type;

// Firmware 9 with 47.3 gives steps 2 and code round(94.6) = 95, so the value becomes 47.5.
// Firmware 10 with 47.33 gives code 473, so the value becomes 47.3.
HumiditySnap SnapHumidity(double value, double firmwareVersion) {
  // Resolution of the logger's humidity code: 0.1 % from firmware 10, 0.5 % before.
  const double steps = firmwareVersion >= 10.0 ? 10.0 : 2.0;
  if (value >= 100.0) return {100.0, static_cast<int>(100.0 * steps)};
  // Zero, negative and NaN values all fail the test and become code 0; values of 100 or more were
  // clamped just above.
  if (!(value > 0.0)) return {0.0, 0};
  const double code = std::round(value * steps);
  return {code / steps, static_cast<int>(code)};
}

bool HumidityUsesCalibrationBytes(double firmwareVersion) {
  // For example, 7.1 gives false, 9.5 gives true, 12.9 gives false and 13.0 gives true.
  return firmwareVersion >= 7.2 && !(firmwareVersion >= 10.0 && firmwareVersion < 13.0);
}

CalibrationRoute RouteFor(std::uint8_t type, double firmwareVersion, bool firstGenerationStatus) {
  if (type == st::kHumidity) {
    return HumidityUsesCalibrationBytes(firmwareVersion) ? CalibrationRoute::kLoggerBytes
                                                         : CalibrationRoute::kRhFourPoint;
  }
  // Temperature sensors keep bytes in the logger unless the logger answered with the
  // first-generation status record; every other type falls through to the store.
  if ((type == st::kInternalTemperature || type == st::kExternalTemperature) &&
      !firstGenerationStatus) {
    return CalibrationRoute::kLoggerBytes;
  }
  return CalibrationRoute::kStore;
}

int CalibrationBytesCommand(std::uint8_t type, double firmwareVersion) {
  switch (type) {
    case st::kHumidity:
      return firmwareVersion >= 10.0 ? calibration_command::kRhPairNew
                                     : calibration_command::kRhPair;
    case st::kInternalTemperature:
      return calibration_command::kInternalTemperature;
    case st::kExternalTemperature:
      return calibration_command::kExternalTemperature;
    default:
      return 0;
  }
}

double CalibrationShift(std::uint8_t type) {
  if (type == st::kInternalTemperature) return 40.0;
  if (type == st::kExternalTemperature) return 50.0;
  return 0.0;
}

std::optional<CalibrationBytes> FitCalibrationBytes(double r1, double m1, double r2, double m2,
                                                    int presentGain, int presentOffset,
                                                    double shift) {
  // A present gain byte of 0 would divide by zero when the present correction is taken off.
  if (m1 == m2 || presentGain == 0) return std::nullopt;
  // Work in tenths with the logger's present correction taken off its readings, so the new
  // bytes replace the old ones instead of stacking on them.
  const double g = presentGain / 128.0;
  const double rr1 = 10.0 * (r1 + shift);
  const double rr2 = 10.0 * (r2 + shift);
  const double mm1 = 10.0 * (m1 + shift) / g - presentOffset;
  const double mm2 = 10.0 * (m2 + shift) / g - presentOffset;
  if (mm1 == mm2) return std::nullopt;
  // With present gain 128, offset 0 and shift 40, rows (r 0, m 1) and (r 20, m 21) give rr 400 and
  // 600 and mm 410 and 610. So k = 1 and b = -10, which means gain byte 128 and offset -10.
  const double k = (rr2 - rr1) / (mm2 - mm1);
  const double b = rr2 - k * mm2;
  if (!std::isfinite(k) || !std::isfinite(b)) return std::nullopt;
  CalibrationBytes out;
  // The gain is scaled back to the byte's 128-per-unit scale before rounding.
  out.gain = static_cast<int>(std::round(k * 128.0));
  out.offset = static_cast<int>(std::round(b));
  return out;
}

double PlatinumResistance(double celsius) {
  return 100.0 + 0.39083 * celsius - 0.00005775 * celsius * celsius;
}

// The line runs through the points (m1, r1) and (m2, r2). Rows (r 0, m 1) and (r 20, m 21) give d
// = -20, gainFactor 1 and offsetAdd -1.
std::optional<StoreFit> FitStoreCalibration(std::uint8_t type, double r1, double m1, double r2,
                                            double m2, bool fahrenheit) {
  if (m1 == m2) return std::nullopt;
  // Every temperature row is shown in the display unit; the fit works in °C.
  if (fahrenheit && IsTemperatureType(type)) {
    r1 = FromFahrenheit(r1);
    m1 = FromFahrenheit(m1);
    r2 = FromFahrenheit(r2);
    m2 = FromFahrenheit(m2);
  }
  // Platinum thermometers are fitted on resistance, so a straight line in ohms can follow the
  // curve's quadratic term.
  if (type == st::kPt100Narrow || type == st::kPt100Wide) {
    r1 = PlatinumResistance(r1);
    m1 = PlatinumResistance(m1);
    r2 = PlatinumResistance(r2);
    m2 = PlatinumResistance(m2);
  }
  const double d = m1 - m2;
  // The difference is checked again because the converted readings can come out equal.
  if (d == 0.0) return std::nullopt;
  StoreFit fit;
  fit.gainFactor = (r1 - r2) / d;
  fit.offsetAdd = (m1 * r2 - m2 * r1) / d;
  if (!std::isfinite(fit.gainFactor) || !std::isfinite(fit.offsetAdd)) return std::nullopt;
  return fit;
}

}  // namespace orv::sensors
