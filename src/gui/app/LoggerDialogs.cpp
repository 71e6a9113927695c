/*
 * Runs the Logger menu's dialogs after a device operation has found the logger. A command only
 * starts the operation with a code, and the device commands later call RunOperation, which opens
 * the Setup, Auto Setup or Calibration dialog. The shared LoggerSetup takes accepted values and
 * sends them. During Auto Setup this object owns the AutoSetup and its modeless unit window and
 * also acts as that AutoSetup's window, so both refer to each other until EndAutoSetup drops them.
 * Link notifications go to the auto setup and to an open Setup dialog's live values.
 */
#include "gui/app/LoggerDialogs.h"

#include <QWidget>

#include "doc/CalibrationSender.h"
#include "gui/app/DeviceCommands.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/LinkSession.h"
#include "gui/dialogs/AutoSetupDialog.h"
#include "gui/dialogs/AutoSetupUnitDialog.h"
#include "gui/dialogs/CalibrationDialog.h"
#include "gui/dialogs/CalibrationPasswordDialog.h"
#include "gui/dialogs/DefineSensorDialog.h"
#include "gui/dialogs/SetupDialog.h"
#include "ui/CalibrationPasswordModel.h"
#include "ui/DefineSensorDialogModel.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {
namespace id = ui::command_id;
namespace oc = doc::operation_code;
}  // namespace

// setup_ is built from p_, which is initialised first because it is declared first.
LoggerDialogs::LoggerDialogs(const Ports& ports)
    : p_(ports),
      setup_({p_.link.link(), p_.settings, p_.document.calibration(), p_.document.userSensors(),
              &p_.document.document(), p_.prompt, storage::FileSystem::Posix()}) {}

LoggerDialogs::~LoggerDialogs() {
  // The unit window goes with the program (it refers to the auto setup).
  delete unitDialog_.data();
  autoSetup_.reset();
}

void LoggerDialogs::RegisterCommands() {
  // Each command only starts the device operation; the dialog opens when the operation calls back
  // through RunOperation with the same code.
  const auto start = [this](int code) {
    return [this, code] { p_.devices.operation().StartOperation(code); };
  };
  p_.router.Register(id::kSetupLogger, start(oc::kSetupLogger));
  // Tool Setup and Setup Logger start the same operation.
  p_.router.Register(id::kToolSetup, start(oc::kSetupLogger));
  p_.router.Register(id::kAutoSetup, start(oc::kAutoSetup));
  p_.router.Register(id::kCalibration, start(oc::kCalibration));
  p_.router.Register(id::kDefineNewSensors, [this] { (void)DefineSensors(); });
  p_.devices.SetDialogOperations([this](int code) { RunOperation(code); });
}

void LoggerDialogs::OnLinkMessage(link::LinkMessage message, int first, int second) {
  if (autoSetup_) autoSetup_->OnLinkMessage(message, first, second);
  // setupDialog_ is set only while the Setup dialog's exec runs, so live values go nowhere
  // otherwise.
  if (message == link::LinkMessage::kRealTimeValues && setupDialog_ != nullptr) {
    setupDialog_->ShowLiveValues(p_.link.link().loggerRecord().realTimeValues);
  }
}

void LoggerDialogs::RunOperation(int code) {
  switch (code) {
    case oc::kSetupLogger:
      RunSetup();
      break;
    case oc::kAutoSetup:
      RunAutoSetup();
      break;
    case oc::kCalibration:
      RunCalibration();
      break;
    // Codes other than these three open no dialog here.
    default:
      break;
  }
}

void LoggerDialogs::SaveSettings() {
  if (const platform::Status saved = p_.settings.Save(); !saved.ok()) {
    (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
  }
}

std::optional<ui::SetupValues> LoggerDialogs::ShowSetupDialog(bool autoSetup, int units) {
  ui::SetupDialogModel model(setup_.Facts(), p_.settings.savedSetup, p_.prompt, autoSetup, units);
  // When the model declines to start, no dialog is shown and the caller gets no values.
  if (!model.Start()) return std::nullopt;
  SetupDialog dialog(
      model, [this] { SaveSettings(); },
      [this] {
        (void)DefineSensors();
        return doc::ExternalSensorChoices(p_.link.link(), &p_.document.userSensors());
      },
      p_.window);
  setupDialog_ = &dialog;
  const int result = dialog.exec();
  setupDialog_ = nullptr;
  if (result != QDialog::Accepted) return std::nullopt;
  return dialog.values();
}

void LoggerDialogs::RunSetup() {
  // A plain setup is for one unit.
  const auto values = ShowSetupDialog(false, 1);
  if (!values) return;
  // The accepted values are remembered before the send; the send's result is not checked here.
  setup_.TakeAccepted(*values);
  (void)setup_.SendSingle(*values);
}

void LoggerDialogs::RunAutoSetup() {
  // Any running auto setup and its unit window are dropped before the user is asked about a new
  // one.
  EndAutoSetup();
  AutoSetupDialog choose(p_.window);
  if (choose.exec() != QDialog::Accepted) return;
  const int units = choose.units();
  const auto values = ShowSetupDialog(true, units);
  if (!values) return;
  setup_.TakeAccepted(*values);
  autoSetup_ =
      std::make_unique<doc::AutoSetup>(setup_, p_.link.link(), &p_.document.document(), p_.prompt,
                                       *values, units, static_cast<doc::AutoSetupWindow&>(*this));
  unitDialog_ = new AutoSetupUnitDialog(*autoSetup_, p_.window);
  // The unit window's close request goes to the auto setup instead of closing the window directly.
  connect(unitDialog_, &AutoSetupUnitDialog::CloseRequested, this, [this] { autoSetup_->Close(); });
  unitDialog_->show();
}

void LoggerDialogs::EndAutoSetup() {
  delete unitDialog_.data();
  autoSetup_.reset();
}

void LoggerDialogs::RunCalibration() {
  ui::CalibrationPasswordModel password(p_.settings.calibrationPassword);
  CalibrationPasswordDialog ask(password, p_.prompt, p_.window);
  if (ask.exec() != QDialog::Accepted) return;
  // The entered password is stored in the settings and saved before the calibration dialog opens.
  p_.settings.calibrationPassword = password.password();
  SaveSettings();
  link::CTessadyn& link = p_.link.link();
  ui::CalibrationDialogModel model(doc::CalibrationFactsFrom(link, p_.settings),
                                   p_.document.calibration(), p_.prompt);
  CalibrationDialog dialog(
      model,
      [this, &link](const ui::CalibrationDialogModel::Outcome& outcome) {
        // The link converts with the logger's record of the store: it takes it anew.
        if (outcome.storeChanged) link.SetSensorSources(link.deviceStatus().sources());
        // A calibration is sent only when the outcome carries one.
        if (outcome.send) (void)doc::SendCalibration(link, *outcome.send, p_.prompt);
      },
      p_.window);
  dialog.exec();
}

bool LoggerDialogs::DefineSensors() {
  link::CTessadyn& link = p_.link.link();
  sensors::CSensorsDefinition& users = p_.document.userSensors();
  // The dialog works on a copy: Cancel leaves the definitions as they were.
  sensors::CSensorsDefinition working = users;
  // firstGeneration is true only when a logger is present and its record has the old layout.
  const bool firstGeneration = link.deviceStatus().loggerPresent() && link.loggerRecord().oldLayout;
  ui::DefineSensorDialogModel model(working, link.sensorList(), link.deviceStatus().catalogue(),
                                    p_.document.calibration(), firstGeneration, p_.prompt);
  DefineSensorDialog dialog(model, p_.window);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Only OK replaces the user's definitions. A failed save is reported, but the new definitions
  // stay in memory.
  users = working;
  if (const platform::Status saved = users.Save(); !saved.ok()) {
    (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
  }
  // The link takes the sensor sources anew and rebuilds its sensor list so the new definitions
  // take effect.
  link.SetSensorSources(link.deviceStatus().sources());
  link.RebuildSensorList();
  return true;
}

void LoggerDialogs::Refresh() {
  if (unitDialog_ != nullptr) unitDialog_->Refresh();
}

void LoggerDialogs::ShowStatusText(const std::string& text) {
  if (p_.statusBar) p_.statusBar(QString::fromStdString(text));
}

void LoggerDialogs::CloseStatusDialog() { p_.devices.CloseStatusDialog(); }

std::optional<ui::SetupValues> LoggerDialogs::EditSetup() {
  // Uses the running auto setup's unit count, or 1 when none runs.
  return ShowSetupDialog(true, autoSetup_ != nullptr ? autoSetup_->units() : 1);
}

void LoggerDialogs::CloseWindow() {
  // Hiding makes the window disappear at once, even though its deletion waits.
  if (unitDialog_ != nullptr) unitDialog_->hide();
  // Called from inside the auto setup: it goes once that call has returned.
  QMetaObject::invokeMethod(
      this, [this] { EndAutoSetup(); }, Qt::QueuedConnection);
}

}  // namespace orv::gui
