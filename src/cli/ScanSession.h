#pragma once

#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/platform/QtClock.h"
#include "gui/platform/QtPortCatalog.h"
#include "gui/platform/QtSerialPort.h"
#include "gui/platform/QtTimerHost.h"
#include "link/CTessadyn.h"
#include "link/SettingsLinkAdapter.h"
#include "platform/Prompt.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"

namespace orv::cli {

inline constexpr int kDefaultScanTimeoutSeconds = 60;

// The options every command that scans for the device takes.
struct ScanOptions {
  std::vector<std::string> paths;  // --port, in order; empty: every port of the system
  std::string home;                // --home
  int timeoutSeconds = kDefaultScanTimeoutSeconds;
};

// Reads [--port PATH]... [--home DIR] [--timeout S] [--help]. Returns the exit code when the
// command should end here: 0 after printing the help, 2 after a usage error (reported on stderr
// as "<command>: ..."); nothing when the scan should run.
[[nodiscard]] std::optional<int> ParseScanOptions(const std::vector<std::string>& args,
                                                  const char* command,
                                                  void (*printHelp)(std::FILE* out),
                                                  ScanOptions& options);

// Reads the calibration store and the user-defined sensors of the program folder when they
// exist; missing files leave the defaults and are not created. Problems go to stderr.
void LoadSensorFiles(const std::string& folder, sensors::CSensorCalibration& calibration,
                     sensors::CSensorsDefinition& userSensors, const char* command);

// How a scan ended.
enum class ScanOutcome {
  kNoPort,      // none of the --port paths could be given a number
  kTimedOut,    // still scanning when the time ran out
  kIdentified,  // a device was identified
  kNotFound,    // the scan ended without identifying one (a cradle may still have answered)
};

// The link on the Qt adapters with the settings of the program folder, as the program runs it,
// for one scan from the command line. The link's messages go to stderr as "<command>: ...";
// every question is answered with OK.
class ScanSession {
 public:
  // Resolves and creates the program folder, loads its settings and gives the --port paths
  // their numbers. Null (the reason printed on stderr) when the folder cannot be used.
  [[nodiscard]] static std::unique_ptr<ScanSession> Open(const ScanOptions& options,
                                                         const char* command);
  ~ScanSession();
  ScanSession(const ScanSession&) = delete;
  ScanSession& operator=(const ScanSession&) = delete;

  // Runs the scan (the --port paths only, or every port) until it ends or the time runs out.
  // onStatusText sees the status text after each change the scan tells.
  ScanOutcome Run(const std::function<void(const std::string&)>& onStatusText = {});

  [[nodiscard]] link::CTessadyn& link() { return *link_; }
  [[nodiscard]] settings::CSettings& settings() { return settings_; }
  [[nodiscard]] platform::TimerHost& timers() { return timers_; }
  [[nodiscard]] platform::Clock& clock() { return clock_; }
  [[nodiscard]] platform::Prompt& prompt() { return prompt_; }
  [[nodiscard]] const std::string& folder() const { return folder_; }
  [[nodiscard]] int timeoutSeconds() const { return timeoutSeconds_; }

 private:
  class ConsolePrompt final : public platform::Prompt {
   public:
    explicit ConsolePrompt(std::string command) : command_(std::move(command)) {}
    int ShowMessage(const std::string& text, platform::MessageType type) override;

   private:
    std::string command_;
  };

  ScanSession(const ScanOptions& options, const char* command, std::string folder);

  std::string command_;
  std::string folder_;
  int timeoutSeconds_;
  bool scanAll_;
  std::vector<int> numbers_;
  // The application object comes first (Qt objects need it); the link is declared last so that
  // it is gone before its ports.
  QCoreApplication app_;
  gui::QtClock clock_;
  settings::CSettings settings_;
  std::unique_ptr<link::SettingsLinkAdapter> linkSettings_;
  gui::QtTimerHost timers_;
  gui::QtSerialPort port_;
  gui::QtPortCatalog catalog_;
  ConsolePrompt prompt_;
  std::unique_ptr<link::CTessadyn> link_;
};

}  // namespace orv::cli
