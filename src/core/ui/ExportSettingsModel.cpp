/*
 * Holds the export "ignore regional settings" flag while the dialog is open and writes it back as
 * 0 or 1 on OK.
 */
#include "ui/ExportSettingsModel.h"

namespace orv::ui {

ExportSettingsModel::ExportSettingsModel(settings::CSettings& settings)
    : settings_(settings), ignoreRegional_(settings.ignoreRegionalSettings != 0) {}

void ExportSettingsModel::Accept() const {
  settings_.ignoreRegionalSettings = ignoreRegional_ ? 1 : 0;
}

}  // namespace orv::ui
