/*
 * Implements the `scan` command. It opens a ScanSession, lists the port numbers the link knows
 * with their device paths, and runs one scan while StatusTextPrinter echoes the growing status
 * text. It then prints a result line and the link's frame counters. Only an identified device
 * gives exit status 0.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/ScanSession.h"
#include "link/CTessadyn.h"

namespace orv::cli {
namespace {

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
      kDefaultScanTimeoutSeconds);
}

// Prints the status text as it grows: a new line whenever the text starts over.
class StatusTextPrinter {
 public:
  // The text printed so far is kept in shown_, and only the new tail is written. For example,
  // "Scanning" followed by "Scanning port 3" writes " port 3". A text that does not start with
  // shown_, such as "Cradle", ends the line and is written in full.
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

  // Ends the line in progress.
  void Finish() {
    // A newline is added only when the last part written did not end with one, so lines never come
    // out doubled or empty.
    if (!atLineStart_) std::fputc('\n', stdout);
    atLineStart_ = true;
    std::fflush(stdout);
  }

 private:
  void Put(const std::string& part) {
    if (part.empty()) return;
    std::fputs(part.c_str(), stdout);
    atLineStart_ = part.back() == '\n';
  }

  std::string shown_;
  bool atLineStart_ = true;
};

// Each newline becomes one space, but never at the start or after another space, and trailing
// spaces are dropped. For example, "a\n\nb\n" gives "a b".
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

// Every counter is cast to unsigned long long to match %llu whatever the field types are.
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
  ScanOptions options;
  if (const auto exitCode = ParseScanOptions(args, "scan", &PrintHelp, options)) return *exitCode;
  const std::unique_ptr<ScanSession> session = ScanSession::Open(options, "scan");
  if (!session) return 1;
  link::CTessadyn& link = session->link();

  // The numbers the status texts speak of, and the devices behind them.
  std::string known;
  // Numbers 1 to 255 are probed, and an empty path means the number is unused. Paths added with
  // --port that do not exist are marked "(not scanned)".
  for (int n = 1; n <= 255; ++n) {
    const std::string path = link.PathOf(n);
    if (path.empty()) continue;
    known += (known.empty() ? "" : ", ") + std::to_string(n) + " " + path;
    if (!link.PortExists(n)) known += " (not scanned)";
  }
  std::printf("Ports: %s\n", known.empty() ? "none" : known.c_str());

  StatusTextPrinter printer;
  const ScanOutcome outcome =
      session->Run([&printer](const std::string& text) { printer.Show(text); });
  // kNoPort means no --port path got a number. The session has already said why, so no result line
  // or counters follow.
  if (outcome == ScanOutcome::kNoPort) return 1;
  printer.Finish();

  const int current = link.CurrentPort();
  const std::string where =
      current > 0 ? link.PathOf(current) + " (port " + std::to_string(current) + ")" : "-";
  int exitCode = 1;
  if (outcome == ScanOutcome::kTimedOut) {
    std::printf("Result: no answer within %d s (last port tried: %s)\n", options.timeoutSeconds,
                where.c_str());
  } else if (outcome == ScanOutcome::kIdentified) {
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
  return exitCode;
}

const CommandRegistration kScan{
    {"scan", "[--port PATH]... [--home DIR] [--timeout S]",
     "run the port scan once and print what answered (--help for details)", &RunScan}};

}  // namespace
}  // namespace orv::cli
