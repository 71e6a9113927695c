#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Prompt.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"

namespace orv::ui {

// Rules of the "Define New Sensor" dialog: which bases are offered, what a slot shows, how
// the fields change with the base, and the checks made whenever the shown slot is stored
// (on "Add", on choosing another slot, on OK).
class DefineSensorDialogModel {
 public:
  static constexpr const char* kCaption = "Define New Sensor";
  static constexpr const char* kBasedOn = "Based on:";
  static constexpr const char* kAdd = "Add";
  static constexpr const char* kRemove = "Remove";
  static constexpr const char* kSensorName = "Sensor Name:";
  static constexpr const char* kSensorUnit = "Sensor Unit:";
  static constexpr const char* kCalibrationValues = "Calibration values:";
  static constexpr const char* kValue1 = "Value #1:";
  static constexpr const char* kValue2 = "Value #2:";
  static constexpr const char* kBaseSensor = "Base Sensor";
  static constexpr const char* kNewSensor = "New Sensor";
  static constexpr const char* kSensorIcon = "Sensor icon:";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kVoltOrder =
      "The first volt value must be smaller than the second value.";
  static constexpr const char* kValueOrder =
      "The first value must be smaller than the second value.";
  static constexpr const char* kOpen = "Open";
  static constexpr const char* kClose = "Close";
  static constexpr std::size_t kValueLimit = 10;

  enum Field { kBase1 = 0, kBase2 = 1, kNew1 = 2, kNew2 = 3 };

  struct BaseChoice {
    std::string text;  // the catalogue's display name
    std::uint8_t type;
  };

  // linkSensorTypes: the types of the link's current sensor list; those of type 5, 6 or 7 are
  // the bases offered. The first defined slot is shown.
  DefineSensorDialogModel(sensors::CSensorsDefinition& definitions,
                          const std::vector<std::uint8_t>& linkSensorTypes,
                          const sensors::SensorCatalogue& catalogue,
                          const sensors::CSensorCalibration& calibration,
                          bool firstGenerationStatus, platform::Prompt& prompt);

  [[nodiscard]] const std::vector<BaseChoice>& bases() const { return bases_; }
  // The eight symbol names of "Sensor icon:".
  [[nodiscard]] static std::vector<std::string> SymbolNames();
  // Names of the defined slots, in slot order, and the slot behind each row.
  [[nodiscard]] std::vector<std::string> SlotNames() const;
  [[nodiscard]] const std::vector<std::uint8_t>& slots() const { return slots_; }
  // The list row shown, -1 when no slot is defined (the fields are then disabled).
  [[nodiscard]] int shownRow() const { return shownRow_; }
  [[nodiscard]] bool FieldsEnabled() const { return shownRow_ >= 0; }

  // The fields of the shown slot.
  std::string name;
  std::string unit;
  int baseIndex = -1;  // row of bases(), -1 when not offered; change it with ChangeBase
  std::uint8_t symbol = 0;
  std::array<std::string, 4> values;

  [[nodiscard]] bool IsContactBase() const;
  [[nodiscard]] bool UnitVisible() const { return !IsContactBase(); }
  [[nodiscard]] bool SymbolVisible() const { return !IsContactBase() && !firstGeneration_; }
  [[nodiscard]] bool BaseValuesEditable() const { return !IsContactBase(); }
  // Character limits of the fields in effect now.
  [[nodiscard]] std::size_t ValueLimit(Field field) const;
  [[nodiscard]] static std::size_t NameLimit() { return sensors::CSensorsDefinition::kNameLimit; }
  [[nodiscard]] static std::size_t UnitLimit() { return sensors::CSensorsDefinition::kUnitLimit; }

  // Choosing a base: analog bases fill both "Value #1" fields with the base's range low end
  // and both "Value #2" fields with its high end; the contact base shows the state names.
  void ChangeBase(int index);
  // Choosing another slot: the shown one is stored first and stays shown when it is refused.
  bool SelectRow(int row);
  // "Add": stores the shown slot, then takes the first free slot; false when nothing changed.
  bool Add();
  // "Remove": clears the shown slot; the first remaining one is shown.
  void Remove();
  // "OK": stores the shown slot; false keeps the dialog open.
  bool Accept();

 private:
  void Show(int row);
  bool StoreShown();
  [[nodiscard]] std::uint8_t BaseType() const;

  sensors::CSensorsDefinition& definitions_;
  const sensors::CSensorCalibration& calibration_;
  bool firstGeneration_;
  platform::Prompt& prompt_;
  std::vector<BaseChoice> bases_;
  std::vector<std::uint8_t> slots_;
  int shownRow_ = -1;
  // The shown slot's base; kept even when the link's list does not offer it right now.
  std::uint8_t baseType_ = 0;
};

}  // namespace orv::ui
