#include "gui/dialogs/ChangePasswordDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::gui {

using ui::CalibrationPasswordModel;

namespace {

QLineEdit* HiddenField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromUtf8(name));
  field->setEchoMode(QLineEdit::Password);
  return field;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

}  // namespace

ChangePasswordDialog::ChangePasswordDialog(ui::CalibrationPasswordModel& model,
                                           platform::Prompt& prompt, QWidget* parent)
    : QDialog(parent), model_(model), prompt_(prompt) {
  setObjectName(QStringLiteral("changePasswordDialog"));
  setWindowTitle(QString::fromUtf8(CalibrationPasswordModel::kChangePassword));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);
  current_ = HiddenField(this, "current");
  new_ = HiddenField(this, "new");
  confirm_ = HiddenField(this, "confirm");
  auto* ok = Button(CalibrationPasswordModel::kOk, "ok", this);
  ok->setDefault(true);
  auto* cancel = Button(CalibrationPasswordModel::kCancel, "cancel", this);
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
  setFixedSize(sizeHint());
}

void ChangePasswordDialog::accept() {
  const auto result = model_.Change(current_->text().toStdString(), new_->text().toStdString(),
                                    confirm_->text().toStdString(), prompt_);
  if (result != CalibrationPasswordModel::ChangeResult::kChanged) return;
  QDialog::accept();
}

}  // namespace orv::gui
