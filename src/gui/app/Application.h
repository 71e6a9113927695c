#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "gui/dialogs/QtPrompt.h"
#include "gui/platform/QtClock.h"
#include "gui/platform/QtSoundPlayer.h"
#include "gui/platform/QtTimerHost.h"
#include "ui/CommandLine.h"
#include "ui/CommandRouter.h"
#include "ui/DisplaySettingsStore.h"
#include "ui/MainFrameFlags.h"
#include "ui/WindowPlacementTracker.h"

namespace orv::gui {

class DesktopAlarms;
class DeviceCommands;
class DocumentSession;
class LoggerDialogs;
class KeychainSecretStore;
class LinkSession;
class MailSession;
class MainWindow;
class SingleInstance;

// The running program: resolves the program folder, makes sure only one
// instance runs per folder, creates the main window and registers the
// commands that are built. Later parts of the program hook in through
// router(), the ports and the setters below.
class Application final : public QObject {
  Q_OBJECT

 public:
  explicit Application(ui::CommandLineOptions options, QObject* parent = nullptr);
  ~Application() override;

  // Everything up to the shown main window. Returns the exit code when the
  // program must end now (another instance took the files: 0; start-up failed:
  // 1), or -1 when the event loop should run.
  int Start();
  // Start() and then the event loop; returns the program's exit code.
  int Run();

  [[nodiscard]] const ui::CommandLineOptions& options() const { return options_; }
  // Absolute, ending with '/'.
  [[nodiscard]] const std::string& programFolder() const { return programFolder_; }
  [[nodiscard]] ui::CommandRouter& router() { return router_; }
  [[nodiscard]] platform::TimerHost& timers() { return timers_; }
  [[nodiscard]] platform::Clock& clock() { return clock_; }
  [[nodiscard]] platform::Prompt& prompt() { return prompt_; }
  [[nodiscard]] platform::SoundPlayer& sound() { return sound_; }
  [[nodiscard]] MainWindow* mainWindow() const { return window_.get(); }
  // The link to the devices, once the main window exists.
  [[nodiscard]] LinkSession* linkSession() const { return link_.get(); }
  // The Logger menu's device commands, once the link exists.
  [[nodiscard]] DeviceCommands* deviceCommands() const { return devices_.get(); }
  // The document with its data sets and online monitoring, once the link exists (none when
  // the program runs without a settings file).
  [[nodiscard]] DocumentSession* documentSession() const { return document_.get(); }
  // Alarms on the desktop (notifications, tray icon), with the document.
  [[nodiscard]] DesktopAlarms* desktopAlarms() const { return alarms_.get(); }
  // Setup Logger, Auto Setup, Calibration and Define New Sensors, with the document.
  [[nodiscard]] LoggerDialogs* loggerDialogs() const { return loggerDialogs_.get(); }
  // The main window's enable and check flags; after changing them call
  // router().NotifyChanged() so the menu and toolbar follow.
  [[nodiscard]] ui::MainFrameFlags& frameFlags() { return frameFlags_; }

  [[nodiscard]] ui::DisplaySettingsStore& displaySettings() { return *displaySettings_; }
  // Replaces the in-memory store (the settings file supplies the real one).
  void SetDisplaySettingsStore(std::unique_ptr<ui::DisplaySettingsStore> store);
  // Told after OK in Display Properties, so the views can redraw.
  void SetDisplaySettingsApplied(std::function<void(const ui::DisplaySettings&)> applied);
  // Receives files to open: those of the command line and those handed over by
  // later instances. Until a handler is set they wait in pendingFiles().
  void SetOpenFilesHandler(std::function<void(const QStringList&)> handler);
  [[nodiscard]] const QStringList& pendingFiles() const { return pendingFiles_; }

 private:
  void RegisterCommands();
  void OpenFiles(const QStringList& files);
  void ShowHelp();
  // Creates the link once the windows exist and starts its first scan.
  void StartLink();
  // Into the settings file when there is one, else into the user's profile.
  void SavePlacement(const ui::WindowPlacement& placement);

  ui::CommandLineOptions options_;
  std::string programFolder_;
  QtTimerHost timers_;
  QtClock clock_;
  QtPrompt prompt_;
  QtSoundPlayer sound_;
  ui::CommandRouter router_;
  ui::MainFrameFlags frameFlags_;
  // The keyring of the mail password; outlives the settings that use it.
  std::unique_ptr<KeychainSecretStore> secrets_;
  std::unique_ptr<ui::DisplaySettingsStore> displaySettings_;
  std::function<void(const ui::DisplaySettings&)> displayApplied_;
  std::function<void(const QStringList&)> openFiles_;
  QStringList pendingFiles_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<LinkSession> link_;
  std::unique_ptr<DeviceCommands> devices_;
  std::unique_ptr<DocumentSession> document_;
  std::unique_ptr<DesktopAlarms> alarms_;
  std::unique_ptr<MailSession> mail_;
  std::unique_ptr<LoggerDialogs> loggerDialogs_;
};

}  // namespace orv::gui
