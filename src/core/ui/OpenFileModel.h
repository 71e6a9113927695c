#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "analysis/DateTime.h"
#include "platform/Prompt.h"

namespace orv::ui {

// What the "Open File" dialog hands to the Open command.
struct OpenFileChoice {
  int unit = 1;
  analysis::DateTime from;  // dates; their times do not matter
  analysis::DateTime to;
  bool fromBackup = false;

  friend bool operator==(const OpenFileChoice&, const OpenFileChoice&) = default;
};

// The rules of the "Open File" dialog: the units that have stored data (or backed-up data), the
// first one selected, and a range of days. A dialog with no unit to offer closes at once as
// cancelled; asking for backed-up data when there is none falls back to the normal units; a
// range that ends before it starts is refused.
class OpenFileModel {
 public:
  static constexpr const char* kCaption = "Open File";
  static constexpr const char* kUnitLabel = "Unit ID:";
  static constexpr const char* kFromLabel = "From:";
  static constexpr const char* kToLabel = "To:";
  static constexpr const char* kBackupLabel = "Open files from backup";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kNoFilesMessage = "There are no data files available";
  static constexpr const char* kNoBackupMessage = "There are no data files in the Backup folder.";
  static constexpr const char* kRangeMessage = "Error";

  // The units with a folder of day files, ascending; true asks for the backup folder.
  using UnitLister = std::function<std::vector<int>(bool fromBackup)>;

  // Both dates start at `today`.
  OpenFileModel(platform::Prompt& prompt, UnitLister lister, const analysis::DateTime& today);

  // Fills the list when the dialog opens. False, after telling the user, when there is no unit:
  // the dialog then closes as cancelled.
  [[nodiscard]] bool Start();

  [[nodiscard]] const std::vector<int>& units() const { return units_; }
  // -1 while the list is empty.
  [[nodiscard]] int selected() const { return selected_; }
  void Select(int index);
  [[nodiscard]] bool fromBackup() const { return fromBackup_; }
  [[nodiscard]] const analysis::DateTime& from() const { return from_; }
  [[nodiscard]] const analysis::DateTime& to() const { return to_; }
  void SetFrom(const analysis::DateTime& day) { from_ = day; }
  void SetTo(const analysis::DateTime& day) { to_ = day; }

  // The backup box clicked: the list is refilled from the chosen folder. Checking it with no
  // unit in the backup folder tells the user and leaves it unchecked (read fromBackup() back).
  void SetFromBackup(bool checked);

  // OK: the choice, or nothing (after the message) when From is a later day than To.
  [[nodiscard]] std::optional<OpenFileChoice> Accept();

 private:
  void Fill(std::vector<int> units);

  platform::Prompt& prompt_;
  UnitLister lister_;
  std::vector<int> units_;
  int selected_ = -1;
  bool fromBackup_ = false;
  analysis::DateTime from_;
  analysis::DateTime to_;
};

}  // namespace orv::ui
