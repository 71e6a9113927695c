/*
 * Builds the modal change-password form: three hidden fields for the current password, the new one
 * and its confirmation, plus OK and Cancel. OK runs the overridden accept, which passes all three
 * texts and the prompt to the model's Change. The dialog closes only when Change returns kChanged.
 * The model is the same one the calibration password dialog uses, so a change made here is seen
 * there at once.
 */
#include "gui/dialogs/ChangePasswordDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/DialogWidgets.h"

namespace orv::gui {

using ui::CalibrationPasswordModel;

ChangePasswordDialog::ChangePasswordDialog(ui::CalibrationPasswordModel& model,
                                           platform::Prompt& prompt, QWidget* parent)
    : QDialog(parent), model_(model), prompt_(prompt) {
  setObjectName(QStringLiteral("changePasswordDialog"));
  setWindowTitle(QString::fromUtf8(CalibrationPasswordModel::kChangePassword));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);
  current_ = PasswordField("current", this);
  new_ = PasswordField("new", this);
  confirm_ = PasswordField("confirm", this);
  auto* ok = NamedButton(CalibrationPasswordModel::kOk, "ok", this);
  ok->setDefault(true);
  auto* cancel = NamedButton(CalibrationPasswordModel::kCancel, "cancel", this);
  connect(ok, &QPushButton::clicked, this, &ChangePasswordDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(CalibrationPasswordModel::kCurrentLabel), current_);
  form->addRow(QString::fromUtf8(CalibrationPasswordModel::kNewLabel), new_);
  form->addRow(QString::fromUtf8(CalibrationPasswordModel::kConfirmLabel), confirm_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Fixing the size to the size hint stops the user from resizing the form.
  setFixedSize(sizeHint());
}

void ChangePasswordDialog::accept() {
  const auto result = model_.Change(current_->text().toStdString(), new_->text().toStdString(),
                                    confirm_->text().toStdString(), prompt_);
  // Any result other than kChanged leaves the dialog open with all three fields as typed, so one
  // wrong field can be corrected without retyping the others.
  if (result != CalibrationPasswordModel::ChangeResult::kChanged) return;
  QDialog::accept();
}

}  // namespace orv::gui
