/*
 * Tests ProgramFolder, which picks the program's data folder and creates it on disk. Resolve takes
 * the first usable source in a fixed order and returns it with a single trailing slash, anchoring
 * relative values at the current directory. FromEnvironment gathers those sources from a given
 * folder and the process environment. Ensure creates the folder together with any missing parents.
 */
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/TempDir.h"

namespace orv::platform {
namespace {

TEST(ProgramFolder, FirstSourceThatIsSetWins) {
  struct Case {
    ProgramFolderSources in;
    const char* want;
  };
  // Fields run in this order: given folder, ORVANTIS_HOME, XDG_DATA_HOME, HOME, current directory.
  // The last only anchors relative values, so "envrel" becomes /cwd/envrel/ with one slash. A
  // relative XDG value is skipped rather than anchored, and the fixed app folder name is appended
  // only under XDG or HOME.
  const Case cases[] = {
      {{"/opt/h", "/env/h", "/xdg", "/home/u", "/cwd"}, "/opt/h/"},
      {{"/opt/h///", "", "", "", ""}, "/opt/h/"},
      {{"rel/dir", "/env/h", "", "/home/u", "/cwd"}, "/cwd/rel/dir/"},
      {{"", "/env/h", "/xdg", "/home/u", "/cwd"}, "/env/h/"},
      {{"", "envrel", "/xdg", "/home/u", "/cwd/"}, "/cwd/envrel/"},
      {{"", "", "/xdg/data", "/home/u", "/cwd"}, "/xdg/data/orvantis-plus/"},
      {{"", "", "/xdg/data/", "/home/u", "/cwd"}, "/xdg/data/orvantis-plus/"},
      // A relative XDG_DATA_HOME is not valid and falls back to HOME.
      {{"", "", "xdg", "/home/u", "/cwd"}, "/home/u/.local/share/orvantis-plus/"},
      {{"", "", "", "/home/u/", "/cwd"}, "/home/u/.local/share/orvantis-plus/"},
      {{"/", "", "", "", ""}, "/"},
  };
  for (const Case& c : cases) {
    std::string folder;
    const Status st = ProgramFolder::Resolve(c.in, folder);
    ASSERT_TRUE(st.ok()) << c.want << ": " << st.ToString();
    EXPECT_EQ(folder, c.want);
  }
  // With only the current directory set there is no source, so Resolve fails and must not touch
  // the output string.
  std::string folder = "unchanged";
  EXPECT_FALSE(ProgramFolder::Resolve({"", "", "", "", "/cwd"}, folder).ok());
  EXPECT_EQ(folder, "unchanged");
}

TEST(ProgramFolder, ReadsTheEnvironment) {
  test::TempDir dir;
  // Both variables point inside the temporary folder. ORVANTIS_HOME is removed midway to show
  // XDG_DATA_HOME taking over, and both are gone by the end.
  const std::string home = dir.path().string();
  ::setenv("ORVANTIS_HOME", (home + "/o").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (home + "/x").c_str(), 1);
  std::string folder;
  ASSERT_TRUE(ProgramFolder::Resolve(ProgramFolder::FromEnvironment(""), folder).ok());
  EXPECT_EQ(folder, home + "/o/");
  // A non-empty folder passed to FromEnvironment outranks ORVANTIS_HOME.
  ASSERT_TRUE(ProgramFolder::Resolve(ProgramFolder::FromEnvironment(home + "/cli"), folder).ok());
  EXPECT_EQ(folder, home + "/cli/");
  ::unsetenv("ORVANTIS_HOME");
  ASSERT_TRUE(ProgramFolder::Resolve(ProgramFolder::FromEnvironment(""), folder).ok());
  EXPECT_EQ(folder, home + "/x/orvantis-plus/");
  ::unsetenv("XDG_DATA_HOME");
}

TEST(ProgramFolder, EnsureCreatesMissingFoldersAndRefusesAFile) {
  test::TempDir dir;
  const std::string nested = dir.File("a/b/c/");
  ASSERT_TRUE(ProgramFolder::Ensure(nested).ok());
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  // Ensure on a folder that already exists succeeds, so it can be called repeatedly.
  EXPECT_TRUE(ProgramFolder::Ensure(nested).ok());  // already there

  const std::string file = dir.File("plain");
  {
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  // A plain file where a folder is wanted is refused, and the status text names the offending
  // path.
  const Status st = ProgramFolder::Ensure(file + "/");
  EXPECT_FALSE(st.ok());
  EXPECT_NE(st.ToString().find("plain"), std::string::npos);
}

}  // namespace
}  // namespace orv::platform
