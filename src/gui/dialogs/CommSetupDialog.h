#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include "ui/CommSetupModel.h"

namespace orv::gui {

// Communication Setup: the ports the scan may try, to be checked by hand, and the
// choice to try them, to work offline or to leave things as they are. The list and
// the checked ports come from the model; the caller carries out the choice.
class CommSetupDialog final : public QDialog {
  Q_OBJECT

 public:
  enum class Choice { kCancel, kTryToConnect, kWorkOffline };

  CommSetupDialog(ui::CommSetupModel& model, QWidget* parent = nullptr);

  [[nodiscard]] Choice choice() const { return choice_; }
  [[nodiscard]] QListWidget* portList() const { return list_; }
  [[nodiscard]] QPushButton* tryToConnectButton() const { return tryToConnect_; }
  [[nodiscard]] QPushButton* workOfflineButton() const { return workOffline_; }
  [[nodiscard]] QPushButton* cancelButton() const { return cancel_; }

 private:
  void Finish(Choice choice);

  ui::CommSetupModel& model_;
  QListWidget* list_ = nullptr;
  QPushButton* tryToConnect_ = nullptr;
  QPushButton* workOffline_ = nullptr;
  QPushButton* cancel_ = nullptr;
  Choice choice_ = Choice::kCancel;
};

}  // namespace orv::gui
