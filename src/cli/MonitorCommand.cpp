// orvantis-cli monitor: the program's online monitoring without a window.
#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/ScanSession.h"
#include "doc/COrvantisDoc.h"
#include "doc/StoredData.h"
#include "notify/MailQueue.h"

namespace orv::cli {
namespace {

constexpr int kSignalPollMs = 100;
std::atomic<int> stopSignal{0};

void OnSignal(int signal) { stopSignal = signal; }

void PrintHelp(std::FILE* out) {
  std::fprintf(
      out,
      "usage: orvantis-cli monitor [--port PATH]... [--home DIR] [--timeout S] [--duration S]\n"
      "\n"
      "Finds the receiver or cradle as the program does and monitors its units without a\n"
      "window: collects their transmissions, evaluates alarms, stores the day files (and the\n"
      "text files when the settings ask for them) in the program folder's data folder and\n"
      "queues the e-mail alerts. One line per event on stdout:\n"
      "  online UNIT NAME | reading UNIT VALUE... | alarm UNIT on|off | offline UNIT |\n"
      "  alert SUBJECT | stored FILES\n"
      "On SIGINT or SIGTERM, or when the duration has passed, everything is stored and the\n"
      "command ends with exit status 0.\n"
      "\n"
      "  --port PATH    scan only this device (may be given more than once)\n"
      "  --home DIR     program folder (settings, calibration, data folder)\n"
      "  --timeout S    give up the scan after S seconds (default %d)\n"
      "  --duration S   monitor for S seconds (default: until interrupted)\n"
      "\n"
      "Exit status: 0 after monitoring, 1 when no device was found, 2 for a usage error.\n",
      kDefaultScanTimeoutSeconds);
}

// Prints what the monitoring tells the views.
class PrintedViews final : public doc::MonitorViews {
 public:
  explicit PrintedViews(doc::COrvantisDoc& doc) : doc_(doc) {}
  void UnitOnline(int unit, const storage::DataSetRecord& group) override {
    std::printf("online %d %s\n", unit, group.name.c_str());
  }
  void UnitMarked(int unit, bool marked) override {
    const doc::OnlineMonitor* monitor = doc_.monitor();
    const bool offline =
        monitor != nullptr && monitor->state(unit).linkState == doc::UnitState::kOffline;
    if (marked && offline) {
      std::printf("offline %d\n", unit);
    } else {
      std::printf("alarm %d %s\n", unit, marked ? "on" : "off");
    }
  }
  void UnitReadings(int unit, const std::string& timeText) override {
    doc::OnlineMonitor* monitor = doc_.monitor();
    if (monitor == nullptr) return;
    std::string line = "reading " + std::to_string(unit) + " " + timeText;
    for (const storage::DataSetRecord* c :
         std::as_const(doc_.data()).ChannelsOf(monitor->state(unit).groupId)) {
      if (c->values && !c->values->empty()) {
        // A point as decimal mark whatever the locale, for whoever reads these lines.
        char value[48];
        const auto end =
            std::to_chars(value, value + sizeof value, static_cast<double>(c->values->back()),
                          std::chars_format::fixed, 2);
        line += " " + std::string(value, end.ptr);
      }
    }
    std::printf("%s\n", line.c_str());
  }
  void UnitEvaluated(int, int) override {}
  void UnitRemoved(int unit) override { std::printf("removed %d\n", unit); }

 private:
  doc::COrvantisDoc& doc_;
};

// The alerts, printed as they are queued, then kept for the sender.
class PrintedAlerts final : public notify::AlertQueue {
 public:
  void QueueMail(const std::string& subject) override {
    std::printf("alert %s\n", subject.c_str());
    queue_.QueueMail(subject);
  }
  void StartMailPump() override { queue_.StartMailPump(); }

 private:
  notify::MailQueue queue_;
};

// Stores through the day files and says how many groups each store wrote.
class PrintedStore final : public doc::DayStore {
 public:
  explicit PrintedStore(doc::StoredData& store) : store_(store) {}
  bool ContinueToday(storage::DataSetRecord& group,
                     const std::vector<storage::DataSetRecord*>& channels) override {
    return store_.ContinueToday(group, channels);
  }
  bool StoreGroup(std::uint32_t groupId, bool midnight, bool toBackup) override {
    const bool written = store_.StoreGroup(groupId, midnight, toBackup);
    if (written) std::printf("stored 1\n");
    return written;
  }
  void StoreAll(bool midnight) override {
    store_.StoreAll(midnight);
    std::printf("stored all%s\n", midnight ? " (midnight)" : "");
  }
  void StoreToBackup(std::uint32_t groupId) override { store_.StoreToBackup(groupId); }

 private:
  doc::StoredData& store_;
};

struct NoSiren final : platform::SoundPlayer {
  void StartSiren() override {}
  void StopSiren() override {}
  [[nodiscard]] bool IsSirenPlaying() const override { return false; }
};

int RunMonitor(const std::vector<std::string>& args) {
  std::vector<std::string> scanArgs;
  int durationSeconds = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--duration") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "monitor: --duration needs a number of seconds\n");
        return 2;
      }
      try {
        std::size_t used = 0;
        durationSeconds = std::stoi(args[i + 1], &used);
        if (used != args[i + 1].size() || durationSeconds <= 0) throw std::invalid_argument("");
      } catch (const std::exception&) {
        std::fprintf(stderr, "monitor: --duration takes a positive number of seconds\n");
        return 2;
      }
      ++i;
      continue;
    }
    scanArgs.push_back(args[i]);
  }
  ScanOptions options;
  if (const auto exitCode = ParseScanOptions(scanArgs, "monitor", &PrintHelp, options)) {
    return *exitCode;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  sensors::CSensorCalibration calibration;
  sensors::CSensorsDefinition userSensors;
  const std::unique_ptr<ScanSession> session = ScanSession::Open(options, "monitor");
  if (!session) return 1;
  LoadSensorFiles(session->folder(), calibration, userSensors, "monitor");

  NoSiren siren;
  doc::COrvantisDoc doc({session->link(), session->settings(), calibration, userSensors,
                         session->timers(), session->clock(), session->prompt(), siren});
  PrintedStore store(doc.stored());
  PrintedViews views(doc);
  PrintedAlerts alerts;
  doc.StartMonitoring(views, alerts, &store);

  struct Forward final : link::LinkListener {
    explicit Forward(doc::COrvantisDoc& d) : doc(d) {}
    void OnLinkMessage(link::LinkMessage m, int a, int b) override { doc.OnLinkMessage(m, a, b); }
    doc::COrvantisDoc& doc;
  } forward(doc);

  const ScanOutcome outcome = session->Run();
  if (outcome != ScanOutcome::kIdentified) {
    std::fprintf(stderr, "monitor: no device found\n");
    return 1;
  }
  std::printf("monitoring %s\n", session->link().PathOf(session->link().CurrentPort()).c_str());
  session->link().SetListener(&forward);

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [] {
    if (stopSignal != 0) QCoreApplication::quit();
  });
  poll.start(kSignalPollMs);
  if (durationSeconds > 0)
    QTimer::singleShot(durationSeconds * 1000, [] { QCoreApplication::quit(); });
  QCoreApplication::exec();
  session->link().SetListener(nullptr);
  store.StoreAll(false);
  return 0;
}

const CommandRegistration kMonitor{
    {"monitor", "[--port PATH]... [--home DIR] [--timeout S] [--duration S]",
     "monitor the units online without a window, storing day files (--help for details)",
     &RunMonitor}};

}  // namespace
}  // namespace orv::cli
