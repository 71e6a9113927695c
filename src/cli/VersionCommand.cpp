/*
 * Registers the version command, which prints a fixed version line on stdout and returns 0.
 */
#include <cstdio>

#include "cli/CliCommand.h"

namespace orv::cli {
namespace {
int RunVersion(const std::vector<std::string>&) {
  std::printf("Orvantis Plus Version 1.35\n");
  return 0;
}
const CommandRegistration kVersion{{"version", "", "print the program version", &RunVersion}};
}  // namespace
}  // namespace orv::cli
