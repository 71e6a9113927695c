#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "ui/MailFilterModel.h"

namespace orv::gui {

// The modal "e-mail Events Filter" dialog: which events send mail, and after how many
// "Cycles" a sensor alarm does. After OK the owner reads the model's Accept().
class MailFilterDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit MailFilterDialog(ui::MailFilterModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QCheckBox* sensorAlarmBox() const { return sensorAlarm_; }
  [[nodiscard]] QCheckBox* lostConnectionBox() const { return lostConnection_; }
  [[nodiscard]] QCheckBox* lowBatteryBox() const { return lowBattery_; }
  [[nodiscard]] QCheckBox* onlyAfterBox() const { return onlyAfter_; }
  [[nodiscard]] QComboBox* cyclesList() const { return cycles_; }
  [[nodiscard]] QLabel* cyclesLabel() const { return cyclesLabel_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }

 private:
  // Puts the model's checks, selection and enabled states on the controls.
  void Show();

  ui::MailFilterModel& model_;
  QCheckBox* sensorAlarm_ = nullptr;
  QCheckBox* lostConnection_ = nullptr;
  QCheckBox* lowBattery_ = nullptr;
  QCheckBox* onlyAfter_ = nullptr;
  QComboBox* cycles_ = nullptr;
  QLabel* cyclesLabel_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace orv::gui
