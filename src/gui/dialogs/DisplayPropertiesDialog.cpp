/*
 * Builds the Display Properties dialog. The model is seeded from the store's current settings, and
 * three DecimalsSpinBox fields and a group of date-order radio buttons show its initial values. OK
 * passes the raw field texts and the checked date order to the model's Accept, writes the returned
 * settings back into the fields and then into the store. DecimalsSpinBox lets any typed number
 * stand and applies the model's clamp rule when editing ends or an arrow is used. Cancel touches
 * neither the model nor the store.
 */
#include "gui/dialogs/DisplayPropertiesDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace orv::gui {

using ui::DisplayPropertiesModel;

DecimalsSpinBox::DecimalsSpinBox(QWidget* parent) : QSpinBox(parent) {
  // A wide range lets a typed value stand until the clamp rule applies.
  setRange(-999999, 999999);
  // With keyboard tracking off, the value is taken only when editing finishes, not on every
  // keystroke.
  setKeyboardTracking(false);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  connect(this, &QSpinBox::editingFinished, this, &DecimalsSpinBox::Clamp);
}

// Clamping first makes the step start from a value the rule allows. Selecting everything afterward
// lets the next keystroke replace the number.
void DecimalsSpinBox::stepBy(int steps) {
  Clamp();
  setValue(DisplayPropertiesModel::Step(value(), steps));
  selectAll();
}

void DecimalsSpinBox::Clamp() {
  // Clamp works on the raw text of the field, not on value(), which may still hold an older
  // number.
  const std::string clamped = DisplayPropertiesModel::ClampText(lineEdit()->text().toStdString());
  const QString text = QString::fromStdString(clamped);
  setValue(text.toInt());
  // The text is written back only when the field still shows something other than the clamped
  // result.
  if (lineEdit()->text() != text) lineEdit()->setText(text);
}

// Both arrows stay enabled at all times, so they never grey out at the range ends; the model's
// Step decides the result.
QAbstractSpinBox::StepEnabled DecimalsSpinBox::stepEnabled() const {
  return StepUpEnabled | StepDownEnabled;
}

DisplayPropertiesDialog::DisplayPropertiesDialog(ui::DisplaySettingsStore& store, QWidget* parent)
    : QDialog(parent), store_(store), model_(store.Get()) {
  setWindowTitle(QString::fromUtf8(DisplayPropertiesModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  const ui::DisplaySettings& initial = model_.initial();

  auto* decimals = new QGroupBox(QString::fromUtf8(DisplayPropertiesModel::kDecimalsGroup), this);
  auto* form = new QFormLayout(decimals);
  auto addField = [&](const char* label, int value, const char* name) {
    auto* field = new DecimalsSpinBox(decimals);
    field->setObjectName(QString::fromUtf8(name));
    field->setValue(value);
    form->addRow(QString::fromUtf8(label), field);
    return field;
  };
  temperature_ = addField(DisplayPropertiesModel::kTemperatureLabel, initial.temperatureDecimals,
                          "temperatureDecimals");
  humidity_ = addField(DisplayPropertiesModel::kHumidityLabel, initial.humidityDecimals,
                       "humidityDecimals");
  external_ = addField(DisplayPropertiesModel::kExternalLabel, initial.externalDecimals,
                       "externalDecimals");

  auto* dates = new QGroupBox(QString::fromUtf8(DisplayPropertiesModel::kDateGroup), this);
  auto* dateLayout = new QVBoxLayout(dates);
  dateOrder_ = new QButtonGroup(this);
  // Each button's id equals its index, so checkedId() later returns the same index that is
  // compared here.
  const int checked = DisplayPropertiesModel::CheckedDateOrder(initial.dateOrder);
  for (int order = 0; order < static_cast<int>(DisplayPropertiesModel::kDateOrderLabels.size());
       ++order) {
    auto* radio =
        new QRadioButton(QString::fromUtf8(DisplayPropertiesModel::kDateOrderLabels[order]), dates);
    // This gives names dateOrder0, dateOrder1 and so on, one per label, for tests to find.
    radio->setObjectName(QStringLiteral("dateOrder%1").arg(order));
    radio->setChecked(order == checked);
    dateOrder_->addButton(radio, order);
    dateLayout->addWidget(radio);
  }

  auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
  // The buttons stack vertically, with OK as the default, so Enter accepts.
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* groups = new QVBoxLayout;
  groups->addWidget(decimals);
  groups->addWidget(dates);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(buttons, 0, Qt::AlignTop);
  setFixedSize(sizeHint());
}

void DisplayPropertiesDialog::accept() {
  // The spin boxes' text() is passed rather than value(), so a number still being typed reaches
  // Accept as shown.
  const ui::DisplaySettings chosen =
      model_.Accept(temperature_->text().toStdString(), humidity_->text().toStdString(),
                    external_->text().toStdString(), dateOrder_->checkedId());
  // The fields are refreshed from the accepted settings so that they match what is stored.
  temperature_->setValue(chosen.temperatureDecimals);
  humidity_->setValue(chosen.humidityDecimals);
  external_->setValue(chosen.externalDecimals);
  // The settings are stored before the dialog closes, so they are in the store by the time exec
  // returns.
  store_.Set(chosen);
  QDialog::accept();
}

}  // namespace orv::gui
