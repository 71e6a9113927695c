/*
 * Edits copies of the settings' folders and save switches, keeping at least one switch on; nothing
 * reaches the settings until Accept.
 */
#include "ui/StoredDataFolderModel.h"

namespace orv::ui {
namespace {

std::string AsFolder(const std::string& chosen) {
  // Needs a non-empty text, which both callers ensure; appends '/' only when it is missing.
  return chosen.back() == '/' ? chosen : chosen + "/";
}

}  // namespace

StoredDataFolderModel::StoredDataFolderModel(settings::CSettings& settings)
    : settings_(settings),
      dataFolder_(settings.dataFolder),
      textFolder_(settings.textFileFolder),
      saveData_(settings.saveDataFiles != 0),
      saveText_(settings.saveTextFiles != 0) {
  if (!saveData_ && !saveText_) saveData_ = true;
}

// Turning data off while text is off leaves data on; SetSaveText mirrors this.
void StoredDataFolderModel::SetSaveData(bool on) { saveData_ = on || !saveText_; }

void StoredDataFolderModel::SetSaveText(bool on) { saveText_ = on || !saveData_; }

void StoredDataFolderModel::ChooseDataFolder(const std::string& chosen) {
  if (!chosen.empty()) dataFolder_ = AsFolder(chosen);
}

void StoredDataFolderModel::ChooseTextFolder(const std::string& chosen) {
  if (!chosen.empty()) textFolder_ = AsFolder(chosen);
}

void StoredDataFolderModel::Accept() const {
  settings_.dataFolder = dataFolder_;
  settings_.textFileFolder = textFolder_;
  settings_.saveDataFiles = saveData_ ? 1 : 0;
  settings_.saveTextFiles = saveText_ ? 1 : 0;
}

}  // namespace orv::ui
