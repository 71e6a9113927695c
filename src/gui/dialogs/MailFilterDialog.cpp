/*
 * Edits a MailFilterModel in a fixed-size modal dialog. Each checkbox and the cycles list writes
 * its change straight into the model, and Show copies the model's checks, enabled states and
 * selection back onto the controls. Only the sensor-alarm and only-after toggles are followed by
 * Show, so enabled states are redrawn after those two alone. OK and Cancel just close the dialog;
 * the edits already sit in the model for the owner to read.
 */
#include "gui/dialogs/MailFilterDialog.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gui {

using ui::MailFilterModel;

MailFilterDialog::MailFilterDialog(ui::MailFilterModel& model, QWidget* parent)
    : QDialog(parent), model_(model) {
  setObjectName(QStringLiteral("mailFilterDialog"));
  setWindowTitle(QString::fromUtf8(MailFilterModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setModal(true);

  auto* heading = new QLabel(QString::fromUtf8(MailFilterModel::kHeading), this);
  const auto box = [this](const char* text, const char* name) {
    auto* b = new QCheckBox(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromUtf8(name));
    return b;
  };
  sensorAlarm_ = box(MailFilterModel::kSensorAlarm, "sensorAlarmBox");
  lostConnection_ = box(MailFilterModel::kLostConnection, "lostConnectionBox");
  lowBattery_ = box(MailFilterModel::kLowBattery, "lowBatteryBox");
  onlyAfter_ = box(MailFilterModel::kOnlyAfter, "onlyAfterBox");
  cycles_ = new QComboBox(this);
  cycles_->setObjectName(QStringLiteral("cyclesList"));
  // Entries are added in model order, so a list index is the same number Select takes and
  // selected() returns.
  for (int i = 0; i < MailFilterModel::kEntryCount; ++i) {
    cycles_->addItem(QString::fromStdString(MailFilterModel::EntryText(i)));
  }
  cyclesLabel_ = new QLabel(QString::fromUtf8(MailFilterModel::kCycles), this);
  cyclesLabel_->setObjectName(QStringLiteral("cyclesLabel"));

  // Show follows the model update so the only-after box, its label and the list pick up the
  // model's new enabled states.
  connect(sensorAlarm_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetSensorAlarm(on);
    Show();
  });
  connect(lostConnection_, &QCheckBox::toggled, this,
          [this](bool on) { model_.SetLostConnection(on); });
  connect(lowBattery_, &QCheckBox::toggled, this, [this](bool on) { model_.SetLowBattery(on); });
  connect(onlyAfter_, &QCheckBox::toggled, this, [this](bool on) {
    model_.SetOnlyAfter(on);
    Show();
  });
  // activated fires only on a user's choice, not on setCurrentIndex, so Show setting the index
  // never feeds back into Select.
  connect(cycles_, &QComboBox::activated, this, [this](int entry) { model_.Select(entry); });

  ok_ = new QPushButton(QString::fromUtf8(MailFilterModel::kOk), this);
  ok_->setObjectName(QStringLiteral("okButton"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QString::fromUtf8(MailFilterModel::kCancel), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* delay = new QHBoxLayout;
  delay->addWidget(onlyAfter_);
  delay->addWidget(cycles_);
  delay->addWidget(cyclesLabel_);
  delay->addStretch(1);
  auto* choices = new QVBoxLayout;
  choices->addWidget(heading);
  choices->addWidget(sensorAlarm_);
  choices->addWidget(lostConnection_);
  choices->addWidget(lowBattery_);
  choices->addLayout(delay);
  choices->addStretch(1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(choices, 1);
  layout->addLayout(buttons);

  // Controls are filled from the model before the size is frozen at the layout's size hint; the
  // dialog cannot be resized afterwards.
  Show();
  setFixedSize(sizeHint());
}

void MailFilterDialog::Show() {
  // Showing the model must not be read back as clicks.
  const QSignalBlocker b1(sensorAlarm_);
  const QSignalBlocker b2(lostConnection_);
  const QSignalBlocker b3(lowBattery_);
  const QSignalBlocker b4(onlyAfter_);
  const QSignalBlocker b5(cycles_);
  sensorAlarm_->setChecked(model_.sensorAlarm());
  lostConnection_->setChecked(model_.lostConnection());
  lowBattery_->setChecked(model_.lowBattery());
  onlyAfter_->setChecked(model_.onlyAfter());
  // The only-after box and the cycles label share one enabled state, while the list has its own,
  // so the list can be disabled while the box stays usable.
  onlyAfter_->setEnabled(model_.onlyAfterEnabled());
  cyclesLabel_->setEnabled(model_.onlyAfterEnabled());
  cycles_->setEnabled(model_.listEnabled());
  cycles_->setCurrentIndex(model_.selected());
}

}  // namespace orv::gui
