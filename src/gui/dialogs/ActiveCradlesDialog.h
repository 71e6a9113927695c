#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "ui/ActiveCradlesModel.h"

namespace orv::gui {

// The modal "Active Cradles Selections" dialog: "All" or a "Custom" list of cradle IDs.
// After OK, chosen() holds the new active flags for the owner to store; Cancel leaves it
// empty.
class ActiveCradlesDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit ActiveCradlesDialog(ui::ActiveCradlesModel& model, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<ui::CradleFlags>& chosen() const { return chosen_; }
  [[nodiscard]] QGroupBox* group() const { return group_; }
  [[nodiscard]] QRadioButton* allRadio() const { return all_; }
  [[nodiscard]] QRadioButton* customRadio() const { return custom_; }
  [[nodiscard]] QLineEdit* listField() const { return list_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  // OK: closes only when the model accepts the list.
  void accept() override;

 private:
  ui::ActiveCradlesModel& model_;
  QGroupBox* group_ = nullptr;
  QRadioButton* all_ = nullptr;
  QRadioButton* custom_ = nullptr;
  QLineEdit* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<ui::CradleFlags> chosen_;
};

}  // namespace orv::gui
