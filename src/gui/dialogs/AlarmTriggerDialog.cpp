/*
 * Shows an AlarmTriggerModel as an enable check box above an indented column of sensor check
 * boxes. User clicks go to the model. After the enable switch changes, ShowSensors copies the
 * model's checks and enabled state back onto the sensor boxes. OK closes only when the model's
 * Accept returns a value, which is kept in chosen_.
 */
#include "gui/dialogs/AlarmTriggerDialog.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gui {

using ui::AlarmTriggerModel;

namespace {

// Object names of the sensor boxes, in the model's order.
constexpr std::array<const char*, AlarmTriggerModel::kSensorCount> kSensorObjectNames = {
    "internalTemperatureBox", "internalHumidityBox", "externalSensorBox", "cradleContactBox"};

}  // namespace

AlarmTriggerDialog::AlarmTriggerDialog(ui::AlarmTriggerModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("alarmTriggerDialog"));
  setWindowTitle(QString::fromUtf8(AlarmTriggerModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  enable_ = new QCheckBox(QString::fromUtf8(AlarmTriggerModel::kEnable), this);
  enable_->setObjectName(QStringLiteral("enableAlarmTrigger"));
  // Set before the toggled connection, so the starting state is not sent back to the model.
  enable_->setChecked(model_.enabled());
  connect(enable_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetEnabled(on);
    ShowSensors();
  });

  auto* sensorsLayout = new QVBoxLayout;
  // The left margin indents the sensors under the switch they depend on.
  sensorsLayout->setContentsMargins(20, 0, 0, 0);
  for (std::size_t i = 0; i < AlarmTriggerModel::kSensorCount; ++i) {
    const AlarmTriggerModel::Sensor sensor = AlarmTriggerModel::kSensors[i];
    auto* box = new QCheckBox(QString::fromUtf8(AlarmTriggerModel::Label(sensor)), this);
    box->setObjectName(QString::fromUtf8(kSensorObjectNames[i]));
    // Each lambda captures its own sensor value, not the loop index.
    connect(box, &QCheckBox::toggled, this,
            [this, sensor](bool on) { model_.SetChecked(sensor, on); });
    sensors_[i] = box;
    sensorsLayout->addWidget(box);
  }
  // Needs every slot of sensors_ filled by the loop above, since ShowSensors dereferences each
  // one.
  ShowSensors();

  ok_ = new QPushButton(QString::fromUtf8(AlarmTriggerModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(AlarmTriggerModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &AlarmTriggerDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &AlarmTriggerDialog::reject);

  auto* choices = new QVBoxLayout;
  choices->addWidget(enable_);
  choices->addLayout(sensorsLayout);
  choices->addStretch(1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(choices, 1);
  layout->addLayout(buttons);
  setFixedSize(sizeHint());
}

void AlarmTriggerDialog::ShowSensors() {
  for (std::size_t i = 0; i < AlarmTriggerModel::kSensorCount; ++i) {
    QCheckBox* box = sensors_[i];
    // Showing the model's state must not be read back as a click.
    const QSignalBlocker quiet(box);
    box->setChecked(model_.checked(AlarmTriggerModel::kSensors[i]));
    box->setEnabled(model_.sensorsEnabled());
  }
}

void AlarmTriggerDialog::accept() {
  chosen_ = model_.Accept();
  if (!chosen_) {
    // A refused choice keeps the dialog open and moves focus to the first sensor box.
    sensors_[0]->setFocus();
    return;
  }
  QDialog::accept();
}

}  // namespace orv::gui
