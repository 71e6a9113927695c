#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "doc/AutoSetup.h"
#include "doc/LoggerSetup.h"
#include "gui/dialogs/AutoSetupUnitDialog.h"
#include "gui/dialogs/SetupDialog.h"
#include "link/LinkListener.h"
#include "platform/Prompt.h"
#include "settings/Settings.h"
#include "ui/CommandRouter.h"
#include "ui/SetupDialogModel.h"

class QWidget;

namespace orv::gui {

class DeviceCommands;
class DocumentSession;
class LinkSession;

// The Logger menu's dialogs around a logger's setup: "Setup Logger" with its Setup dialog and
// send step, "Auto Setup" with its unit window, "Calibration" behind its password, and "Define
// New Sensors". The device operation finds the logger first; these act once it answered.
class LoggerDialogs final : public QObject, private doc::AutoSetupWindow {
  Q_OBJECT

 public:
  struct Ports {
    LinkSession& link;
    DocumentSession& document;
    DeviceCommands& devices;
    settings::CSettings& settings;
    platform::Prompt& prompt;
    QWidget* window;
    ui::CommandRouter& router;
    std::function<void(const QString&)> statusBar;
  };

  explicit LoggerDialogs(const Ports& ports);
  ~LoggerDialogs() override;
  LoggerDialogs(const LoggerDialogs&) = delete;
  LoggerDialogs& operator=(const LoggerDialogs&) = delete;

  void RegisterCommands();
  // Every notification of the link, in order.
  void OnLinkMessage(link::LinkMessage message, int first, int second);

  // The open Setup dialog and the auto setup's unit window, if any (tests drive them).
  [[nodiscard]] SetupDialog* setupDialog() const { return setupDialog_; }
  [[nodiscard]] AutoSetupUnitDialog* unitDialog() const { return unitDialog_; }
  [[nodiscard]] doc::AutoSetup* autoSetup() const { return autoSetup_.get(); }

 private:
  void RunOperation(int code);
  void RunSetup();
  void RunAutoSetup();
  void RunCalibration();
  // "Define New Sensors": true after OK, when the definitions were kept.
  bool DefineSensors();
  [[nodiscard]] std::optional<ui::SetupValues> ShowSetupDialog(bool autoSetup, int units);
  void SaveSettings();
  void EndAutoSetup();

  // AutoSetupWindow
  void Refresh() override;
  void ShowStatusText(const std::string& text) override;
  void CloseStatusDialog() override;
  std::optional<ui::SetupValues> EditSetup() override;
  void CloseWindow() override;

  Ports p_;
  doc::LoggerSetup setup_;
  std::unique_ptr<doc::AutoSetup> autoSetup_;
  QPointer<AutoSetupUnitDialog> unitDialog_;
  QPointer<SetupDialog> setupDialog_;
};

}  // namespace orv::gui
