#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/DateTime.h"
#include "link/CradleStatus.h"
#include "link/LoggerStatus.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorCatalogue.h"
#include "sensors/SensorConverter.h"
#include "sensors/SensorsDefinition.h"

namespace orv::link {

// The program's calibration store and user-defined sensors, when the link has them (a
// headless tool may run without either: no calibration, no user sensors).
struct SensorSources {
  sensors::CSensorCalibration* calibration = nullptr;
  const sensors::CSensorsDefinition* userSensors = nullptr;
};

// The decoded logger and cradle status records and everything that turns their raw fields
// into values: the catalogue of the logger's firmware, the conversion with the device's
// coding, the calibration record of the logger's serial number and the user sensors.
class DeviceStatus {
 public:
  DeviceStatus();

  void SetSources(const SensorSources& sources);
  [[nodiscard]] const SensorSources& sources() const { return sources_; }

  // A logger status of any layout. Returns true when the serial number changed.
  bool TakeLoggerStatus(std::uint8_t type, std::span<const std::uint8_t> body, bool receiverMode);
  // A cradle or receiver unit status. Returns true when it changed the logger's serial
  // number (online frames name the logger they carry).
  bool TakeCradleStatus(std::uint8_t type, int kind, std::span<const std::uint8_t> body,
                        const analysis::DateTime& now, bool receiverMode);
  // Real-time raw readings in the order external, temperature, humidity.
  void TakeRealTime(const int raw[3]);

  void ResetLoggerStatus();
  void ResetCradleStatus() { cradle_ = {}; }
  // Puts back a cradle status noted earlier (auto setup's "Edit" keeps the unit it edits).
  void RestoreCradleStatus(const CradleStatusInfo& cradle) { cradle_ = cradle; }
  // Cradles that do not report their contact input take it from the settings.
  void SetDigitalInputPresent(bool present) { cradle_.digitalInputPresent = present; }

  // The catalogue type (6-14) whose definition equals this one with empty labels, else 199.
  // fromLoggerStatus: the definition came in a logger status, whose battery byte overlays the
  // lowest byte of coefficient 1.
  [[nodiscard]] std::uint8_t IdentifyExternalType(const SensorDefinitionBlock& definition,
                                                  bool fromLoggerStatus = false) const;
  // The selectable sensor ids of the setup dialog, first entry first, the rest by name.
  [[nodiscard]] std::vector<std::uint8_t> BuildSensorList() const;
  // The name a sensor id is shown by in the list.
  [[nodiscard]] std::string SensorName(std::uint8_t id) const;

  [[nodiscard]] const LoggerStatusRecord& logger() const { return logger_; }
  [[nodiscard]] LoggerStatusRecord& logger() { return logger_; }
  [[nodiscard]] const CradleStatusInfo& cradle() const { return cradle_; }
  [[nodiscard]] const sensors::SensorCatalogue& catalogue() const { return catalogue_; }
  [[nodiscard]] const sensors::SensorConverter& converter() const { return converter_; }
  // The conversion of the readings of the last cradle frame, by that cradle's own coding.
  [[nodiscard]] const sensors::SensorConverter& cradleConverter() const { return cradleConverter_; }
  // The sensor's range in the calibration store (its default without a store).
  [[nodiscard]] sensors::CSensorCalibration::TypeRange Range(std::uint8_t type) const;
  [[nodiscard]] bool loggerPresent() const { return loggerPresent_; }
  [[nodiscard]] bool cradlePresent() const { return cradlePresent_; }

 private:
  void UseFirmware(double version);
  void LookUpCalibration();
  void UpdateCoding(bool receiverMode);
  [[nodiscard]] std::uint16_t DefaultLowRaw(std::uint8_t type) const;
  [[nodiscard]] Limits ConvertLimits(const RawLimits& raw, std::uint8_t externalType,
                                     const sensors::SensorConverter& converter,
                                     bool humidityFitted) const;
  [[nodiscard]] bool UserMappingApplies(std::uint8_t externalType) const;

  SensorSources sources_;
  LoggerStatusRecord logger_;
  CradleStatusInfo cradle_;
  bool loggerPresent_ = false;
  bool cradlePresent_ = false;
  double catalogueVersion_ = -1.0;
  sensors::SensorCatalogue catalogue_;
  sensors::SensorConverter converter_;
  sensors::SensorConverter cradleConverter_;
};

}  // namespace orv::link
