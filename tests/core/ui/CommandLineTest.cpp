/*
 * Tests ParseCommandLine, which turns arguments into options and a status, and CommandLineHelp.
 * The options are home, repeated ports, the simulate mode and unit count, the help and version
 * flags, and files. Value options take both "--opt value" and "--opt=value", and any other
 * argument becomes a file, in order.
 */
#include "ui/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv::ui {
namespace {

TEST(CommandLine, AcceptsEveryOptionInBothForms) {
  // Ports pile up in the order given, options and files may interleave, and a file name with a
  // space stays one argument.
  const auto r = ParseCommandLine({"--home", "/tmp/h", "--port=/dev/ttyUSB0", "--port",
                                   "/dev/pts/7", "day.ovd", "--simulate=auto", "second file.ovd"});
  ASSERT_TRUE(r.status.ok()) << r.status.ToString();
  EXPECT_EQ(r.options.home, "/tmp/h");
  EXPECT_EQ(r.options.ports, (std::vector<std::string>{"/dev/ttyUSB0", "/dev/pts/7"}));
  EXPECT_EQ(r.options.simulate, SimulateMode::kAuto);
  EXPECT_EQ(r.options.files, (std::vector<std::string>{"day.ovd", "second file.ovd"}));
  EXPECT_FALSE(r.options.showHelp);
  EXPECT_FALSE(r.options.showVersion);

  const auto eq = ParseCommandLine({"--home=/x/y", "--version", "--help"});
  ASSERT_TRUE(eq.status.ok());
  EXPECT_EQ(eq.options.home, "/x/y");
  EXPECT_TRUE(eq.options.showVersion);
  EXPECT_TRUE(eq.options.showHelp);
}

TEST(CommandLine, SimulateTakesAutoOrAUnitCount) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    SimulateMode mode;
    int units;
  };
  // "--simulate" alone means kAlways with 0 units, and "=auto" means kAuto only in lower case. A
  // count must be plain decimal digits from 1 to 200, so 0, 201, a sign, a suffix or an empty
  // value fail.
  const Case cases[] = {
      {{}, true, SimulateMode::kOff, 0},
      {{"--simulate"}, true, SimulateMode::kAlways, 0},
      {{"--simulate=3"}, true, SimulateMode::kAlways, 3},
      {{"--simulate=200"}, true, SimulateMode::kAlways, 200},
      {{"--simulate=auto"}, true, SimulateMode::kAuto, 0},
      {{"--simulate=0"}, false, SimulateMode::kOff, 0},
      {{"--simulate=201"}, false, SimulateMode::kOff, 0},
      {{"--simulate=-1"}, false, SimulateMode::kOff, 0},
      {{"--simulate=3x"}, false, SimulateMode::kOff, 0},
      {{"--simulate="}, false, SimulateMode::kOff, 0},
      {{"--simulate=AUTO"}, false, SimulateMode::kOff, 0},
  };
  for (const Case& c : cases) {
    const auto r = ParseCommandLine(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(r.status.ok(), c.ok) << what;
    if (c.ok) {
      EXPECT_EQ(r.options.simulate, c.mode) << what;
      EXPECT_EQ(r.options.simulateUnits, c.units) << what;
    }
  }
  // "--simulate" does not swallow a following file name as its count.
  const auto r = ParseCommandLine({"--simulate", "5"});
  ASSERT_TRUE(r.status.ok());
  EXPECT_EQ(r.options.simulateUnits, 0);
  EXPECT_EQ(r.options.files, (std::vector<std::string>{"5"}));
}

TEST(CommandLine, RejectsUnknownOptionsAndMissingValues) {
  // Each list fails for one reason: an unknown or single-dash option, a value option with a
  // missing or empty value, a value given to a flag, an unknown option after a file, or an option
  // name in the wrong case.
  const std::vector<std::vector<std::string>> bad = {
      {"--frobnicate"}, {"-x"},
      {"--home"},       {"--home="},
      {"--port"},       {"--version=2"},
      {"--help=yes"},   {"file.ovd", "--nope"},
      {"--Home", "/a"}, {"-platform", "offscreen"},
  };
  for (const auto& args : bad) {
    const auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.status.ok()) << args.back();
    // Every refusal carries a message, and for an unknown option that message names it.
    EXPECT_FALSE(r.status.message().empty());
  }
  EXPECT_NE(ParseCommandLine({"--frobnicate"}).status.message().find("--frobnicate"),
            std::string::npos);
}

TEST(CommandLine, DoubleDashEndsTheOptionsAndDashAloneIsAFile) {
  // After "--" every argument is a file, even one that looks like an option, and a lone "-" is a
  // file too.
  const auto r = ParseCommandLine({"--", "--version", "-"});
  ASSERT_TRUE(r.status.ok());
  EXPECT_FALSE(r.options.showVersion);
  EXPECT_EQ(r.options.files, (std::vector<std::string>{"--version", "-"}));
}

TEST(CommandLine, HelpNamesEveryOption) {
  // Only the presence of each option's name in the returned text is checked.
  const std::string help = CommandLineHelp("orvantis");
  for (const char* option : {"--home", "--port", "--simulate", "--version", "--help"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace orv::ui
