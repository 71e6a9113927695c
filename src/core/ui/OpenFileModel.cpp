/*
 * Drives the open-file dialog: it lists units from the lister (normal or backup), keeps the
 * selection and the date range, and turns acceptance into a choice. Start must run first to fill
 * the list; it reports and returns false when there is no unit.
 */
#include "ui/OpenFileModel.h"

#include <utility>

namespace orv::ui {
namespace {

// Days compare by their dates alone.
std::optional<analysis::DateTime> DateOf(const analysis::DateTime& value) {
  // Drops the time of day, so a range from and to the same day passes.
  const auto parts = value.Parts();
  if (!parts) return std::nullopt;
  return analysis::DateTime::FromFields(parts->year, parts->month, parts->day);
}

}  // namespace

OpenFileModel::OpenFileModel(platform::Prompt& prompt, UnitLister lister,
                             const analysis::DateTime& today)
    : prompt_(prompt), lister_(std::move(lister)), from_(today), to_(today) {}

void OpenFileModel::Fill(std::vector<int> units) {
  units_ = std::move(units);
  // Each new list selects its first unit, or -1 when empty.
  selected_ = units_.empty() ? -1 : 0;
}

bool OpenFileModel::Start() {
  fromBackup_ = false;
  Fill(lister_(false));
  if (!units_.empty()) return true;
  (void)prompt_.ShowMessage(kNoFilesMessage, platform::MessageType::kOk);
  return false;
}

void OpenFileModel::Select(int index) {
  // Out-of-range indices leave the selection unchanged.
  if (index >= 0 && index < static_cast<int>(units_.size())) selected_ = index;
}

void OpenFileModel::SetFromBackup(bool checked) {
  if (checked) {
    std::vector<int> backup = lister_(true);
    if (!backup.empty()) {
      fromBackup_ = true;
      Fill(std::move(backup));
      return;
    }
    (void)prompt_.ShowMessage(kNoBackupMessage, platform::MessageType::kOk);
  }
  // Unchecking, or an empty backup list, falls back to the normal list.
  fromBackup_ = false;
  Fill(lister_(false));
}

std::optional<OpenFileChoice> OpenFileModel::Accept() {
  const auto from = DateOf(from_);
  const auto to = DateOf(to_);
  // Unreadable dates, or from later than to, produce a message and no choice.
  if (!from || !to || from->ticks > to->ticks) {
    (void)prompt_.ShowMessage(kRangeMessage, platform::MessageType::kOk);
    return std::nullopt;
  }
  OpenFileChoice choice;
  // With nothing selected the choice falls back to unit 1.
  choice.unit = selected_ >= 0 ? units_[static_cast<std::size_t>(selected_)] : 1;
  choice.from = *from;
  choice.to = *to;
  choice.fromBackup = fromBackup_;
  return choice;
}

}  // namespace orv::ui
