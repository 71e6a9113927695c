/*
 * Turns the simulate options into simulator settings, starts simulated devices on a new
 * pseudo-terminal, prints its path and serves until SIGINT or SIGTERM arrives, then prints the
 * line's byte, frame and fault totals and stops the simulator. Option errors end the command at
 * once with 2, and a failed start ends it with 1. The signal mask has to be set before the
 * simulator is started, so that threads started after it inherit the mask. The command joins the
 * command table through the static registration at the end.
 */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <pthread.h>

#include "cli/CliCommand.h"
#include "sim/DeviceSpec.h"
#include "sim/FaultInjector.h"
#include "sim/PtySimulator.h"

namespace orv::cli {
namespace {

void PrintHelp(std::FILE* out) {
  std::fprintf(
      out,
      "usage: orvantis-cli simulate [--devices WHAT] [--link PATH] [--seed N] [--faults LIST]\n"
      "\n"
      "Starts simulated devices on a new pseudo-terminal, prints the path to open (one line)\n"
      "and serves the devices until interrupted (Ctrl+C or SIGTERM). Default devices: a\n"
      "receiver with three units.\n"
      "\n"
      "  --devices WHAT  which devices sit on the line (may be given more than once)\n"
      "  --link PATH     also name the terminal by a symbolic link at PATH (removed on exit)\n"
      "  --seed N        seed of the simulated readings and of random faults (default 1)\n"
      "  --faults LIST   faults on the frames the devices send, comma-separated:\n"
      "                    corrupt=P|every:N  one byte changed\n"
      "                    drop=P|every:N     one byte left out\n"
      "                    checksum=P|every:N the check byte off by one\n"
      "                    cut=P|every:N      the frame cut short\n"
      "                    silent=after:N     no frames after the Nth\n"
      "                    silentfor=MS       ... for MS milliseconds, then frames again\n"
      "                  P is a probability per frame (0-1), every:N hits every Nth frame.\n"
      "\n%s",
      sim::DeviceSpecHelp());
}

int RunSimulate(const std::vector<std::string>& args) {
  sim::PtyOptions options;
  bool devicesGiven = false;
  sim::DeviceSpec deviceList;
  // Each option takes its value from the next argument; --help is honoured wherever it stands and
  // ends the command with 0, even after other options.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      PrintHelp(stdout);
      return 0;
    }
    // An unknown option and a known option with nothing after it are both usage errors, e.g.
    // "--seed" given as the last argument.
    if (i + 1 >= args.size() ||
        (a != "--devices" && a != "--link" && a != "--seed" && a != "--faults")) {
      std::fprintf(stderr, "simulate: unexpected argument '%s'\n\n", a.c_str());
      PrintHelp(stderr);
      return 2;
    }
    const std::string& v = args[++i];
    if (a == "--devices") {
      // Every --devices value is parsed into the same deviceList, and the first one that fails
      // ends the command.
      if (platform::Status s = sim::DeviceSpec::Parse(v, deviceList); !s.ok()) {
        std::fprintf(stderr, "simulate: %s\n", s.ToString().c_str());
        return 2;
      }
      devicesGiven = true;
    } else if (a == "--link") {
      options.linkPath = v;
    } else if (a == "--seed") {
      char* end = nullptr;
      // Base 10 only; the empty and trailing-character checks reject "" and "12x", which strtoull
      // would otherwise read as 0 and 12.
      options.seed = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0') {
        std::fprintf(stderr, "simulate: bad seed '%s'\n", v.c_str());
        return 2;
      }
    } else {
      if (platform::Status s = sim::FaultOptions::Parse(v, options.faults); !s.ok()) {
        std::fprintf(stderr, "simulate: %s\n", s.ToString().c_str());
        return 2;
      }
    }
  }
  // options.devices is replaced only when --devices appeared; otherwise the default in PtyOptions
  // stays.
  if (devicesGiven) options.devices = deviceList;
  // Set after the loop so the fault seed follows --seed whether it came before or after --faults.
  options.faults.seed = options.seed;

  // The serving thread inherits this mask, so the signals reach only the sigwait below.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  platform::Status status;
  auto simulator = sim::PtySimulator::Start(options, status);
  if (!simulator) {
    std::fprintf(stderr, "simulate: %s\n", status.ToString().c_str());
    return 1;
  }
  // Flushed at once so that a process reading stdout through a pipe gets the path while this one
  // is still waiting.
  std::printf("%s\n", simulator->DevicePath().c_str());
  std::fflush(stdout);
  simulator->WithLine([](sim::LineEngine& line) {
    for (std::size_t d = 0; d < line.deviceCount(); ++d) {
      std::fprintf(stderr, "simulate: %s\n", line.device(d).Describe().c_str());
    }
  });

  int received = 0;
  // Returns only when SIGINT or SIGTERM is pending; which one it was does not change what follows.
  sigwait(&signals, &received);
  simulator->WithLine([](sim::LineEngine& line) {
    std::fprintf(stderr, "simulate: %lld bytes in, %lld bytes out, %d frames, %zu faults\n",
                 static_cast<long long>(line.bytesIn()), static_cast<long long>(line.bytesOut()),
                 line.faults().frames(), line.faults().log().size());
  });
  // Stopped only after the totals are read.
  simulator->Stop();
  return 0;
}

const CommandRegistration kSimulate{
    {"simulate", "[--devices WHAT] [--link PATH] [--seed N] [--faults LIST]",
     "serve simulated devices on a pseudo-terminal until interrupted (--help for details)",
     &RunSimulate}};

}  // namespace
}  // namespace orv::cli
