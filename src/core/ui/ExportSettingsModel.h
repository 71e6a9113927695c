#pragma once

#include "settings/Settings.h"

namespace orv::ui {

// The rules of the "Export file settings" dialog: one switch, whether exports ignore the
// user's regional settings (and then separate fields with ",").
class ExportSettingsModel {
 public:
  static constexpr const char* kCaption = "Export file settings";
  static constexpr const char* kIgnoreLabel = "Ignore regional settings";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";

  // Opens on the stored flag; any non-zero value counts as set.
  explicit ExportSettingsModel(settings::CSettings& settings);

  [[nodiscard]] bool ignoreRegional() const { return ignoreRegional_; }
  void SetIgnoreRegional(bool on) { ignoreRegional_ = on; }

  // OK: the flag goes into the settings; the caller reads the separator again and saves them.
  void Accept() const;

 private:
  settings::CSettings& settings_;
  bool ignoreRegional_ = false;
};

}  // namespace orv::ui
