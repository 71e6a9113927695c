/*
 * Shows an ActiveCradlesModel as two radio buttons and a line edit. Each user change is pushed
 * into the model, and the list's enabled state is read back from the model. OK asks the model to
 * accept; only a value it returns closes the dialog, and that value is kept in chosen_.
 */
#include "gui/dialogs/ActiveCradlesDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::gui {

using ui::ActiveCradlesModel;

ActiveCradlesDialog::ActiveCradlesDialog(ui::ActiveCradlesModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("activeCradlesDialog"));
  setWindowTitle(QString::fromUtf8(ActiveCradlesModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  group_ = new QGroupBox(QString::fromUtf8(ActiveCradlesModel::kGroup), this);
  all_ = new QRadioButton(QString::fromUtf8(ActiveCradlesModel::kAll), group_);
  all_->setObjectName(QStringLiteral("allCradles"));
  custom_ = new QRadioButton(QString::fromUtf8(ActiveCradlesModel::kCustom), group_);
  custom_->setObjectName(QStringLiteral("customCradles"));
  list_ = new QLineEdit(QString::fromStdString(model_.text()), group_);
  list_->setObjectName(QStringLiteral("cradleList"));
  (model_.allChecked() ? all_ : custom_)->setChecked(true);
  list_->setEnabled(model_.textEnabled());

  // Only All is watched. Both radios share the group box as parent, so checking Custom unchecks
  // All and sends false here.
  connect(all_, &QRadioButton::toggled, this, [this](bool on) {
    model_.SetAll(on);
    list_->setEnabled(model_.textEnabled());
  });
  connect(list_, &QLineEdit::textChanged, this,
          [this](const QString& text) { model_.SetText(text.toStdString()); });

  ok_ = new QPushButton(QString::fromUtf8(ActiveCradlesModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(ActiveCradlesModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &ActiveCradlesDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &ActiveCradlesDialog::reject);

  auto* groupLayout = new QVBoxLayout(group_);
  groupLayout->addWidget(all_);
  groupLayout->addWidget(custom_);
  groupLayout->addWidget(list_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(group_, 1);
  layout->addLayout(buttons);
  // Sized so a typical list of IDs and ranges shows without scrolling.
  list_->setMinimumWidth(
      list_->fontMetrics().horizontalAdvance(QString::fromUtf8("1-4,7,13,22-33,56,100-120")));
  setFixedSize(sizeHint());
}

void ActiveCradlesDialog::accept() {
  chosen_ = model_.Accept();
  // An empty result keeps the dialog open, with the list focused and selected so the user can
  // correct it.
  if (!chosen_) {
    list_->setFocus();
    list_->selectAll();
    return;
  }
  QDialog::accept();
}

}  // namespace orv::gui
