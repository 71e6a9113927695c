#pragma once

#include <string>
#include <vector>

namespace orv::cli {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct CliCommand {
  const char* name;
  const char* usage;    // one line: arguments
  const char* summary;  // one line: what it does
  CommandFn run;
};

// Each subcommand file registers itself with a static CommandRegistration.
const std::vector<CliCommand>& Commands();

struct CommandRegistration {
  explicit CommandRegistration(CliCommand command);
};

}  // namespace orv::cli
