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
#include "gui/platform/CurlSmtpTransport.h"
#include "gui/platform/KeychainSecretStore.h"
#include "notify/MailQueue.h"
#include "notify/MailSender.h"
#include "platform/SecretFile.h"

namespace orv::cli {
namespace {

// The interval in milliseconds at which the Qt timer checks stopSignal. The signal handler itself
// only records the signal.
constexpr int kSignalPollMs = 100;
// Zero until SIGINT or SIGTERM arrives. OnSignal writes it, and the poll timer in the event loop
// reads it.
std::atomic<int> stopSignal{0};

// Only the atomic store happens in the handler. Quitting the event loop is left to the poll timer.
void OnSignal(int signal) { stopSignal = signal; }

void PrintHelp(std::FILE* out) {
  std::fprintf(
      out,
      "usage: orvantis-cli monitor [--port PATH]... [--home DIR] [--timeout S] [--duration S]\n"
      "                            [--smtp-password-file FILE] [--smtp-ca-file FILE]\n"
      "\n"
      "Finds the receiver or cradle as the program does and monitors its units without a\n"
      "window: collects their transmissions, evaluates alarms, stores the day files (and the\n"
      "text files when the settings ask for them) in the program folder's data folder and\n"
      "mails the alerts as the settings' mail properties say. One line per event on stdout:\n"
      "  online UNIT NAME | reading UNIT VALUE... | alarm UNIT on|off | offline UNIT |\n"
      "  alert SUBJECT | mailed SUBJECT | mail failed SUBJECT | stored FILES\n"
      "On SIGINT or SIGTERM, or when the duration has passed, everything is stored and the\n"
      "command ends with exit status 0; alerts not mailed by then are listed as\n"
      "  mail unsent SUBJECT\n"
      "\n"
      "  --port PATH    scan only this device (may be given more than once)\n"
      "  --home DIR     program folder (settings, calibration, data folder)\n"
      "  --timeout S    give up the scan after S seconds (default %d)\n"
      "  --duration S   monitor for S seconds (default: until interrupted)\n"
      "  --smtp-password-file FILE\n"
      "                 the mail server's password, the first line of FILE, which only its\n"
      "                 owner may read (default: the password in the keyring)\n"
      "  --smtp-ca-file FILE\n"
      "                 also trust a mail server certificate signed by one of the CAs\n"
      "                 in FILE (a private CA)\n"
      "\n"
      "Exit status: 0 after monitoring, 1 when no device was found, 2 for a usage error.\n",
      kDefaultScanTimeoutSeconds);
}

// Prints what the monitoring tells the views.
class PrintedViews final : public doc::MonitorViews {
 public:
  // Keeps the document so that later events can look up the unit's state and its channel data.
  explicit PrintedViews(doc::COrvantisDoc& doc) : doc_(doc) {}
  void UnitOnline(int unit, const storage::DataSetRecord& group) override {
    std::printf("online %d %s\n", unit, group.name.c_str());
  }
  // A mark on a unit whose link state is offline prints "offline". Any other mark, and every
  // unmark, prints "alarm on" or "alarm off".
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
  // Builds one line holding the newest sample of each channel in the unit's group. Channels
  // without samples are skipped, so the number of values can differ from line to line.
  void UnitReadings(int unit, const std::string& timeText) override {
    doc::OnlineMonitor* monitor = doc_.monitor();
    if (monitor == nullptr) return;
    std::string line = "reading " + std::to_string(unit) + " " + timeText;
    for (const storage::DataSetRecord* c :
         std::as_const(doc_.data()).ChannelsOf(monitor->state(unit).groupId)) {
      if (c->values && !c->values->empty()) {
        // A point as decimal mark whatever the locale, for whoever reads these lines.
        char value[48];
        // Fixed notation with two decimals, so 21.456f prints as "21.46" in every locale.
        const auto end =
            std::to_chars(value, value + sizeof value, static_cast<double>(c->values->back()),
                          std::chars_format::fixed, 2);
        line += " " + std::string(value, end.ptr);
      }
    }
    std::printf("%s\n", line.c_str());
  }
  // Evaluation events produce no output.
  void UnitEvaluated(int, int) override {}
  void UnitRemoved(int unit) override { std::printf("removed %d\n", unit); }

 private:
  doc::COrvantisDoc& doc_;
};

// The alerts, printed as they are queued, then kept for the sender.
class PrintedAlerts final : public notify::AlertQueue {
 public:
  // The subject is printed at once and then kept by the inner MailQueue until the sender takes it.
  void QueueMail(const std::string& subject) override {
    std::printf("alert %s\n", subject.c_str());
    queue_.QueueMail(subject);
  }
  void StartMailPump() override { queue_.StartMailPump(); }
  // Exposed so the MailSender can draw from the queue and the shutdown can list subjects still
  // waiting.
  [[nodiscard]] notify::MailQueue& queue() { return queue_; }

 private:
  notify::MailQueue queue_;
};

// What became of each alert; a failure also says why on stderr, on one line.
struct PrintedMail final : notify::MailEvents {
  void MailSent(const std::string& subject) override {
    std::printf("mailed %s\n", subject.c_str());
  }
  // kFailureText may span lines, so its newlines become spaces to keep the stderr notice on one
  // line.
  void MailFailed(const std::string& subject) override {
    std::printf("mail failed %s\n", subject.c_str());
    std::string notice = notify::MailSender::kFailureText;
    for (char& c : notice) {
      if (c == '\n') c = ' ';
    }
    std::fprintf(stderr, "monitor: %s\n", notice.c_str());
  }
};

// The mail password: from the file when one is named, else what the settings hold, else the
// keyring. Without one a server that asks for a login refuses the alerts, so say so now.
void FindMailPassword(settings::CSettings& settings, const std::string& fromFile) {
  // A password file overrides everything. Otherwise the keyring is consulted only when
  // notifications are on, the server needs authentication and the settings hold no password.
  settings::MailSettings& mail = settings.mail;
  if (!fromFile.empty()) {
    mail.password = fromFile;
    return;
  }
  if (mail.notificationsOn == 0 || mail.authentication == 0 || !mail.password.empty()) return;
  gui::KeychainSecretStore keyring;
  // An unavailable keyring, or a failed read that is only reported, falls through to the
  // empty-password warning below.
  if (keyring.Available()) {
    if (const platform::Status st =
            keyring.Get(settings::CSettings::kMailPasswordKey, mail.password);
        !st.ok()) {
      std::fprintf(stderr, "monitor: the mail password cannot be read from the keyring: %s\n",
                   st.message().c_str());
    }
  }
  if (mail.password.empty()) {
    std::fprintf(stderr,
                 "monitor: the mail server asks for a login, but no password is known here; "
                 "give one with --smtp-password-file FILE\n");
  }
}

// Stores through the day files and says how many groups each store wrote.
class PrintedStore final : public doc::DayStore {
 public:
  // Forwards every call to StoredData and adds a stdout line for each store that happened.
  explicit PrintedStore(doc::StoredData& store) : store_(store) {}
  bool ContinueToday(storage::DataSetRecord& group,
                     const std::vector<storage::DataSetRecord*>& channels) override {
    return store_.ContinueToday(group, channels);
  }
  bool StoreGroup(std::uint32_t groupId, bool midnight, bool toBackup) override {
    const bool written = store_.StoreGroup(groupId, midnight, toBackup);
    // "stored 1" is printed only when StoreGroup reports that it wrote the group.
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

// No sound output: the siren calls do nothing and it never reports playing.
struct NoSiren final : platform::SoundPlayer {
  void StartSiren() override {}
  void StopSiren() override {}
  [[nodiscard]] bool IsSirenPlaying() const override { return false; }
};

// Monitor's own options (--smtp-password-file, --smtp-ca-file, --duration) are taken out first.
// Everything else goes to ParseScanOptions, so the scan options keep their meaning and messages.
int RunMonitor(const std::vector<std::string>& args) {
  std::vector<std::string> scanArgs;
  int durationSeconds = 0;
  std::string mailPassword;
  gui::CurlSmtpTransport::Options mailOptions;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Both mail options need a following argument. The password file is read here, and a failure
    // to read it counts as a usage error with exit 2.
    if (args[i] == "--smtp-password-file" || args[i] == "--smtp-ca-file") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "monitor: %s needs a file\n", args[i].c_str());
        return 2;
      }
      if (args[i] == "--smtp-ca-file") {
        mailOptions.caFile = args[i + 1];
      } else if (const platform::Status st = platform::SecretFile::Read(args[i + 1], mailPassword);
                 !st.ok()) {
        std::fprintf(stderr, "monitor: %s\n", st.ToString().c_str());
        return 2;
      }
      ++i;
      continue;
    }
    if (args[i] == "--duration") {
      if (i + 1 >= args.size()) {
        std::fprintf(stderr, "monitor: --duration needs a number of seconds\n");
        return 2;
      }
      try {
        std::size_t used = 0;
        // The whole text must be a number above zero. "30s" fails because used is 2 of 3
        // characters, "0" and "-5" fail the sign test, and out-of-range text throws from stoi and
        // is caught.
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
  // A value is returned only when the command must end: 0 after help, 2 after a usage error.
  if (const auto exitCode = ParseScanOptions(scanArgs, "monitor", &PrintHelp, options)) {
    return *exitCode;
  }
  // Line buffering makes each event line appear as soon as it is printed, even when stdout is a
  // pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  sensors::CSensorCalibration calibration;
  sensors::CSensorsDefinition userSensors;
  const std::unique_ptr<ScanSession> session = ScanSession::Open(options, "monitor");
  if (!session) return 1;
  // The sensor files come after the session because the program folder is resolved by
  // ScanSession::Open.
  LoadSensorFiles(session->folder(), calibration, userSensors, "monitor");

  FindMailPassword(session->settings(), mailPassword);

  NoSiren siren;
  doc::COrvantisDoc doc({session->link(), session->settings(), calibration, userSensors,
                         session->timers(), session->clock(), session->prompt(), siren});
  PrintedStore store(doc.stored());
  PrintedViews views(doc);
  PrintedAlerts alerts;
  gui::CurlSmtpTransport transport(mailOptions);
  // Only failed transport reports are shown. Other status numbers are ignored.
  QObject::connect(&transport, &gui::CurlSmtpTransport::Reported,
                   [](int number, const QString& text) {
                     if (number == platform::smtp_status::kFailed) {
                       std::fprintf(stderr, "monitor: mail: %s\n", text.toLocal8Bit().constData());
                     }
                   });
  PrintedMail mailed;
  // The sender reads subjects from the alert queue and server details from the settings' mail
  // properties. The pump set next makes each queued alert start the sender.
  notify::MailSender sender(
      {alerts.queue(), session->settings().mail, session->timers(), transport, mailed});
  alerts.queue().SetPump([&sender] { sender.StartMailPump(); });
  doc.StartMonitoring(views, alerts, &store);

  // Forward relays link messages to the document. It is installed only after the scan, because Run
  // puts its own watcher on the link and clears the listener when it returns.
  struct Forward final : link::LinkListener {
    explicit Forward(doc::COrvantisDoc& d) : doc(d) {}
    void OnLinkMessage(link::LinkMessage m, int a, int b) override { doc.OnLinkMessage(m, a, b); }
    doc::COrvantisDoc& doc;
  } forward(doc);

  const ScanOutcome outcome = session->Run();
  // Any outcome other than identification, including a timeout, ends the command with exit status
  // 1.
  if (outcome != ScanOutcome::kIdentified) {
    std::fprintf(stderr, "monitor: no device found\n");
    return 1;
  }
  std::printf("monitoring %s\n", session->link().PathOf(session->link().CurrentPort()).c_str());
  session->link().SetListener(&forward);

  // The handlers are installed only once monitoring starts. An interrupt during the scan keeps its
  // default action.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [] {
    if (stopSignal != 0) QCoreApplication::quit();
  });
  poll.start(kSignalPollMs);
  if (durationSeconds > 0)
    QTimer::singleShot(durationSeconds * 1000, [] { QCoreApplication::quit(); });
  // Returns once the poll timer sees a signal or the duration timer fires. Without --duration only
  // a signal ends it.
  QCoreApplication::exec();
  // Detaching the document first keeps link messages from reaching it during the shutdown steps.
  session->link().SetListener(nullptr);
  // Mail stops first, as when the program closes; nothing queued goes unmentioned.
  for (const std::string& subject : alerts.queue().queued()) {
    std::printf("mail unsent %s\n", subject.c_str());
  }
  // The pump is cleared before CloseMail so nothing can start sending again while mail closes.
  alerts.queue().SetPump({});
  sender.CloseMail();
  // A final non-midnight store of every group, which prints "stored all".
  store.StoreAll(false);
  return 0;
}

const CommandRegistration kMonitor{
    {"monitor",
     "[--port PATH]... [--home DIR] [--timeout S] [--duration S] [--smtp-password-file FILE] "
     "[--smtp-ca-file FILE]",
     "monitor the units online without a window, storing day files (--help for details)",
     &RunMonitor}};

}  // namespace
}  // namespace orv::cli
