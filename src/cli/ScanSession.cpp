/*
 * Provides the setup shared by the scan-based commands. ParseScanOptions reads --port, --home and
 * --timeout, and ScanSession::Open resolves and creates the program folder. The constructor then
 * loads the settings and builds the link with the port numbers for the given paths. Run starts the
 * scan and spins a local event loop until a ScanWatcher sees identification or the end of the
 * scan, or the deadline passes. LoadSensorFiles reads the calibration store and the user-sensor
 * definitions from the same folder.
 */
#include "cli/ScanSession.h"

#include <QEventLoop>
#include <QTimer>
#include <cstdlib>
#include <utility>

#include "platform/ProgramFolder.h"
#include "sensors/SensorCatalogue.h"
#include "storage/FileIo.h"

namespace orv::cli {
namespace {

// QCoreApplication keeps references to its arguments for its whole life.
int qtArgc = 1;
char qtName[] = "orvantis-cli";
char* qtArgv[] = {qtName, nullptr};

// Waits for the scan's outcome and passes the status text on as it changes.
class ScanWatcher final : public link::LinkListener {
 public:
  // Only a reference to the callback is kept. Run's parameter outlives the watcher, which lives
  // only for that call.
  ScanWatcher(link::CTessadyn& link, QEventLoop& loop,
              const std::function<void(const std::string&)>& onStatusText)
      : link_(link), loop_(loop), onStatusText_(onStatusText) {}

  // Status text changes are passed on. Identification ends the wait as found, and the end of the
  // scan counts as found only when first is 1.
  void OnLinkMessage(link::LinkMessage message, int first, int /*second*/) override {
    if (message == link::LinkMessage::kLinkState && first == link::link_state::kStatusTextChanged) {
      if (onStatusText_) onStatusText_(link_.StatusText());
    } else if (message == link::LinkMessage::kLinkState &&
               first == link::link_state::kDeviceIdentified) {
      End(true);
    } else if (message == link::LinkMessage::kScanFinished) {
      End(first == 1);
    }
  }

  [[nodiscard]] bool done() const { return done_; }
  [[nodiscard]] bool found() const { return found_; }

 private:
  // Records the result before quitting the loop. Run reads done_ to tell a finished scan from a
  // deadline.
  void End(bool found) {
    found_ = found;
    done_ = true;
    loop_.quit();
  }

  link::CTessadyn& link_;
  QEventLoop& loop_;
  const std::function<void(const std::string&)>& onStatusText_;
  bool done_ = false;
  bool found_ = false;
};

}  // namespace

std::optional<int> ParseScanOptions(const std::vector<std::string>& args, const char* command,
                                    void (*printHelp)(std::FILE* out), ScanOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      printHelp(stdout);
      return 0;
    }
    // Every argument other than help must be one of the three options and have a value after it.
    // So a trailing "--port" is reported as an unexpected argument.
    if (i + 1 >= args.size() || (a != "--port" && a != "--home" && a != "--timeout")) {
      std::fprintf(stderr, "%s: unexpected argument '%s'\n\n", command, a.c_str());
      printHelp(stderr);
      return 2;
    }
    const std::string& v = args[++i];
    if (a == "--port") {
      options.paths.push_back(v);
    } else if (a == "--home") {
      options.home = v;
    } else {
      char* end = nullptr;
      // The whole text must be a base-10 number from 1 to 86400. "90s" stops end at 's' and is
      // rejected, and so is "0".
      const long s = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || s <= 0 || s > 86400) {
        std::fprintf(stderr, "%s: bad timeout '%s' (seconds, 1-86400)\n", command, v.c_str());
        return 2;
      }
      options.timeoutSeconds = static_cast<int>(s);
    }
  }
  return std::nullopt;
}

// Prompts are written to stderr with the command name and answered OK at once, without waiting for
// a reply.
int ScanSession::ConsolePrompt::ShowMessage(const std::string& text,
                                            platform::MessageType /*type*/) {
  std::fprintf(stderr, "%s: %s\n", command_.c_str(), text.c_str());
  return platform::message_result::kOk;
}

std::unique_ptr<ScanSession> ScanSession::Open(const ScanOptions& options, const char* command) {
  std::string folder;
  platform::Status st = platform::ProgramFolder::Resolve(
      platform::ProgramFolder::FromEnvironment(options.home), folder);
  // Ensure runs only when Resolve succeeded. Either failure is reported, and no session is made.
  if (st) st = platform::ProgramFolder::Ensure(folder);
  if (!st) {
    std::fprintf(stderr, "%s: %s\n", command, st.ToString().c_str());
    return nullptr;
  }
  return std::unique_ptr<ScanSession>(new ScanSession(options, command, std::move(folder)));
}

ScanSession::ScanSession(const ScanOptions& options, const char* command, std::string folder)
    : command_(command),
      folder_(std::move(folder)),
      timeoutSeconds_(options.timeoutSeconds),
      scanAll_(options.paths.empty()),
      app_(qtArgc, qtArgv),
      settings_(folder_, sensors::BuildSensorCatalogue(6),
                analysis::DateTime::FromTicks(clock_.NowLocalTicks())),
      prompt_(command_) {
  // A settings load failure is reported but is not fatal; the session goes on with the settings as
  // constructed.
  if (const platform::Status loaded = settings_.Load(); !loaded.ok()) {
    std::fprintf(stderr, "%s: %s\n", command_.c_str(), loaded.ToString().c_str());
  }
  linkSettings_ = std::make_unique<link::SettingsLinkAdapter>(
      settings_, [this](const platform::Status& failed) {
        std::fprintf(stderr, "%s: %s\n", command_.c_str(), failed.ToString().c_str());
      });
  link_ = std::make_unique<link::CTessadyn>(
      link::LinkPorts{timers_, clock_, port_, catalog_, prompt_, *linkSettings_});
  for (const std::string& p : options.paths) {
    const int n = link_->AddPortPath(p);
    // A result of 0 means no number was left, and that path is skipped. A path that does not exist
    // is still kept, so the scan tries it.
    if (n == 0) {
      std::fprintf(stderr, "%s: no port number left for %s\n", command_.c_str(), p.c_str());
      continue;
    }
    if (!link_->PortExists(n)) {
      std::fprintf(stderr, "%s: %s does not exist\n", command_.c_str(), p.c_str());
    }
    numbers_.push_back(n);
  }
}

ScanSession::~ScanSession() = default;

ScanOutcome ScanSession::Run(const std::function<void(const std::string&)>& onStatusText) {
  // Ports were named but none got a number, so there is nothing to scan.
  if (!scanAll_ && numbers_.empty()) return ScanOutcome::kNoPort;
  QEventLoop loop;
  ScanWatcher watcher(*link_, loop, onStatusText);
  link_->SetListener(&watcher);
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  deadline.start(timeoutSeconds_ * 1000);

  if (scanAll_) {
    link_->Start();
  } else {
    link_->ConnectToPorts(numbers_);
  }
  // Start or ConnectToPorts may already have delivered the end, and a quit called before exec does
  // not stop a later exec. Without this check the loop would wait for the deadline.
  if (!watcher.done()) loop.exec();
  // The listener is cleared before the watcher goes out of scope.
  link_->SetListener(nullptr);
  // Not done after the loop means the deadline quit it.
  if (!watcher.done()) return ScanOutcome::kTimedOut;
  return watcher.found() ? ScanOutcome::kIdentified : ScanOutcome::kNotFound;
}

namespace {

template <class Store>
void LoadIfPresent(Store& store, const std::string& path, const char* command) {
  const storage::FileReadResult file = storage::ReadWholeFile(path);
  // A missing file is skipped silently. Read or parse errors are reported but do not stop the
  // command.
  if (file.missing) return;
  platform::Status st = file.status;
  if (st.ok()) {
    // The path is set before the bytes are parsed, so the store knows its file whether or not
    // parsing succeeds.
    store.SetPath(path);
    st = store.FromBytes(file.bytes);
  }
  if (!st.ok()) std::fprintf(stderr, "%s: %s\n", command, st.ToString().c_str());
}

}  // namespace

void LoadSensorFiles(const std::string& folder, sensors::CSensorCalibration& calibration,
                     sensors::CSensorsDefinition& userSensors, const char* command) {
  LoadIfPresent(calibration, folder + sensors::CSensorCalibration::kFileName, command);
  LoadIfPresent(userSensors, folder + sensors::CSensorsDefinition::kFileName, command);
  // Runs whether or not the definitions file was present or parsed.
  userSensors.ComputeAll();
}

}  // namespace orv::cli
