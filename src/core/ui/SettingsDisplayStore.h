#pragma once

#include <functional>
#include <memory>

#include "platform/Status.h"
#include "settings/Settings.h"
#include "storage/FileSystem.h"
#include "ui/DisplaySettingsStore.h"

namespace orv::ui {

// The Display Properties dialog's values in the settings file: the three decimal places and
// the date order. Set stores them and saves the file; a failed save leaves the values set for
// this run, keeps the previous file, and is handed to onSaveFailed.
class SettingsDisplayStore final : public DisplaySettingsStore {
 public:
  using SaveFailedHandler = std::function<void(const platform::Status&)>;

  // Works on settings owned elsewhere (the document).
  explicit SettingsDisplayStore(settings::CSettings& settings, SaveFailedHandler onSaveFailed = {},
                                storage::FileSystem& fs = storage::FileSystem::Posix());
  // Keeps the settings itself, for as long as nothing else owns them.
  explicit SettingsDisplayStore(std::unique_ptr<settings::CSettings> settings,
                                SaveFailedHandler onSaveFailed = {},
                                storage::FileSystem& fs = storage::FileSystem::Posix());

  [[nodiscard]] DisplaySettings Get() const override;
  void Set(const DisplaySettings& values) override;

  [[nodiscard]] settings::CSettings& settings() { return settings_; }
  // The outcome of the last Set's save.
  [[nodiscard]] const platform::Status& lastSave() const { return lastSave_; }

 private:
  std::unique_ptr<settings::CSettings> owned_;
  settings::CSettings& settings_;
  SaveFailedHandler onSaveFailed_;
  storage::FileSystem& fs_;
  platform::Status lastSave_;
};

}  // namespace orv::ui
