#pragma once

#include <QDialog>

#include "platform/Prompt.h"
#include "ui/CalibrationPasswordModel.h"

class QLineEdit;
class QPushButton;

namespace orv::gui {

// "Calibration Password": the password that opens the calibration dialog, typed hidden.
// "Change password" replaces it through the change-password dialog. The dialog closes with
// OK only for the right password; the model then holds the password to keep.
class CalibrationPasswordDialog final : public QDialog {
  Q_OBJECT

 public:
  CalibrationPasswordDialog(ui::CalibrationPasswordModel& model, platform::Prompt& prompt,
                            QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* passwordField() const { return password_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* changeButton() const { return change_; }

  void accept() override;

 private:
  void ChangePassword();

  ui::CalibrationPasswordModel& model_;
  platform::Prompt& prompt_;
  QLineEdit* password_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* change_ = nullptr;
};

}  // namespace orv::gui
