#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/Prompt.h"
#include "settings/SettingsRecords.h"

namespace orv::ui {

// The rules of the "Alarm trigger settings dialog". "Enable alarm trigger " enables the four
// sensor boxes; unchecking it clears and disables them. With the trigger on, OK needs at
// least two boxes checked, else a message is shown and the dialog stays open.
class AlarmTriggerModel {
 public:
  // The sensor boxes, in the dialog's order.
  enum class Sensor : int {
    kInternalTemperature = 0,
    kInternalHumidity = 1,
    kExternalSensor = 2,
    kCradleContact = 3
  };
  static constexpr std::size_t kSensorCount = 4;
  static constexpr std::array<Sensor, kSensorCount> kSensors = {
      Sensor::kInternalTemperature, Sensor::kInternalHumidity, Sensor::kExternalSensor,
      Sensor::kCradleContact};
  // The trigger waits for sensors to be out of range together, so one sensor is not enough.
  static constexpr int kMinSensors = 2;

  static constexpr const char* kCaption = "Alarm trigger settings dialog";
  // The blank at the end belongs to the label.
  static constexpr const char* kEnable = "Enable alarm trigger ";
  static constexpr const char* kInternalTemperature = "Internal temperature sensor";
  static constexpr const char* kInternalHumidity = "Internal humidity sensor";
  static constexpr const char* kExternalSensor = "External sensor";
  static constexpr const char* kCradleContact = "Cradle contact";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kTooFewSensors =
      "Please select at least two sensors to enable the alarm triggering feature";

  // Opens on the stored values; any non-zero value counts as checked. With the trigger off
  // the boxes keep their stored checks but are disabled.
  AlarmTriggerModel(platform::Prompt& prompt, const settings::AlarmTriggerSettings& settings);

  [[nodiscard]] static const char* Label(Sensor sensor);

  [[nodiscard]] bool enabled() const { return enabled_; }
  [[nodiscard]] bool checked(Sensor sensor) const { return checked_[Index(sensor)]; }
  // The four boxes can be changed only while the trigger is enabled.
  [[nodiscard]] bool sensorsEnabled() const { return enabled_; }
  [[nodiscard]] int checkedCount() const;

  // "Enable alarm trigger " clicked. Turning it off clears every sensor box.
  void SetEnabled(bool enabled);
  // A sensor box clicked; ignored while the boxes are disabled.
  void SetChecked(Sensor sensor, bool checked);

  // OK: the five values for the owner to store and save, after which the dialog closes.
  // The trigger on with fewer than two sensors shows the message and gives nothing.
  [[nodiscard]] std::optional<settings::AlarmTriggerSettings> Accept();

 private:
  [[nodiscard]] static std::size_t Index(Sensor sensor) { return static_cast<std::size_t>(sensor); }

  platform::Prompt& prompt_;
  bool enabled_ = false;
  std::array<bool, kSensorCount> checked_{};
};

}  // namespace orv::ui
