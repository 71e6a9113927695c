/*
 * Maps the link's settings calls onto the shared settings object. The port number is clamped to
 * one byte, and per-cradle flags are range-checked by cradle id. Save writes the settings file and
 * passes only the first of a run of failures to the handler.
 */
#include "link/SettingsLinkAdapter.h"

namespace orv::link {

void SettingsLinkAdapter::SetPortNumber(int number) {
  // Example: -1 or 256 is stored as 0.
  settings_.lastPortNumber = static_cast<std::uint8_t>(number >= 0 && number <= 255 ? number : 0);
}

void SettingsLinkAdapter::Save() {
  lastSave_ = settings_.Save(fs_);
  if (lastSave_.ok()) {
    failureReported_ = false;
    return;
  }
  // Example: fail, fail, succeed, fail calls the handler on the first and the fourth save.
  if (failureReported_) return;
  failureReported_ = true;
  if (onSaveFailed_) onSaveFailed_(lastSave_);
}

}  // namespace orv::link

namespace orv::link {

bool SettingsLinkAdapter::DigitalInput(int cradleId) const {
  // Ids 1 to kUnitCount-1 are accepted here, and any other id reads as false. CradleActive below
  // also accepts id 0.
  if (cradleId < 1 || cradleId >= settings::CSettings::kUnitCount) return false;
  return settings_.units[static_cast<std::size_t>(cradleId)].digitalInput != 0;
}

void SettingsLinkAdapter::SetDigitalInput(int cradleId, bool present) {
  // Out-of-range ids are ignored without any report.
  if (cradleId < 1 || cradleId >= settings::CSettings::kUnitCount) return;
  settings_.units[static_cast<std::size_t>(cradleId)].digitalInput = present ? 1 : 0;
}

bool SettingsLinkAdapter::CradleActive(int cradleId) const {
  if (cradleId < 0 || cradleId >= settings::CSettings::kUnitCount) return false;
  return settings_.activeCradles[static_cast<std::size_t>(cradleId)] != 0;
}

}  // namespace orv::link
