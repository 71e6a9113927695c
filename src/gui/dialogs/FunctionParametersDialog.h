#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "ui/FunctionParametersModel.h"

namespace orv::gui {

// The modal "Functions' Parameters Dialog": the MKT and F0 parameters in °C. OK closes only when
// every field is a number; the values are then in the settings for the owner to save.
class FunctionParametersDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit FunctionParametersDialog(ui::FunctionParametersModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* field(ui::FunctionParametersModel::Field field) const {
    return fields_[static_cast<std::size_t>(field)];
  }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  void accept() override;

 private:
  ui::FunctionParametersModel& model_;
  std::array<QLineEdit*, ui::FunctionParametersModel::kFieldCount> fields_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace orv::gui
