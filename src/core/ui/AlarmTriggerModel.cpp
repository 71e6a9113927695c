/*
 * Holds the dialog's enable flag and four sensor checks, indexed by the Sensor value, and converts
 * between them and the stored settings, where each value is written as 1 or 0.
 */
#include "ui/AlarmTriggerModel.h"

#include <algorithm>
#include <cstdint>

namespace orv::ui {

AlarmTriggerModel::AlarmTriggerModel(platform::Prompt& prompt,
                                     const settings::AlarmTriggerSettings& settings)
    : prompt_(prompt),
      enabled_(settings.enabled != 0),
      checked_{settings.internalTemperature != 0, settings.internalHumidity != 0,
               settings.externalSensor != 0, settings.cradleContact != 0} {}

const char* AlarmTriggerModel::Label(Sensor sensor) {
  switch (sensor) {
    case Sensor::kInternalTemperature:
      return kInternalTemperature;
    case Sensor::kInternalHumidity:
      return kInternalHumidity;
    case Sensor::kExternalSensor:
      return kExternalSensor;
    case Sensor::kCradleContact:
      return kCradleContact;
  }
  // Reached only for a value outside the four enumerators, which gets an empty label.
  return "";
}

int AlarmTriggerModel::checkedCount() const {
  return static_cast<int>(std::count(checked_.begin(), checked_.end(), true));
}

void AlarmTriggerModel::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_) checked_.fill(false);
}

void AlarmTriggerModel::SetChecked(Sensor sensor, bool checked) {
  if (enabled_) checked_[Index(sensor)] = checked;
}

std::optional<settings::AlarmTriggerSettings> AlarmTriggerModel::Accept() {
  // With the trigger off the count is not checked; a dialog opened with the trigger off and never
  // toggled returns the stored checks unchanged, since only SetEnabled(false) clears them.
  if (enabled_ && checkedCount() < kMinSensors) {
    (void)prompt_.ShowMessage(kTooFewSensors, platform::MessageType::kOk);
    return std::nullopt;
  }
  const auto flag = [](bool on) -> std::int32_t { return on ? 1 : 0; };
  settings::AlarmTriggerSettings out;
  out.enabled = flag(enabled_);
  out.internalTemperature = flag(checked(Sensor::kInternalTemperature));
  out.internalHumidity = flag(checked(Sensor::kInternalHumidity));
  out.externalSensor = flag(checked(Sensor::kExternalSensor));
  out.cradleContact = flag(checked(Sensor::kCradleContact));
  return out;
}

}  // namespace orv::ui
