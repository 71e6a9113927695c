#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <optional>

#include "ui/OpenFileModel.h"

namespace orv::gui {

// The modal "Open File" dialog of the Open command: a unit with stored data and a range of
// days. When no unit has data it says so and exec() returns Rejected without showing anything.
// After OK, chosen() holds the choice; Cancel leaves it empty.
class OpenFileDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit OpenFileDialog(ui::OpenFileModel& model, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<ui::OpenFileChoice>& chosen() const { return chosen_; }
  // False when the dialog had nothing to offer and closes as cancelled.
  [[nodiscard]] bool available() const { return available_; }
  [[nodiscard]] QComboBox* unitList() const { return units_; }
  [[nodiscard]] QDateEdit* fromEdit() const { return from_; }
  [[nodiscard]] QDateEdit* toEdit() const { return to_; }
  [[nodiscard]] QCheckBox* backupBox() const { return backup_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  int exec() override;
  void open() override;
  // OK: closes only when the range is accepted.
  void accept() override;

 private:
  void FillUnits();

  ui::OpenFileModel& model_;
  bool available_ = false;
  QComboBox* units_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QCheckBox* backup_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<ui::OpenFileChoice> chosen_;
};

}  // namespace orv::gui
