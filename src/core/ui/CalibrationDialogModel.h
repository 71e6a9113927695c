#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Prompt.h"
#include "platform/Status.h"
#include "sensors/SensorCalibration.h"
#include "storage/FileSystem.h"

namespace orv::ui {

// What the link knows of the logger being calibrated.
struct CalibrationLoggerFacts {
  double firmwareVersion = 6.0;
  bool firstGenerationStatus = false;
  bool fahrenheit = false;  // the settings' display unit
  std::uint32_t serialNumber = 0;
  // The correction bytes the logger reported (gain byte 128 is a gain of 1).
  int humidityGainByte = 128;
  int humidityOffsetByte = 0;
  int internalGainByte = 128;
  int internalOffsetByte = 0;
  int externalGainByte = 128;
  int externalOffsetByte = 0;
  // The logger's entry of the factory humidity calibration list, when it has one.
  std::optional<std::array<std::int32_t, 2>> factoryHumidity;
};

// Logger commands a button asks for. They go out in the calibration sequence: get status,
// wake up (which starts the queue), stop, this command, then the run command when
// runCommand, and a further start of the queue (not in list mode) when restartQueue.
struct CalibrationSend {
  enum class Kind {
    kCalibrationBytes,  // commandType 33 to 36 with the gain byte and the offset byte
    kRhFourPoint,       // the four-point humidity calibration with four humidity codes
    kRhDefaults,        // commandType 10, no values
    kRhValues,          // commandType 17 with the two factory humidity values
  };
  Kind kind = Kind::kCalibrationBytes;
  int commandType = 0;
  std::vector<std::int32_t> values;
  bool runCommand = true;
  bool restartQueue = false;
};

// Rules of the "Calibration" dialog: the sensor list, how the four value fields are filled
// and snapped, and what "Calibrate", "Default" and "Factory Default" do to the store and ask
// of the logger. The dialog works on the logger's record of the store.
class CalibrationDialogModel {
 public:
  static constexpr const char* kCaption = "Calibration";
  static constexpr const char* kValuesGroup = "Calibration values:";
  static constexpr const char* kReferenceHead = "Reference value";
  static constexpr const char* kLoggerHead = "Tessadyn value";
  static constexpr const char* kFirstRow = "First value:";
  static constexpr const char* kSecondRow = "Second value:";
  static constexpr const char* kChooseSensor = "Choose sensor:";
  static constexpr const char* kDefault = "Default";
  static constexpr const char* kCalibrate = "Calibrate";
  static constexpr const char* kFactoryDefault = "Factory Default";
  static constexpr const char* kClose = "Close";
  static constexpr const char* kConfirm = "Are you sure you want to recalibrate the sensor?";
  static constexpr const char* kUpdated = "Calibration data was updated";
  static constexpr const char* kNotSaved = "The calibration data could not be saved: ";

  // The four value fields.
  enum Field { kReference1 = 0, kLogger1 = 1, kReference2 = 2, kLogger2 = 3 };

  struct SensorChoice {
    std::string text;
    std::uint8_t type;
  };

  struct Outcome {
    std::optional<CalibrationSend> send;
    // The store's record changed: the link must take the current record again.
    bool storeChanged = false;
    platform::Status saveStatus;
  };

  // Selects the first sensor (humidity).
  CalibrationDialogModel(CalibrationLoggerFacts facts, sensors::CSensorCalibration& store,
                         platform::Prompt& prompt,
                         storage::FileSystem& fs = storage::FileSystem::Posix());

  [[nodiscard]] const std::vector<SensorChoice>& sensors() const { return sensors_; }
  [[nodiscard]] int selected() const { return selected_; }
  [[nodiscard]] std::uint8_t selectedType() const { return sensors_[selected_].type; }
  // Chooses a sensor and fills the four fields for it.
  void Select(int index);

  [[nodiscard]] const std::array<std::string, 4>& fields() const { return fields_; }
  void SetField(Field field, std::string text) { fields_[field] = std::move(text); }
  // Entering or leaving a field: humidity values snap to the logger's resolution.
  void OnFieldFocus(Field field);
  // The humidity codes of the four fields, as last snapped.
  [[nodiscard]] const std::array<int, 4>& humidityCodes() const { return codes_; }

  Outcome Calibrate();
  Outcome Default();
  Outcome FactoryDefault();

 private:
  void Fill();
  [[nodiscard]] double FieldValue(Field field) const;
  [[nodiscard]] Outcome SaveStore();
  [[nodiscard]] sensors::CSensorCalibration::Record& Record();

  CalibrationLoggerFacts facts_;
  sensors::CSensorCalibration& store_;
  platform::Prompt& prompt_;
  storage::FileSystem& fs_;
  std::vector<SensorChoice> sensors_;
  int selected_ = 0;
  std::array<std::string, 4> fields_;
  std::array<int, 4> codes_{};
};

// The leading number of a typed text, as the dialogs read their fields; 0 when none.
[[nodiscard]] double ParseFieldNumber(const std::string& text);

}  // namespace orv::ui
