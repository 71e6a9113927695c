#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "ui/CalibrationProgressModel.h"

namespace orv::gui {

// The modeless "Calibration progress" window. It is the model's view: the model's
// notifications and timer show, update and close it; "Cancel" goes back to the model.
// The model must outlive the window.
class CalibrationProgressDialog final : public QDialog, public ui::CalibrationProgressView {
  Q_OBJECT

 public:
  explicit CalibrationProgressDialog(ui::CalibrationProgressModel& model,
                                     QWidget* parent = nullptr);
  ~CalibrationProgressDialog() override;

  void Refresh(const ui::CalibrationProgressState& state) override;

  [[nodiscard]] QLabel* calibratingText() const { return calibrating_; }
  [[nodiscard]] QLabel* commentText() const { return comment_; }
  [[nodiscard]] QProgressBar* progressBar() const { return bar_; }
  [[nodiscard]] QLabel* percentText() const { return percent_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

 protected:
  // Escape and the frame's close button cancel like "Cancel".
  void reject() override;

 private:
  ui::CalibrationProgressModel& model_;
  QLabel* calibrating_ = nullptr;
  QLabel* comment_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* percent_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace orv::gui
