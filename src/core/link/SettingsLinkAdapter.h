#pragma once

#include <functional>

#include "link/LinkSettings.h"
#include "platform/Status.h"
#include "settings/Settings.h"
#include "storage/FileSystem.h"

namespace orv::link {

// The link's last-port fields in the program's settings object; Save writes the
// settings file. A scan saves on every port it tries, so a failing save is handed
// to onSaveFailed once, and again only after a save has worked in between.
class SettingsLinkAdapter final : public LinkSettings {
 public:
  using SaveFailedHandler = std::function<void(const platform::Status&)>;

  explicit SettingsLinkAdapter(settings::CSettings& settings, SaveFailedHandler onSaveFailed = {},
                               storage::FileSystem& fs = storage::FileSystem::Posix())
      : settings_(settings), onSaveFailed_(std::move(onSaveFailed)), fs_(fs) {}

  [[nodiscard]] bool LastPortFlag() const override { return settings_.lastPortValid != 0; }
  void SetLastPortFlag(bool set) override { settings_.lastPortValid = set ? 1 : 0; }
  [[nodiscard]] int PortNumber() const override { return settings_.lastPortNumber; }
  // The field holds 0..255; numbers outside become 0 (none).
  void SetPortNumber(int number) override;
  void Save() override;
  [[nodiscard]] bool DigitalInput(int cradleId) const override;
  void SetDigitalInput(int cradleId, bool present) override;
  [[nodiscard]] bool CradleActive(int cradleId) const override;

  [[nodiscard]] const platform::Status& lastSave() const { return lastSave_; }

 private:
  settings::CSettings& settings_;
  SaveFailedHandler onSaveFailed_;
  storage::FileSystem& fs_;
  platform::Status lastSave_;
  bool failureReported_ = false;
};

}  // namespace orv::link
