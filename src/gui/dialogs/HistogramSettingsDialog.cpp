/*
 * Builds a modal form with one line edit for each HistogramSettingsModel::Field, with OK and
 * Cancel buttons beside it. Each edit passes its text to the model on every change, and the
 * starting text comes from the model. OK lets the model's Accept judge all the fields. If Accept
 * fails, the dialog stays open with the reported field focused and selected.
 */
#include "gui/dialogs/HistogramSettingsDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orv::gui {

using ui::HistogramSettingsModel;
using Field = HistogramSettingsModel::Field;

namespace {

// Read by the same index that is cast to Field, so this must list the fields in enum order and
// hold exactly kFieldCount names.
constexpr std::array<const char*, HistogramSettingsModel::kFieldCount> kObjectNames = {
    "firstBin", "binWidth", "lastBin"};

}  // namespace

HistogramSettingsDialog::HistogramSettingsDialog(HistogramSettingsModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("histogramSettingsDialog"));
  setWindowTitle(QString::fromUtf8(HistogramSettingsModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  auto* form = new QFormLayout;
  for (std::size_t i = 0; i < HistogramSettingsModel::kFieldCount; ++i) {
    const auto which = static_cast<Field>(i);
    auto* edit = new QLineEdit(QString::fromStdString(model_.text(which)), this);
    edit->setObjectName(QString::fromUtf8(kObjectNames[i]));
    // The model receives every keystroke. Validation waits for OK.
    connect(edit, &QLineEdit::textChanged, this,
            [this, which](const QString& text) { model_.SetText(which, text.toStdString()); });
    // Kept by index so field() can find the edit for the field that badField() reports.
    fields_[i] = edit;
    form->addRow(QString::fromUtf8(HistogramSettingsModel::Label(which)), edit);
  }

  ok_ = new QPushButton(QString::fromUtf8(HistogramSettingsModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(HistogramSettingsModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &HistogramSettingsDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &HistogramSettingsDialog::reject);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(form, 1);
  layout->addLayout(buttons);
  // Set once all rows are in, so the box keeps the layout's natural size.
  setFixedSize(sizeHint());
}

void HistogramSettingsDialog::accept() {
  // Returning without QDialog::accept keeps the dialog open. When the model names no bad field,
  // focus is left where it was.
  if (!model_.Accept()) {
    if (const auto bad = model_.badField()) {
      field(*bad)->setFocus();
      field(*bad)->selectAll();
    }
    return;
  }
  QDialog::accept();
}

}  // namespace orv::gui
