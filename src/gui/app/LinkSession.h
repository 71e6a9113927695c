#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/dialogs/LinkStatusWindow.h"
#include "gui/platform/QtPortCatalog.h"
#include "gui/platform/QtSerialPort.h"
#include "link/CTessadyn.h"
#include "link/LinkSettings.h"
#include "platform/Status.h"
#include "settings/Settings.h"
#include "ui/CommandLine.h"
#include "ui/CommandRouter.h"
#include "ui/LinkStatusModel.h"

namespace orv::sim {
class PtySimulator;
}

namespace orv::gui {

// The program's link to the devices: the real serial port and port catalogue, the
// link with its last port kept in the settings file, the simulator when asked for,
// the link status window and the Communication Setup command. It hears the link's
// notifications and shows the status text in the window and the status bar.
class LinkSession final : public QObject, private link::LinkListener {
  Q_OBJECT

 public:
  // settings may be null: the last port is then kept for this run only.
  // statusBar receives the status text on one line.
  LinkSession(platform::TimerHost& timers, platform::Clock& clock, platform::Prompt& prompt,
              settings::CSettings* settings, QWidget* window,
              std::function<void(const QString&)> statusBar);
  ~LinkSession() override;
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  // Starts the simulator as the command line asks, makes the --port paths known and
  // starts the first scan: the named devices (--port, then the simulator) are tried
  // first, then every other port. A simulator that cannot start is reported in the
  // result; the scan runs all the same.
  platform::Status Start(const ui::CommandLineOptions& options);
  void RegisterCommands(ui::CommandRouter& router);
  // Whoever else hears the link (the device commands): told every notification after the
  // status window has taken it. operationRunning tells whether a device operation runs,
  // which closes the status window once the device is identified.
  void SetForward(std::function<void(link::LinkMessage, int, int)> forward,
                  std::function<bool()> operationRunning);
  void CloseStatusWindow();
  // Shows someone else's notice (a mail that could not be sent) in the status window, with "OK".
  void ShowNotice(const std::string& text);
  // Runs the Communication Setup dialog and carries out the user's choice.
  void OpenCommSetup();

  [[nodiscard]] link::CTessadyn& link() { return *link_; }
  [[nodiscard]] sim::PtySimulator* simulator() const { return simulator_.get(); }
  // How many units the running simulator has (0: none runs).
  [[nodiscard]] int simulatedUnits() const { return simulator_ ? simulatedUnits_ : 0; }
  [[nodiscard]] LinkStatusWindow* statusWindow() const { return window_; }
  [[nodiscard]] const ui::LinkStatusModel& statusModel() const { return status_; }
  // The built dialog, while it is open (tests drive it).
  [[nodiscard]] QWidget* commSetupDialog() const { return commSetup_; }

  // Whether the simulator starts: always, never, or when no USB serial device is there.
  [[nodiscard]] static bool WantsSimulator(ui::SimulateMode mode,
                                           const std::vector<platform::PortEntry>& ports);

 private:
  void OnLinkMessage(link::LinkMessage message, int first, int second) override;
  void ShowStatus();
  void UpdateCounters();

  platform::Prompt& prompt_;
  QPointer<QWidget> mainWindow_;
  std::function<void(const QString&)> statusBar_;
  std::function<void(link::LinkMessage, int, int)> forward_;
  std::function<bool()> operationRunning_;
  QtSerialPort port_;
  QtPortCatalog catalog_;
  std::unique_ptr<link::LinkSettings> settings_;
  std::unique_ptr<sim::PtySimulator> simulator_;
  int simulatedUnits_ = 0;
  std::unique_ptr<link::CTessadyn> link_;
  ui::LinkStatusModel status_;
  QPointer<LinkStatusWindow> window_;
  QPointer<QWidget> commSetup_;
  QTimer countersTimer_;
};

}  // namespace orv::gui
