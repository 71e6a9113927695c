#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "doc/DeviceOperation.h"
#include "gui/dialogs/CalibrationProgressDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "link/LinkListener.h"
#include "platform/Prompt.h"
#include "platform/TimerHost.h"
#include "ui/CalibrationProgressModel.h"
#include "ui/CommandRouter.h"
#include "ui/MainFrameFlags.h"
#include "ui/StatusDialogModel.h"

class QWidget;

namespace orv::gui {

class LinkSession;

// The Logger menu's device commands: the device operation that finds the device a command
// needs, the commands that act on it (Set Celsius, Set Fahrenheit, Repeater Setup, the IR
// print settings, Receiver Beeper On), and the windows that follow the command queue: the
// Status dialog and the calibration progress window.
class DeviceCommands final : public QObject, private doc::OperationActions {
  Q_OBJECT

 public:
  DeviceCommands(LinkSession& session, platform::TimerHost& timers, platform::Prompt& prompt,
                 QWidget* window, ui::MainFrameFlags& flags, ui::CommandRouter& router,
                 std::function<void(const QString&)> statusBar);
  ~DeviceCommands() override;
  DeviceCommands(const DeviceCommands&) = delete;
  DeviceCommands& operator=(const DeviceCommands&) = delete;

  void RegisterCommands();
  // Every notification of the link, in order.
  void OnLinkMessage(link::LinkMessage message, int first, int second);

  [[nodiscard]] doc::DeviceOperation& operation() { return *operation_; }
  [[nodiscard]] StatusDialog* statusDialog() const { return statusDialog_; }
  [[nodiscard]] const ui::StatusDialogModel& statusModel() const { return statusModel_; }
  [[nodiscard]] const ui::CalibrationProgressModel& calibrationModel() const {
    return *calibration_;
  }
  // The modal dialog that is open now, if any (tests drive it).
  [[nodiscard]] QWidget* openDialog() const { return openDialog_; }
  // Who runs the operations whose dialogs live elsewhere (setup, auto setup, calibration).
  void SetDialogOperations(std::function<void(int code)> run) {
    dialogOperations_ = std::move(run);
  }
  // The Status window of the last list goes, without a close report (a setup that succeeded).
  void CloseStatusDialog();

 private:
  // OperationActions
  void ShowStatusText() override;
  void CloseLinkStatusWindow() override;
  void OpenRepeaterSetup() override;
  void OpenIrPrintSettings() override;
  void RunDialogOperation(int code) override;

  void OnCommandProgress(int first, int second);
  void OnRepeaterStatus();

  LinkSession& session_;
  platform::Prompt& prompt_;
  QPointer<QWidget> window_;
  ui::MainFrameFlags& flags_;
  ui::CommandRouter& router_;
  std::function<void(const QString&)> statusBar_;
  std::unique_ptr<doc::DeviceOperation> operation_;
  ui::StatusDialogModel statusModel_;
  QPointer<StatusDialog> statusDialog_;
  std::unique_ptr<ui::CalibrationProgressModel> calibration_;
  QPointer<CalibrationProgressDialog> calibrationDialog_;
  QPointer<QWidget> openDialog_;
  std::function<void(int)> dialogOperations_;
};

}  // namespace orv::gui
