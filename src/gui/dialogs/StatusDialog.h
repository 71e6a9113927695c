#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <array>

#include "ui/StatusDialogModel.h"

namespace orv::gui {

// The modeless "Status" window of a command list: one row per setup step with a mark
// for its result, the link's status line, and "Close" and "Resend" once the list has
// ended. It shows what the model decides; the owner carries out the two requests.
class StatusDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit StatusDialog(ui::StatusDialogModel& model, QWidget* parent = nullptr);

  // Shows the model's state; hides the window when the model has it closed.
  void Refresh();

  // The mark drawn for a result (a null pixmap for none).
  [[nodiscard]] static QPixmap IconPixmap(ui::StatusIcon icon);

  [[nodiscard]] QLabel* rowIcon(int row) const { return icons_.at(row); }
  [[nodiscard]] QLabel* rowLabel(int row) const { return labels_.at(row); }
  [[nodiscard]] QLabel* statusLine() const { return statusLine_; }
  [[nodiscard]] QPushButton* closeButton() const { return close_; }
  [[nodiscard]] QPushButton* resendButton() const { return resend_; }

 Q_SIGNALS:
  // The user closed the window: the owner reports the close (message 103 (0, 0)).
  void CloseReported();
  // The owner puts the kept list back into the queue and starts it in list mode.
  void ResendRequested();

 protected:
  // Escape and the frame's close button close it like "Close".
  void reject() override;

 private:
  void UserClosed();

  ui::StatusDialogModel& model_;
  std::array<QLabel*, ui::StatusDialogView::kRows> icons_{};
  std::array<QLabel*, ui::StatusDialogView::kRows> labels_{};
  QLabel* statusLine_ = nullptr;
  QPushButton* close_ = nullptr;
  QPushButton* resend_ = nullptr;
};

}  // namespace orv::gui
