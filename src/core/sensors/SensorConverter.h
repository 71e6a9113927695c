#pragma once

#include <array>
#include <cstdint>

#include "sensors/ConversionInputs.h"
#include "sensors/DeviceCoding.h"
#include "sensors/SensorCatalogue.h"

namespace orv::sensors {

// Turns raw readings into physical values and alarm levels back into raw codes, for the device
// the link is talking to. It holds copies of everything a conversion reads (coding facts,
// calibration of the current logger, user-defined lines, catalogue coefficients), so one
// conversion is a switch and a few multiplications, and tests can set each input directly.
class SensorConverter {
 public:
  // Catalogue of firmware 6, no calibration, no user-defined or logger-defined sensor.
  SensorConverter();

  void SetCoding(const DeviceCoding& coding);
  [[nodiscard]] const DeviceCoding& coding() const { return coding_; }
  // Only the linear coefficients are kept; the texts stay with the settings.
  void SetCatalogue(const SensorCatalogue& catalogue);
  void SetCalibration(const CalibrationCoefficients& calibration) { calibration_ = calibration; }
  [[nodiscard]] const CalibrationCoefficients& calibration() const { return calibration_; }
  void SetUserSensors(const UserSensorLines& lines) { userLines_ = lines; }
  void SetLoggerDefined(const LoggerDefinedLine& line) { loggerLine_ = line; }

  // contactMode: -1 for samples and readings; 0 or 1 for the two contact alarm levels.
  [[nodiscard]] float ConvertRaw(std::uint8_t type, std::int16_t raw, int contactMode = -1) const;
  // The raw code a logger stores for this value (alarm levels); 0 when no code exists.
  [[nodiscard]] std::uint16_t EncodeValue(std::uint8_t type, double value) const;
  // Of guess-1, guess and guess+1, the code whose conversion lies nearest to value.
  [[nodiscard]] int NearestRaw(std::uint8_t type, double value, int guess) const;
  // Types 1 and 4. With table-based coding, value becomes what the chosen code stands for.
  [[nodiscard]] std::uint16_t EncodeTemperature(double& value, std::uint8_t type) const;

 private:
  [[nodiscard]] float ConvertEightBit(std::uint8_t type, int raw, int contactMode) const;
  [[nodiscard]] float ConvertTenBit(std::uint8_t type, int raw, int contactMode) const;
  [[nodiscard]] float ConvertPlatinum(std::uint8_t type, int raw) const;
  [[nodiscard]] std::uint16_t EncodeByCatalogue(std::uint8_t type, double value) const;
  [[nodiscard]] std::uint16_t EncodeLine(double value, double offset, double gain) const;

  DeviceCoding coding_;
  bool eightBit_ = false;
  bool linearThermistor_ = false;
  CalibrationCoefficients calibration_;
  std::array<double, kCatalogueSize> catalogueOffset_{};
  std::array<double, kCatalogueSize> catalogueGain_{};
  UserSensorLines userLines_{};
  LoggerDefinedLine loggerLine_;
  const float* internalTable_;
  const float* externalTable_;
};

// Contact value of a raw code: mode -1 reads a sample (1 closed, 0 open); modes 0 and 1 decode
// the two alarm levels, where -1 means "no alarm".
[[nodiscard]] float ContactValue(int raw, int contactMode);

}  // namespace orv::sensors
