/*
 * Builds the modal calibration password dialog and routes its buttons. OK goes through the
 * overridden accept, which asks the model to check the typed text and keeps the dialog open when
 * the model refuses it. "Change password" opens a nested change-password dialog that shares the
 * same model and prompt. The dialog keeps no password of its own: every check is the model's.
 */
#include "gui/dialogs/CalibrationPasswordDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/ChangePasswordDialog.h"
#include "gui/dialogs/DialogWidgets.h"

namespace orv::gui {

using ui::CalibrationPasswordModel;

CalibrationPasswordDialog::CalibrationPasswordDialog(ui::CalibrationPasswordModel& model,
                                                     platform::Prompt& prompt, QWidget* parent)
    : QDialog(parent), model_(model), prompt_(prompt) {
  setObjectName(QStringLiteral("calibrationPasswordDialog"));
  setWindowTitle(QString::fromUtf8(CalibrationPasswordModel::kCaption));
  // Clearing the context-help hint removes the "?" button from the title bar.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);
  password_ = PasswordField("password", this);
  ok_ = NamedButton(CalibrationPasswordModel::kOk, "ok", this);
  ok_->setDefault(true);
  auto* cancel = NamedButton(CalibrationPasswordModel::kCancel, "cancel", this);
  change_ = NamedButton(CalibrationPasswordModel::kChangePassword, "changePassword", this);
  // OK is wired to the overridden accept rather than QDialog::accept so the model's check always
  // runs first. Enter takes the same path because OK is the default button.
  connect(ok_, &QPushButton::clicked, this, &CalibrationPasswordDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(change_, &QPushButton::clicked, this, &CalibrationPasswordDialog::ChangePassword);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(change_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QString::fromUtf8(CalibrationPasswordModel::kPromptText), this));
  layout->addWidget(password_);
  layout->addLayout(buttons);
  setFixedSize(sizeHint());
}

void CalibrationPasswordDialog::accept() {
  // On refusal the field is emptied and refocused so the user can retype at once, and the dialog
  // stays open.
  if (!model_.Accept(password_->text().toStdString(), prompt_)) {
    password_->clear();
    password_->setFocus();
    return;
  }
  QDialog::accept();
}

void CalibrationPasswordDialog::ChangePassword() {
  // The nested dialog lives on the stack and exec blocks until it closes. Its result is ignored,
  // so this dialog stays open whether or not the password changed.
  ChangePasswordDialog change(model_, prompt_, this);
  change.exec();
}

}  // namespace orv::gui
