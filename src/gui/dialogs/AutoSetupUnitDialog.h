#pragma once

#include <QDialog>

#include "doc/AutoSetup.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace orv::gui {

// The modeless unit window of an auto setup: the unit's number in the caption, the comment it
// gets, "Send", "Edit", "Close" and the arrows to the previous and the next unit. It shows the
// auto setup's state and forwards the buttons to it.
class AutoSetupUnitDialog final : public QDialog {
  Q_OBJECT

 public:
  AutoSetupUnitDialog(doc::AutoSetup& run, QWidget* parent = nullptr);

  void Refresh();

  [[nodiscard]] QLineEdit* commentField() const { return comment_; }
  [[nodiscard]] QPushButton* sendButton() const { return send_; }
  [[nodiscard]] QPushButton* editButton() const { return edit_; }
  [[nodiscard]] QPushButton* closeButton() const { return close_; }
  [[nodiscard]] QToolButton* previousButton() const { return previous_; }
  [[nodiscard]] QToolButton* nextButton() const { return next_; }
  [[nodiscard]] QLabel* reportLabel() const { return report_; }

 Q_SIGNALS:
  // "Close", Escape or the frame's close button.
  void CloseRequested();

 protected:
  void reject() override;

 private:
  doc::AutoSetup& run_;
  QLineEdit* comment_ = nullptr;
  QLabel* report_ = nullptr;
  QPushButton* send_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* close_ = nullptr;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
};

}  // namespace orv::gui
