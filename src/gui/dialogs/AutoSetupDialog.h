#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace orv::gui {

// "Auto Setup": how many units get the same setup, one after the other (1 to 200, the first
// entry chosen). "Start" gives units(); "Cancel" ends the auto setup.
class AutoSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AutoSetupDialog(QWidget* parent = nullptr);

  [[nodiscard]] int units() const;
  [[nodiscard]] QComboBox* unitList() const { return units_; }
  [[nodiscard]] QPushButton* startButton() const { return start_; }

 private:
  QComboBox* units_ = nullptr;
  QPushButton* start_ = nullptr;
};

}  // namespace orv::gui
