/*
 * Connects the display-properties interface to a settings object, either borrowed or owned. Get
 * copies the three decimal counts and the date order out; Set writes them back narrowed to int16,
 * saves through the file system, keeps the status, and calls the failure handler only when the
 * save fails.
 */
#include "ui/SettingsDisplayStore.h"

#include <utility>

namespace orv::ui {

SettingsDisplayStore::SettingsDisplayStore(settings::CSettings& settings,
                                           SaveFailedHandler onSaveFailed, storage::FileSystem& fs)
    : settings_(settings), onSaveFailed_(std::move(onSaveFailed)), fs_(fs) {}

SettingsDisplayStore::SettingsDisplayStore(std::unique_ptr<settings::CSettings> settings,
                                           SaveFailedHandler onSaveFailed, storage::FileSystem& fs)
    : owned_(std::move(settings)),
      settings_(*owned_),
      onSaveFailed_(std::move(onSaveFailed)),
      fs_(fs) {}

DisplaySettings SettingsDisplayStore::Get() const {
  DisplaySettings values;
  values.temperatureDecimals = settings_.temperatureDecimals;
  values.humidityDecimals = settings_.humidityDecimals;
  values.externalDecimals = settings_.externalDecimals;
  values.dateOrder = settings_.dateFormat;
  return values;
}

void SettingsDisplayStore::Set(const DisplaySettings& values) {
  // The dialog's model keeps the decimals within 0..4 and the order within 0..3.
  settings_.temperatureDecimals = static_cast<std::int16_t>(values.temperatureDecimals);
  settings_.humidityDecimals = static_cast<std::int16_t>(values.humidityDecimals);
  settings_.externalDecimals = static_cast<std::int16_t>(values.externalDecimals);
  settings_.dateFormat = static_cast<std::int16_t>(values.dateOrder);
  // The values stay in settings_ even when the save fails.
  lastSave_ = settings_.Save(fs_);
  // An empty handler is skipped.
  if (!lastSave_.ok() && onSaveFailed_) onSaveFailed_(lastSave_);
}

}  // namespace orv::ui
