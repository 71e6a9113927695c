#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "ui/RepeaterSetupModel.h"

namespace orv::gui {

// The modal "Repeater Setup Dialog": the repeater's ID, its version, its temperature
// unit, beeper and transmissions as its last reply gave them. After "Send", request()
// holds the setup the owner queues; "Cancel" leaves it empty.
class RepeaterSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit RepeaterSetupDialog(ui::RepeaterSetupModel& model, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<ui::RepeaterSetupRequest>& request() const { return request_; }
  [[nodiscard]] QLineEdit* idField() const { return id_; }
  [[nodiscard]] QLineEdit* versionField() const { return version_; }
  [[nodiscard]] QRadioButton* celsiusRadio() const { return celsius_; }
  [[nodiscard]] QRadioButton* fahrenheitRadio() const { return fahrenheit_; }
  [[nodiscard]] QRadioButton* beeperOnRadio() const { return beeperOn_; }
  [[nodiscard]] QRadioButton* beeperOffRadio() const { return beeperOff_; }
  [[nodiscard]] QCheckBox* transmissionsBox() const { return transmissions_; }
  [[nodiscard]] QPushButton* sendButton() const { return send_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  // "Send": closes only when the model accepts the controls.
  void accept() override;

 private:
  ui::RepeaterSetupModel& model_;
  QLineEdit* id_ = nullptr;
  QLineEdit* version_ = nullptr;
  QRadioButton* celsius_ = nullptr;
  QRadioButton* fahrenheit_ = nullptr;
  QRadioButton* beeperOn_ = nullptr;
  QRadioButton* beeperOff_ = nullptr;
  QCheckBox* transmissions_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<ui::RepeaterSetupRequest> request_;
};

}  // namespace orv::gui
