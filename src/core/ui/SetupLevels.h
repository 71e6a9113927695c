#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sensors/SensorCalibration.h"
#include "sensors/SensorConverter.h"
#include "sensors/SensorsDefinition.h"

namespace orv::ui {

// What the alarm-level conversion of the setup dialog knows about the logger: its firmware,
// the conversion with the logger's coding and calibration (user-defined and logger-defined
// lines included), the user-defined sensors and the calibration store's sensor ranges.
struct SetupLevelContext {
  double firmware = 6.0;
  sensors::SensorConverter converter;
  const sensors::CSensorsDefinition* userSensors = nullptr;  // may be null: none defined
  std::array<sensors::CSensorCalibration::TypeRange, sensors::kCatalogueSize> ranges{};
  // The logger reports the newer RH calibration bytes (7.2 up to below 10).
  bool rhCalibrationBytes = false;
};

// Levels typed in the dialog (in the display unit) to the raw codes a logger stores, and back
// to the value a raw code stands for. A sensor is a catalogue code, 199 (the logger's own
// definition) or 200 + slot (a user-defined sensor): loggers of firmware 10 and later hold the
// user sensor's own line; older ones hold the base sensor's code, which the slot's line maps.
class SetupLevelConverter {
 public:
  static constexpr std::uint8_t kTemperature = 1;
  static constexpr std::uint8_t kHumidity = 2;

  explicit SetupLevelConverter(SetupLevelContext context) : cx_(std::move(context)) {}

  [[nodiscard]] std::uint16_t ToRaw(std::uint8_t sensor, double shown, bool fahrenheit) const;
  [[nodiscard]] double FromRaw(std::uint8_t sensor, std::uint16_t raw, bool fahrenheit) const;
  // The level text a raw code is shown with: two decimals.
  [[nodiscard]] std::string Text(std::uint8_t sensor, std::uint16_t raw, bool fahrenheit) const;

  // Levels of these sensors are shown in the display unit (°C or °F).
  [[nodiscard]] static bool InDisplayUnit(std::uint8_t sensor);
  // A user-defined sensor's base type; any other sensor is its own.
  [[nodiscard]] std::uint8_t CatalogueType(std::uint8_t sensor) const;
  // Contact inputs: a list of states instead of two level boxes.
  [[nodiscard]] bool IsTwoState(std::uint8_t sensor) const;
  // Raw codes of the contact list's entries: "No alarm", open state, close state.
  [[nodiscard]] static std::pair<std::uint16_t, std::uint16_t> TwoStateRaw(int entry, bool older);
  // The entry a pair of contact levels stands for (0 when they mean no alarm).
  [[nodiscard]] static int TwoStateEntry(std::uint16_t low, std::uint16_t high, bool older);

  // "Cancel alarm levels": the low and high values written into the boxes.
  [[nodiscard]] std::pair<double, double> CancelTemperature(bool fahrenheit) const;
  [[nodiscard]] std::pair<double, double> CancelExternal(std::uint8_t sensor,
                                                         bool fahrenheit) const;

  [[nodiscard]] bool Pro() const { return cx_.firmware >= 10.0; }
  [[nodiscard]] const SetupLevelContext& context() const { return cx_; }
  void SetUserSensors(const sensors::CSensorsDefinition* userSensors);

 private:
  [[nodiscard]] const sensors::CSensorsDefinition::Slot* OlderUserSlot(std::uint8_t sensor) const;

  SetupLevelContext cx_;
};

}  // namespace orv::ui
