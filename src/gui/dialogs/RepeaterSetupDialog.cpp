/*
 * Builds the repeater setup dialog from the model's current texts and flags, and wires each
 * control to write its change into the model at once. The model is the only state the controls
 * share: the ID field, both radio pairs and the transmissions box keep it current while the user
 * edits. "Send" goes through the overridden accept, which asks the model for a request. Only a
 * request makes the dialog close; otherwise the dialog stays open with the ID selected for
 * correction.
 */
#include "gui/dialogs/RepeaterSetupDialog.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace orv::gui {

using ui::RepeaterSetupModel;

namespace {

// Two radio buttons that exclude each other but not the other pair. They must be grouped
// before either is checked: radio buttons of one parent otherwise exclude each other.
void Group(QDialog* dialog, QRadioButton* first, QRadioButton* second) {
  // The group is owned by the dialog, so it lives exactly as long as the buttons it keeps
  // exclusive.
  auto* group = new QButtonGroup(dialog);
  group->addButton(first);
  group->addButton(second);
}

// The trailing stretch keeps the two buttons packed at the left of the form row instead of
// spreading across it.
QHBoxLayout* Row(QRadioButton* first, QRadioButton* second) {
  auto* row = new QHBoxLayout;
  row->addWidget(first);
  row->addWidget(second);
  row->addStretch(1);
  return row;
}

QRadioButton* Radio(const char* text, const char* name, QWidget* parent) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
  radio->setObjectName(QString::fromUtf8(name));
  return radio;
}

}  // namespace

RepeaterSetupDialog::RepeaterSetupDialog(ui::RepeaterSetupModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("repeaterSetupDialog"));
  setWindowTitle(QString::fromUtf8(RepeaterSetupModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  id_ = new QLineEdit(QString::fromStdString(model_.idText()), this);
  id_->setObjectName(QStringLiteral("repeaterId"));
  // A number field: digits only; the model decides which numbers are valid.
  id_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), id_));
  // Every edit goes straight to the model, so Send reads the model's text rather than the field.
  connect(id_, &QLineEdit::textChanged, this,
          [this](const QString& text) { model_.SetIdText(text.toStdString()); });

  version_ = new QLineEdit(QString::fromStdString(model_.versionText()), this);
  version_->setObjectName(QStringLiteral("repeaterVersion"));
  version_->setReadOnly(true);

  celsius_ = Radio(RepeaterSetupModel::kCelsius, "celsius", this);
  fahrenheit_ = Radio(RepeaterSetupModel::kFahrenheit, "fahrenheit", this);
  Group(this, celsius_, fahrenheit_);
  (model_.celsius() ? celsius_ : fahrenheit_)->setChecked(true);
  // Only the first button of the pair is connected: checking the other turns this one off, which
  // sends false, so one connection covers both choices. The initial check happens before the
  // connection, so it does not call the model back.
  connect(celsius_, &QRadioButton::toggled, this, [this](bool on) { model_.SetCelsius(on); });

  beeperOn_ = Radio(RepeaterSetupModel::kOn, "beeperOn", this);
  beeperOff_ = Radio(RepeaterSetupModel::kOff, "beeperOff", this);
  Group(this, beeperOn_, beeperOff_);
  (model_.beeperOn() ? beeperOn_ : beeperOff_)->setChecked(true);
  // The same single connection as the unit pair: checking Off untoggles On and passes false to the
  // model.
  connect(beeperOn_, &QRadioButton::toggled, this, [this](bool on) { model_.SetBeeperOn(on); });

  transmissions_ = new QCheckBox(QString::fromUtf8(RepeaterSetupModel::kTransmissions), this);
  transmissions_->setObjectName(QStringLiteral("transmissions"));
  transmissions_->setChecked(model_.transmissionsChecked());
  // The enabled state is read once here; nothing later in the dialog changes it.
  transmissions_->setEnabled(model_.transmissionsEnabled());
  connect(transmissions_, &QCheckBox::toggled, this,
          [this](bool on) { model_.SetTransmissions(on); });

  send_ = new QPushButton(QString::fromUtf8(RepeaterSetupModel::kSend), this);
  send_->setObjectName(QStringLiteral("sendButton"));
  // As default button, Enter in any field triggers Send and so the overridden accept.
  send_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(RepeaterSetupModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  // Routed to the overridden accept, which may refuse to close.
  connect(send_, &QPushButton::clicked, this, &RepeaterSetupDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &RepeaterSetupDialog::reject);

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(RepeaterSetupModel::kIdLabel), id_);
  form->addRow(QString::fromUtf8(RepeaterSetupModel::kVersionLabel), version_);
  form->addRow(QString::fromUtf8(RepeaterSetupModel::kUnitsLabel), Row(celsius_, fahrenheit_));
  form->addRow(QString::fromUtf8(RepeaterSetupModel::kBeeperLabel), Row(beeperOn_, beeperOff_));
  form->addRow(transmissions_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(send_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Fixed to the size the finished layout asks for, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

void RepeaterSetupDialog::accept() {
  // The model builds the request from its own state; an empty result means the controls were
  // rejected.
  request_ = model_.Send();
  if (!request_) {
    // The dialog stays open with the ID selected, so the user can retype it directly.
    id_->setFocus();
    id_->selectAll();
    return;
  }
  // The field is reset to the model's ID text after a successful Send; this also fires
  // textChanged, which stores that same text in the model again.
  id_->setText(QString::fromStdString(model_.idText()));
  QDialog::accept();
}

}  // namespace orv::gui
