#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "ui/HistogramSettingsModel.h"

namespace orv::gui {

// The modal "Histogram settings" dialog: first bin, bin width and last bin in the display unit.
// OK closes only on usable values, which are then in the settings (°C) for the owner to save.
class HistogramSettingsDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit HistogramSettingsDialog(ui::HistogramSettingsModel& model, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* field(ui::HistogramSettingsModel::Field field) const {
    return fields_[static_cast<std::size_t>(field)];
  }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

  void accept() override;

 private:
  ui::HistogramSettingsModel& model_;
  std::array<QLineEdit*, ui::HistogramSettingsModel::kFieldCount> fields_{};
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace orv::gui
