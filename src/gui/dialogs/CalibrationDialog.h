#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "ui/CalibrationDialogModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orv::gui {

// The "Calibration" dialog: the sensor to calibrate, two rows of a reference value and the
// logger's value, and "Default", "Calibrate", "Factory Default" and "Close". What a button
// asks of the logger or of the store goes to the owner's outcome handler.
class CalibrationDialog final : public QDialog {
  Q_OBJECT

 public:
  using OutcomeHandler = std::function<void(const ui::CalibrationDialogModel::Outcome&)>;

  CalibrationDialog(ui::CalibrationDialogModel& model, OutcomeHandler outcome,
                    QWidget* parent = nullptr);

  [[nodiscard]] QComboBox* sensorList() const { return sensors_; }
  // In the model's order: first reference, first logger value, second reference, second.
  [[nodiscard]] QLineEdit* field(int index) const { return fields_.at(index); }
  [[nodiscard]] QPushButton* defaultButton() const { return default_; }
  [[nodiscard]] QPushButton* calibrateButton() const { return calibrate_; }
  [[nodiscard]] QPushButton* factoryButton() const { return factory_; }
  [[nodiscard]] QPushButton* closeButton() const { return close_; }

 protected:
  // Humidity values snap to the logger's resolution when a field gains or loses the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TakeFields();
  void ShowFields();
  void Run(ui::CalibrationDialogModel::Outcome (ui::CalibrationDialogModel::*button)());

  ui::CalibrationDialogModel& model_;
  OutcomeHandler outcome_;
  QComboBox* sensors_ = nullptr;
  std::array<QLineEdit*, 4> fields_{};
  QPushButton* default_ = nullptr;
  QPushButton* calibrate_ = nullptr;
  QPushButton* factory_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace orv::gui
