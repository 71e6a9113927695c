/*
 * Shows a modal box with one check box bound to an ExportSettingsModel, plus OK and Cancel
 * buttons. Each toggle of the box goes straight to the model. OK calls the model's Accept before
 * the dialog closes, while Cancel goes to QDialog::reject without calling the model again. The
 * model is held by reference, so it must outlive the dialog.
 */
#include "gui/dialogs/ExportSettingsDialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::gui {

using ui::ExportSettingsModel;

ExportSettingsDialog::ExportSettingsDialog(ui::ExportSettingsModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("exportSettingsDialog"));
  setWindowTitle(QString::fromUtf8(ExportSettingsModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  ignore_ = new QCheckBox(QString::fromUtf8(ExportSettingsModel::kIgnoreLabel), this);
  ignore_->setObjectName(QStringLiteral("ignoreRegionalSettings"));
  ignore_->setChecked(model_.ignoreRegional());
  // The model sees every toggle as it happens, not only the state at OK.
  connect(ignore_, &QCheckBox::toggled, this, [this](bool on) { model_.SetIgnoreRegional(on); });

  ok_ = new QPushButton(QString::fromUtf8(ExportSettingsModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(ExportSettingsModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &ExportSettingsDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &ExportSettingsDialog::reject);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ignore_, 1, Qt::AlignTop);
  layout->addLayout(buttons);
  // Runs after the layout is complete, so the fixed size matches the finished content and the user
  // cannot resize the box.
  setFixedSize(sizeHint());
}

void ExportSettingsDialog::accept() {
  // Runs before QDialog::accept, so the model has already accepted by the time exec() returns
  // Accepted.
  model_.Accept();
  QDialog::accept();
}

}  // namespace orv::gui
