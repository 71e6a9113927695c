#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "ui/DisplayRateModel.h"

namespace orv::gui {

// The modal "Advanced Open" dialog of the stored-data open: a display rate and the way readings
// are combined into it. Without a group to open, exec() returns Rejected without showing
// anything. After OK, chosen() holds the choice; Cancel leaves it empty.
class AdvancedOpenDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit AdvancedOpenDialog(ui::DisplayRateModel& model, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<ui::DisplayRateChoice>& chosen() const { return chosen_; }
  [[nodiscard]] QComboBox* rateList() const { return rates_; }
  [[nodiscard]] QRadioButton* averageButton() const { return average_; }
  [[nodiscard]] QRadioButton* closeSampleButton() const { return closeSample_; }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  int exec() override;
  void open() override;
  void accept() override;

 private:
  // Puts the model's selection, checks and enabled state on the widgets.
  void ShowModel();

  ui::DisplayRateModel& model_;
  QComboBox* rates_ = nullptr;
  QRadioButton* average_ = nullptr;
  QRadioButton* closeSample_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::optional<ui::DisplayRateChoice> chosen_;
};

}  // namespace orv::gui
