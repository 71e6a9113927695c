#pragma once

#include <array>

#include "sensors/SensorTypes.h"

namespace orv::sensors {

// A logger's two-point corrections, per type code 0 to 14, as eight-bit coding applies them.
struct CalibrationCoefficients {
  std::array<float, kCatalogueSize> gains;
  std::array<float, kCatalogueSize> offsets;

  CalibrationCoefficients() {
    gains.fill(1.0F);
    offsets.fill(0.0F);
  }
  friend bool operator==(const CalibrationCoefficients&, const CalibrationCoefficients&) = default;
};

// The straight line of one user-defined sensor slot: value = gain * raw + offset.
struct UserSensorLine {
  bool defined = false;
  double offset = 0.0;
  double gain = 0.0;
};

using UserSensorLines = std::array<UserSensorLine, kUserSlotCount>;

// The definition a logger carries for its own external sensor: value = gain * raw + offset.
struct LoggerDefinedLine {
  double offset = 0.0;
  double gain = 0.0;
};

}  // namespace orv::sensors
