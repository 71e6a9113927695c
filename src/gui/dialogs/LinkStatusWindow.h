#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "ui/LinkStatusModel.h"

namespace orv::gui {

// The small modeless window that follows the port scan: the link's status text,
// centred, a line of link counters under it, and "OK" or "Work offline" in the same
// place. It only shows what the model decides; the buttons are reported as signals.
class LinkStatusWindow final : public QDialog {
  Q_OBJECT

 public:
  explicit LinkStatusWindow(QWidget* parent = nullptr);

  // Shows, updates or hides the window as the view says.
  void Apply(const ui::LinkStatusView& view, bool raise, bool focusOk);
  void SetCounters(const QString& line);

  [[nodiscard]] QString text() const { return text_->text(); }
  [[nodiscard]] QString counters() const { return counters_->text(); }
  [[nodiscard]] QPushButton* okButton() const { return ok_; }
  [[nodiscard]] QPushButton* workOfflineButton() const { return workOffline_; }

 Q_SIGNALS:
  void OkPressed();
  void WorkOfflinePressed();
  // Closed by its frame or Escape rather than by a button.
  void ClosedByUser();

 protected:
  void reject() override;

 private:
  QLabel* text_ = nullptr;
  QLabel* counters_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* workOffline_ = nullptr;
};

}  // namespace orv::gui
