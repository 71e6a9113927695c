#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "gui/platform/QtClock.h"
#include "gui/platform/QtPortCatalog.h"
#include "gui/platform/QtSerialPort.h"
#include "gui/platform/QtTimerHost.h"
#include "link/CTessadyn.h"
#include "link/SettingsLinkAdapter.h"
#include "platform/ProgramFolder.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"

namespace orv::cli {
namespace {

constexpr int kDefaultTimeoutSeconds = 60;

void PrintHelp(std::FILE* out) {
  std::fprintf(
      out,
      "usage: orvantis-cli scan [--port PATH]... [--home DIR] [--timeout S]\n"
      "\n"
      "Runs the program's port scan once and tells what answered. The status texts are\n"
      "printed as they grow (a new line whenever the text starts over), then the result\n"
      "line and the link's counters.\n"
      "\n"
      "  --port PATH   scan only this device (may be given more than once: tried in order);\n"
      "                without it every serial port of the system is scanned, the last port\n"
      "                where a device answered first\n"
      "  --home DIR    program folder whose settings keep the last port (default: as the\n"
      "                program finds it: $ORVANTIS_HOME, $XDG_DATA_HOME/orvantis-plus/, ...)\n"
      "  --timeout S   give up after S seconds (default %d)\n"
      "\n"
      "Exit status: 0 when a device was identified, 1 when none was (or the time ran out),\n"
      "2 for a usage error.\n",
      kDefaultTimeoutSeconds);
}

// Messages of the link on the terminal; every question is answered with OK.
class ConsolePrompt final : public platform::Prompt {
 public:
  int ShowMessage(const std::string& text, platform::MessageType /*type*/) override {
    std::fprintf(stderr, "scan: %s\n", text.c_str());
    return platform::message_result::kOk;
  }
};

// Prints the status text as it grows and waits for the scan's outcome.
class ScanWatcher final : public link::LinkListener {
 public:
  ScanWatcher(link::CTessadyn& link, QEventLoop& loop) : link_(link), loop_(loop) {}

  void OnLinkMessage(link::LinkMessage message, int first, int /*second*/) override {
    if (message == link::LinkMessage::kLinkState && first == link::link_state::kStatusTextChanged) {
      Show(link_.StatusText());
    } else if (message == link::LinkMessage::kLinkState &&
               first == link::link_state::kDeviceIdentified) {
      found_ = true;
      done_ = true;
      loop_.quit();
    } else if (message == link::LinkMessage::kScanFinished) {
      found_ = first == 1;
      done_ = true;
      loop_.quit();
    }
  }

  // Ends the line in progress.
  void Finish() {
    if (!atLineStart_) std::fputc('\n', stdout);
    atLineStart_ = true;
    std::fflush(stdout);
  }

  [[nodiscard]] bool done() const { return done_; }
  [[nodiscard]] bool found() const { return found_; }

 private:
  void Show(const std::string& text) {
    if (text.size() >= shown_.size() && text.compare(0, shown_.size(), shown_) == 0) {
      Put(text.substr(shown_.size()));
    } else {
      Finish();
      Put(text);
    }
    shown_ = text;
    std::fflush(stdout);
  }
  void Put(const std::string& part) {
    if (part.empty()) return;
    std::fputs(part.c_str(), stdout);
    atLineStart_ = part.back() == '\n';
  }

  link::CTessadyn& link_;
  QEventLoop& loop_;
  std::string shown_;
  bool atLineStart_ = true;
  bool done_ = false;
  bool found_ = false;
};

std::string OneLine(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void PrintCounters(const link::LinkCounters& c) {
  std::printf(
      "Counters: %llu bytes received, %llu frames accepted (%llu logger, %llu cradle/receiver, "
      "%llu repeater), %llu checksum failures, %llu frames cut, %llu bytes skipped, %llu bytes "
      "dropped\n",
      static_cast<unsigned long long>(c.bytesReceived),
      static_cast<unsigned long long>(c.frames.FramesAccepted()),
      static_cast<unsigned long long>(c.frames.loggerStatuses),
      static_cast<unsigned long long>(c.frames.cradleStatuses),
      static_cast<unsigned long long>(c.frames.repeaterReplies),
      static_cast<unsigned long long>(c.frames.checksumFailures),
      static_cast<unsigned long long>(c.frames.framesCut),
      static_cast<unsigned long long>(c.frames.bytesSkipped),
      static_cast<unsigned long long>(c.bytesDropped));
}

int RunScan(const std::vector<std::string>& args) {
  std::vector<std::string> paths;
  std::string home;
  int timeoutSeconds = kDefaultTimeoutSeconds;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      PrintHelp(stdout);
      return 0;
    }
    if (i + 1 >= args.size() || (a != "--port" && a != "--home" && a != "--timeout")) {
      std::fprintf(stderr, "scan: unexpected argument '%s'\n\n", a.c_str());
      PrintHelp(stderr);
      return 2;
    }
    const std::string& v = args[++i];
    if (a == "--port") {
      paths.push_back(v);
    } else if (a == "--home") {
      home = v;
    } else {
      char* end = nullptr;
      const long s = std::strtol(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || s <= 0 || s > 86400) {
        std::fprintf(stderr, "scan: bad timeout '%s' (seconds, 1-86400)\n", v.c_str());
        return 2;
      }
      timeoutSeconds = static_cast<int>(s);
    }
  }

  std::string folder;
  platform::Status st =
      platform::ProgramFolder::Resolve(platform::ProgramFolder::FromEnvironment(home), folder);
  if (st) st = platform::ProgramFolder::Ensure(folder);
  if (!st) {
    std::fprintf(stderr, "scan: %s\n", st.ToString().c_str());
    return 1;
  }

  static int qtArgc = 1;
  static char qtName[] = "orvantis-cli";
  static char* qtArgv[] = {qtName, nullptr};
  QCoreApplication app(qtArgc, qtArgv);

  gui::QtClock clock;
  settings::CSettings settings(folder, sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromTicks(clock.NowLocalTicks()));
  if (const platform::Status loaded = settings.Load(); !loaded.ok()) {
    std::fprintf(stderr, "scan: %s\n", loaded.ToString().c_str());
  }
  link::SettingsLinkAdapter linkSettings(settings, [](const platform::Status& failed) {
    std::fprintf(stderr, "scan: %s\n", failed.ToString().c_str());
  });
  gui::QtTimerHost timers;
  gui::QtSerialPort port;
  gui::QtPortCatalog catalog;
  ConsolePrompt prompt;
  link::CTessadyn link(link::LinkPorts{timers, clock, port, catalog, prompt, linkSettings});

  std::vector<int> numbers;
  for (const std::string& p : paths) {
    const int n = link.AddPortPath(p);
    if (n == 0) {
      std::fprintf(stderr, "scan: no port number left for %s\n", p.c_str());
      continue;
    }
    if (!link.PortExists(n)) std::fprintf(stderr, "scan: %s does not exist\n", p.c_str());
    numbers.push_back(n);
  }

  // The numbers the status texts speak of, and the devices behind them.
  std::string known;
  for (int n = 1; n <= 255; ++n) {
    const std::string path = link.PathOf(n);
    if (path.empty()) continue;
    known += (known.empty() ? "" : ", ") + std::to_string(n) + " " + path;
    if (!link.PortExists(n)) known += " (not scanned)";
  }
  std::printf("Ports: %s\n", known.empty() ? "none" : known.c_str());

  QEventLoop loop;
  ScanWatcher watcher(link, loop);
  link.SetListener(&watcher);
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  deadline.start(timeoutSeconds * 1000);

  if (paths.empty()) {
    link.Start();
  } else if (numbers.empty()) {
    return 1;
  } else {
    link.ConnectToPorts(numbers);
  }
  if (!watcher.done()) loop.exec();
  watcher.Finish();

  const int current = link.CurrentPort();
  const std::string where =
      current > 0 ? link.PathOf(current) + " (port " + std::to_string(current) + ")" : "-";
  int exitCode = 1;
  if (!watcher.done()) {
    std::printf("Result: no answer within %d s (last port tried: %s)\n", timeoutSeconds,
                where.c_str());
  } else if (watcher.found()) {
    std::printf("Result: %s on %s\n", OneLine(link.StatusText()).c_str(), where.c_str());
    exitCode = 0;
  } else if (link.CradleFound()) {
    std::printf("Result: %s (a cradle answered on %s)\n", OneLine(link.StatusText()).c_str(),
                where.c_str());
  } else {
    std::printf("Result: %s\n", OneLine(link.StatusText()).c_str());
  }
  PrintCounters(link.Counters());
  std::fflush(stdout);
  link.SetListener(nullptr);
  return exitCode;
}

const CommandRegistration kScan{
    {"scan", "[--port PATH]... [--home DIR] [--timeout S]",
     "run the port scan once and print what answered (--help for details)", &RunScan}};

}  // namespace
}  // namespace orv::cli
