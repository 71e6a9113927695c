#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <array>
#include <optional>

#include "ui/AlarmTriggerModel.h"

namespace orv::gui {

// The modal "Alarm trigger settings dialog": the trigger switch and the four sensors it
// combines. After OK, chosen() holds the five values for the owner to store and save;
// Cancel leaves it empty.
class AlarmTriggerDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AlarmTriggerDialog(ui::AlarmTriggerModel& model, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<settings::AlarmTriggerSettings>& chosen() const {
    return chosen_;
  }
  [[nodiscard]] QCheckBox* enableBox() const { return enable_; }
  [[nodiscard]] QCheckBox* sensorBox(ui::AlarmTriggerModel::Sensor sensor) const {
    return sensors_[static_cast<std::size_t>(sensor)];
  }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  // OK: closes only when the model accepts the choice.
  void accept() override;

 private:
  // Puts the model's checks and enabled state on the sensor boxes.
  void ShowSensors();

  ui::AlarmTriggerModel& model_;
  QCheckBox* enable_ = nullptr;
  std::array<QCheckBox*, ui::AlarmTriggerModel::kSensorCount> sensors_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<settings::AlarmTriggerSettings> chosen_;
};

}  // namespace orv::gui
