/*
 * Turns the program's argument list into options, stopping at the first error, and supplies the
 * --help text. Each argument is either a file name or an option, which is split at '=' and matched
 * by name; valued options take the rest after '=' or the next argument, and --simulate accepts
 * only its '=' form for a value.
 */
#include "ui/CommandLine.h"

#include <charconv>
#include <optional>

namespace orv::ui {
namespace {

using platform::Status;

// Splits "--name=value" into name and value; plain "--name" has no value.
struct Split {
  std::string name;
  std::optional<std::string> value;
};

// Splits at the first '=', so "--home=a=b" gives the value "a=b".
Split SplitOption(const std::string& arg) {
  const auto eq = arg.find('=');
  if (eq == std::string::npos) return {arg, std::nullopt};
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

Status ParseSimulate(const std::string& value, CommandLineOptions& out) {
  // "auto" sets units to 0, leaving the count to the simulator.
  if (value == "auto") {
    out.simulate = SimulateMode::kAuto;
    out.simulateUnits = 0;
    return {};
  }
  int units = 0;
  const auto* end = value.data() + value.size();
  const auto [ptr, ec] = std::from_chars(value.data(), end, units);
  // The whole text must be a plain integer from 1 to the maximum: "5x", "+5", " 5" and "0" all
  // fail.
  if (value.empty() || ec != std::errc{} || ptr != end || units < 1 || units > kMaxSimulatedUnits) {
    return Status::Error("--simulate takes 'auto' or a number of units from 1 to " +
                         std::to_string(kMaxSimulatedUnits) + ", not '" + value + "'");
  }
  out.simulate = SimulateMode::kAlways;
  out.simulateUnits = units;
  return {};
}

}  // namespace

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  CommandLineOptions& out = result.options;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Empty arguments, those not starting with '-', a lone "-" and everything after "--" are taken
    // as data files.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      out.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const Split opt = SplitOption(arg);
    // Options that need a value take it after '=' or from the next argument.
    auto takeValue = [&](std::string& value) -> Status {
      if (opt.value) {
        value = *opt.value;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return Status::Error("option " + opt.name + " needs a value");
      }
      if (value.empty()) return Status::Error("option " + opt.name + " needs a value");
      return {};
    };
    Status st;
    // "--version=x" and "--help=x" fall through to the unknown-option error.
    if (opt.name == "--version" && !opt.value) {
      out.showVersion = true;
    } else if (opt.name == "--help" && !opt.value) {
      out.showHelp = true;
    } else if (opt.name == "--home") {
      st = takeValue(out.home);
    } else if (opt.name == "--port") {
      std::string port;
      st = takeValue(port);
      // The port is added only when a value was taken; repeated --port options accumulate in
      // order.
      if (st) out.ports.push_back(port);
    } else if (opt.name == "--simulate") {
      // Bare --simulate never takes the next argument, so in "--simulate 5" the 5 becomes a file
      // name.
      if (opt.value) {
        st = ParseSimulate(*opt.value, out);
      } else {
        out.simulate = SimulateMode::kAlways;
        out.simulateUnits = 0;
      }
    } else {
      st = Status::Error("unknown option '" + arg + "'");
    }
    // Parsing stops at the first error; options read before it stay set in the result.
    if (!st) {
      result.status = st;
      return result;
    }
  }
  return result;
}

std::string CommandLineHelp(const std::string& programName) {
  return "Usage: " + programName +
         " [OPTION]... [DATA FILE]...\n"
         "Shows, records and monitors the readings of Tessadyn data loggers.\n"
         "\n"
         "Options:\n"
         "  --home DIR          use DIR as the program folder (settings, calibration,\n"
         "                      sensor definitions, stored data); default $ORVANTIS_HOME,\n"
         "                      else $XDG_DATA_HOME/orvantis-plus/, else\n"
         "                      ~/.local/share/orvantis-plus/\n"
         "  --port PATH         also look for devices on the serial device PATH\n"
         "                      (may be given more than once)\n"
         "  --simulate[=N|auto] start the built-in device simulator with N units\n"
         "                      (default: a few); 'auto' starts it only when no USB\n"
         "                      serial adapter (ttyUSB*, ttyACM*) is attached; the\n"
         "                      named devices and the simulator are scanned first\n"
         "  --version           print the program version and exit\n"
         "  --help              print this help and exit\n"
         "\n"
         "A data file named on the command line is handed to the running program\n"
         "when one is already open in the same program folder.\n";
}

}  // namespace orv::ui
