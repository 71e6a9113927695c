#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ui/SetupDialogModel.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace orv::gui {

// The logger "Setup" dialog: the logger's and the cradle's info, the sensors with their
// alarm levels, unit, interval and start mode, and the cradle's ID, contact input, workday and
// alarm times. The model decides everything; the dialog shows its view and forwards what the
// user does. After "Send Setup" (or "OK" in auto setup) values() holds the setup.
class SetupDialog final : public QDialog {
  Q_OBJECT

 public:
  struct Controls {
    QLineEdit* comment = nullptr;
    QLabel* firmware = nullptr;
    QLabel* serial = nullptr;
    QLabel* battery = nullptr;
    std::array<QLineEdit*, 3> live{};  // external, temperature, humidity
    QCheckBox* temperature = nullptr;
    QCheckBox* humidity = nullptr;
    QCheckBox* external = nullptr;
    QComboBox* externalSensor = nullptr;
    QPushButton* defineSensor = nullptr;
    std::array<QLineEdit*, 6> levels{};  // in the model's order of SetupLevel
    QComboBox* twoState = nullptr;
    QPushButton* cancelLevels = nullptr;
    QRadioButton* celsius = nullptr;
    QRadioButton* fahrenheit = nullptr;
    QTimeEdit* interval = nullptr;
    QLabel* recordingTime = nullptr;
    QCheckBox* timerRun = nullptr;
    QDateEdit* startDate = nullptr;
    QTimeEdit* startTime = nullptr;
    QCheckBox* cyclicRun = nullptr;
    QCheckBox* pushToRun = nullptr;
    QGroupBox* cradleInfo = nullptr;
    QLineEdit* cradleId = nullptr;
    QLabel* cradleFirmware = nullptr;
    QLabel* cradleBattery = nullptr;
    QCheckBox* contact = nullptr;
    QComboBox* contactChoice = nullptr;
    QGroupBox* cradleTimes = nullptr;
    QTimeEdit* workdayFrom = nullptr;
    QTimeEdit* workdayTo = nullptr;
    QComboBox* alarmDelay = nullptr;
    QComboBox* alarmDuration = nullptr;
    QPushButton* saveSetup = nullptr;
    QPushButton* loadSetup = nullptr;
    QPushButton* send = nullptr;
    QPushButton* cancel = nullptr;
  };

  // saveSettings writes the settings file after "Save Setup"; defineSensor runs the Define New
  // Sensor dialog and gives the external sensor list afterwards (both may be empty).
  SetupDialog(ui::SetupDialogModel& model, std::function<void()> saveSettings,
              std::function<std::vector<ui::SetupSensorChoice>()> defineSensor,
              QWidget* parent = nullptr);

  [[nodiscard]] const Controls& controls() const { return c_; }
  [[nodiscard]] const std::optional<ui::SetupValues>& values() const { return values_; }
  // Real-time readings that arrive while the dialog is open (°C).
  void ShowLiveValues(const std::array<double, 3>& values);

  // "Send Setup": closes only when the model accepts the controls.
  void accept() override;

 protected:
  // Level boxes, the comment and the ID act when they gain or lose the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildInfo();
  QWidget* BuildSensors();
  QWidget* BuildTiming();
  QWidget* BuildCradle();
  void Connect();
  void Refresh();
  // Hands the texts still being typed to the model.
  void TakeTexts();

  ui::SetupDialogModel& model_;
  std::function<void()> saveSettings_;
  std::function<std::vector<ui::SetupSensorChoice>()> defineSensor_;
  Controls c_;
  std::optional<ui::SetupValues> values_;
  bool refreshing_ = false;
  bool checkingComment_ = false;
};

}  // namespace orv::gui
