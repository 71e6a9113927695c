#pragma once

#include <string>
#include <vector>

#include "platform/Status.h"

namespace orv::ui {

inline constexpr const char* kVersionText = "Orvantis Plus Version 1.35";

// When the built-in device simulator is started.
enum class SimulateMode {
  kOff,     // never
  kAlways,  // --simulate or --simulate=N
  kAuto     // --simulate=auto: only when no USB serial adapter is attached
};

// What the program was asked to do on its command line.
struct CommandLineOptions {
  bool showVersion = false;
  bool showHelp = false;
  std::string home;                // --home DIR; empty when not given
  std::vector<std::string> ports;  // --port PATH, in the order given
  SimulateMode simulate = SimulateMode::kOff;
  int simulateUnits = 0;           // N of --simulate=N; 0 = the simulator's default
  std::vector<std::string> files;  // data files to open
};

struct CommandLineResult {
  platform::Status status;  // failed for an unknown option or a bad value
  CommandLineOptions options;
};

inline constexpr int kMaxSimulatedUnits = 200;

// Parses the arguments after the program name. Options take their value as the
// next argument or after '='; "--" ends the options.
[[nodiscard]] CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
// The text --help prints.
[[nodiscard]] std::string CommandLineHelp(const std::string& programName);

}  // namespace orv::ui
