#include "link/SettingsLinkAdapter.h"

namespace orv::link {

void SettingsLinkAdapter::SetPortNumber(int number) {
  settings_.lastPortNumber = static_cast<std::uint8_t>(number >= 0 && number <= 255 ? number : 0);
}

void SettingsLinkAdapter::Save() {
  lastSave_ = settings_.Save(fs_);
  if (lastSave_.ok()) {
    failureReported_ = false;
    return;
  }
  if (failureReported_) return;
  failureReported_ = true;
  if (onSaveFailed_) onSaveFailed_(lastSave_);
}

}  // namespace orv::link
