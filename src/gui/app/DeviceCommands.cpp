/*
 * Gives the Logger menu's device commands their handlers and feeds the link's notifications to the
 * device operation and to the windows that track it. Four commands start a DeviceOperation, which
 * calls back through the OperationActions overrides to open the repeater or IR print dialogs, show
 * status text or pass dialog operations to the handler set by SetDialogOperations. Command
 * progress drives the Status dialog through its model, calibration progress opens the calibration
 * window, and repeater status updates the Receiver Beeper flags. The dialog pointers are
 * QPointers, so a window deleted elsewhere reads as null.
 */
#include "gui/app/DeviceCommands.h"

#include <QWidget>

#include "gui/app/LinkSession.h"
#include "gui/dialogs/CalibrationProgressDialog.h"
#include "gui/dialogs/IrPrintDialog.h"
#include "gui/dialogs/RepeaterSetupDialog.h"
#include "gui/dialogs/StatusDialog.h"
#include "ui/IrPrintModel.h"
#include "ui/MainCommandTable.h"
#include "ui/RepeaterSetupModel.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;
namespace oc = doc::operation_code;

// Fits link text to the status bar: for example "Sending\nsetup  " becomes "Sending setup", since
// simplified also trims and collapses runs of spaces.
QString OneLine(const std::string& text) {
  return QString::fromStdString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

}  // namespace

DeviceCommands::DeviceCommands(LinkSession& session, platform::TimerHost& timers,
                               platform::Prompt& prompt, QWidget* window, ui::MainFrameFlags& flags,
                               ui::CommandRouter& router,
                               std::function<void(const QString&)> statusBar)
    : session_(session),
      prompt_(prompt),
      window_(window),
      flags_(flags),
      router_(router),
      statusBar_(std::move(statusBar)),
      operation_(std::make_unique<doc::DeviceOperation>(
          session.link(), timers, prompt, static_cast<doc::OperationActions&>(*this))),
      calibration_(std::make_unique<ui::CalibrationProgressModel>(
          timers, prompt, [this] { session_.link().queue().QueueCancelFetch(); })) {}

DeviceCommands::~DeviceCommands() {
  // The calibration dialog is deleted before its model because it was built on a reference to it.
  delete calibrationDialog_.data();
  calibration_.reset();
  delete statusDialog_.data();
}

void DeviceCommands::RegisterCommands() {
  const auto start = [this](int code) {
    // Each of these commands only starts the operation; the operation locates the device before
    // anything is queued.
    return [this, code] { operation_->StartOperation(code); };
  };
  router_.Register(id::kSetCelsius, start(oc::kSetCelsius));
  router_.Register(id::kSetFahrenheit, start(oc::kSetFahrenheit));
  router_.Register(id::kRepeaterSetup, start(oc::kRepeaterSetup));
  router_.Register(id::kIrPrintSettings, start(oc::kIrPrintSettings));
  router_.Register(
      id::kReceiverBeeperOn,
      [this] {
        // Queued directly, asking for the opposite of the current check; the check itself changes
        // only when the repeater's status comes back.
        session_.link().queue().QueueWirelessSetup(1, true, !flags_.receiverBeeperChecked, true);
      },
      ui::RuleFor(id::kReceiverBeeperOn, flags_));
}

void DeviceCommands::OnLinkMessage(link::LinkMessage message, int first, int second) {
  // The operation sees every message first, so its state is current before the dialogs react.
  operation_->OnLinkMessage(message, first, second);
  switch (message) {
    case link::LinkMessage::kCommandProgress:
      OnCommandProgress(first, second);
      break;
    case link::LinkMessage::kCalibrationProgress:
      calibration_->OnProgress(first, second, session_.link().loggerRecord().comment);
      // Opens the window only when none exists; while one does, later progress only updates the
      // model.
      if (calibration_->state().open && calibrationDialog_ == nullptr) {
        calibrationDialog_ = new CalibrationProgressDialog(*calibration_, window_);
        calibrationDialog_->Refresh(calibration_->state());
      }
      break;
    case link::LinkMessage::kStatusArrived:
      if (second == link::status_source::kRepeater) OnRepeaterStatus();
      break;
    default:
      break;
  }
}

void DeviceCommands::OnRepeaterStatus() {
  const link::WirelessUnit& unit = session_.link().wirelessUnit();
  flags_.receiverBeeperChecked = unit.beeperOn;
  // The beeper entry is enabled only for a receiver unit; NotifyChanged makes the menu follow both
  // flags.
  flags_.receiverBeeperEnabled = unit.kind == link::WirelessUnit::kReceiver;
  router_.NotifyChanged();
}

void DeviceCommands::OnCommandProgress(int first, int second) {
  link::CTessadyn& link = session_.link();
  if (first == link::command_progress::kTick) ShowStatusText();
  const auto outcome =
      statusModel_.OnCommandProgress(first, second, link.StatusText(), link.LoggerFirmware());
  if (outcome == ui::StatusDialogModel::Outcome::kNewDialog) {
    // A new list replaces any older Status dialog.
    delete statusDialog_.data();
    statusDialog_ = new StatusDialog(statusModel_, window_);
    connect(statusDialog_, &StatusDialog::ResendRequested, this,
            [this] { session_.link().queue().Resend(); });
    connect(statusDialog_, &StatusDialog::CloseReported, this, [this] {
      session_.link().Notify(link::LinkMessage::kCommandProgress,
                             link::command_progress::kDialogClosed, 0);
    });
  }
  // Refresh runs on every progress step, not only when a new dialog was made.
  if (statusDialog_ != nullptr) statusDialog_->Refresh();
}

void DeviceCommands::ShowStatusText() {
  if (statusBar_) statusBar_(OneLine(session_.link().StatusText()));
}

void DeviceCommands::CloseLinkStatusWindow() { session_.CloseStatusWindow(); }

void DeviceCommands::OpenRepeaterSetup() {
  const link::WirelessUnit& unit = session_.link().wirelessUnit();
  ui::RepeaterSetupModel model(prompt_, unit.unitId, unit.version, unit.settings);
  RepeaterSetupDialog dialog(model, window_);
  // openDialog_ points at a stack object only while exec runs and is cleared before the dialog
  // goes out of scope.
  openDialog_ = &dialog;
  dialog.exec();
  openDialog_ = nullptr;
  // Nothing is queued when the dialog leaves no request.
  if (const auto& r = dialog.request()) {
    session_.link().queue().QueueWirelessSetup(static_cast<std::uint8_t>(r->unitId), r->celsius,
                                               r->beeperOn, r->transmissionsOn);
  }
}

void DeviceCommands::OpenIrPrintSettings() {
  const link::LoggerStatusRecord& logger = session_.link().loggerRecord();
  ui::IrPrintModel model(prompt_);
  // When Open fails, no dialog is shown and nothing is queued.
  if (!model.Open(logger.oldLayout, logger.irPrintFormat1, logger.irPrintLines)) return;
  IrPrintDialog dialog(model, window_);
  openDialog_ = &dialog;
  dialog.exec();
  openDialog_ = nullptr;
  if (const auto& r = dialog.request()) session_.link().queue().QueueIrPrint(r->format1, r->lines);
}

void DeviceCommands::RunDialogOperation(int code) {
  // Without a handler the operation is ignored.
  if (dialogOperations_) dialogOperations_(code);
}

// A null QPointer yields nullptr, and deleting nullptr does nothing, so this may be called with no
// dialog open.
void DeviceCommands::CloseStatusDialog() { delete statusDialog_.data(); }

}  // namespace orv::gui
