#pragma once

#include <QDialog>

#include "platform/Prompt.h"
#include "ui/CalibrationPasswordModel.h"

class QLineEdit;

namespace orv::gui {

// The change-password dialog: the current password and the new one typed twice, all hidden.
class ChangePasswordDialog final : public QDialog {
  Q_OBJECT

 public:
  ChangePasswordDialog(ui::CalibrationPasswordModel& model, platform::Prompt& prompt,
                       QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* currentField() const { return current_; }
  [[nodiscard]] QLineEdit* newField() const { return new_; }
  [[nodiscard]] QLineEdit* confirmField() const { return confirm_; }

  void accept() override;

 private:
  ui::CalibrationPasswordModel& model_;
  platform::Prompt& prompt_;
  QLineEdit* current_ = nullptr;
  QLineEdit* new_ = nullptr;
  QLineEdit* confirm_ = nullptr;
};

}  // namespace orv::gui
