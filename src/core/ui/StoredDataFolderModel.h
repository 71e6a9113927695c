#pragma once

#include <string>

#include "settings/Settings.h"

namespace orv::ui {

// The rules of the "Stored Data Folder" dialog: the folder of the data files and the folder of
// the text files, each chosen with its "Browse..." button, and whether each kind is saved. Each
// switch enables its folder's button, and one of the two always stays on. The folders change
// only by browsing, so each one ends with '/'.
class StoredDataFolderModel {
 public:
  static constexpr const char* kCaption = "Stored Data Folder";
  static constexpr const char* kSaveDataLabel = "Save Orvantis Plus files";
  static constexpr const char* kSaveTextLabel = "Save text files";
  static constexpr const char* kBrowse = "Browse...";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";

  // Opens on the settings' folders and switches; settings that have both switches off (a
  // damaged file) open with data files on.
  explicit StoredDataFolderModel(settings::CSettings& settings);

  [[nodiscard]] const std::string& dataFolder() const { return dataFolder_; }
  [[nodiscard]] const std::string& textFolder() const { return textFolder_; }
  [[nodiscard]] bool saveData() const { return saveData_; }
  [[nodiscard]] bool saveText() const { return saveText_; }
  [[nodiscard]] bool dataBrowseEnabled() const { return saveData_; }
  [[nodiscard]] bool textBrowseEnabled() const { return saveText_; }

  // A box clicked. Turning one off while the other is off turns it on again: read both back.
  void SetSaveData(bool on);
  void SetSaveText(bool on);

  // The folder a "Browse..." chose; empty (the browser cancelled) keeps the folder.
  void ChooseDataFolder(const std::string& chosen);
  void ChooseTextFolder(const std::string& chosen);

  // OK: the folders and switches go into the settings; the caller saves them.
  void Accept() const;

 private:
  settings::CSettings& settings_;
  std::string dataFolder_;
  std::string textFolder_;
  bool saveData_ = true;
  bool saveText_ = false;
};

}  // namespace orv::ui
