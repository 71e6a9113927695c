#pragma once

#include <QDialog>
#include <array>

#include "ui/DefineSensorDialogModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace orv::gui {

// "Define New Sensor": the user's own sensors, each a name, a unit, a base input (contact,
// current or voltage), two pairs of base and new values (or the two state names on the
// contact base) and the symbol the logger's display lights. The model checks and stores the
// shown sensor; OK closes only when it accepts it.
class DefineSensorDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit DefineSensorDialog(ui::DefineSensorDialogModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QComboBox* baseList() const { return base_; }
  [[nodiscard]] QListWidget* slotList() const { return slots_; }
  [[nodiscard]] QLineEdit* nameField() const { return name_; }
  [[nodiscard]] QLineEdit* unitField() const { return unit_; }
  // In the model's order: base value 1, base value 2, new value 1, new value 2.
  [[nodiscard]] QLineEdit* valueField(int index) const { return values_.at(index); }
  [[nodiscard]] QComboBox* symbolList() const { return symbol_; }
  [[nodiscard]] QPushButton* addButton() const { return add_; }
  [[nodiscard]] QPushButton* removeButton() const { return remove_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }

  void accept() override;

 private:
  void Refresh();

  ui::DefineSensorDialogModel& model_;
  QComboBox* base_ = nullptr;
  QListWidget* slots_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QLabel* unitLabel_ = nullptr;
  std::array<QLineEdit*, 4> values_{};
  QComboBox* symbol_ = nullptr;
  QLabel* symbolLabel_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace orv::gui
