/*
 * Keeps the command table that each command file fills through its static registration, prints the
 * usage from it and dispatches argv[1] to the matching command with the remaining arguments.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

namespace orv::cli {
namespace {
// A function-local static exists before the first registration uses it, whichever file's statics
// start first.
std::vector<CliCommand>& Registry() {
  static std::vector<CliCommand> registry;
  return registry;
}

void PrintUsage(std::FILE* out) {
  std::fprintf(
      out, "usage: orvantis-cli COMMAND [ARGS...]\n       orvantis-cli --version\n\ncommands:\n");
  for (const CliCommand& c : Commands()) {
    std::fprintf(out, "  %-10s %s\n             %s\n", c.name, c.usage, c.summary);
  }
}
}  // namespace

const std::vector<CliCommand>& Commands() { return Registry(); }

CommandRegistration::CommandRegistration(CliCommand command) { Registry().push_back(command); }

}  // namespace orv::cli

int main(int argc, char** argv) {
  using orv::cli::Commands;
  // No command prints the usage on stderr and returns 2; --help or -h prints it on stdout and
  // returns 0.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    orv::cli::PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  // --version is the same as the version command.
  const std::string name = argv[1] == std::string("--version") ? "version" : argv[1];
  for (const auto& c : Commands()) {
    if (name == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "orvantis-cli: unknown command '%s'\n", name.c_str());
  orv::cli::PrintUsage(stderr);
  return 2;
}
