/*
 * Tests SecretFile::Read, which takes a password from the first line of a file only when group and
 * others have no access to it. The first test covers accepted contents and modes. The second
 * covers refusals and checks three things: the status context is the path, the status never echoes
 * the content, and the output is left empty.
 */
#include "platform/SecretFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace orv::platform {
namespace {

// chmod sets the exact mode regardless of the process umask. Each call truncates and reuses the
// same path.
std::string Write(const test::TempDir& dir, const std::string& content, mode_t mode) {
  const std::string path = dir.File("password");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  EXPECT_EQ(::chmod(path.c_str(), mode), 0);
  return path;
}

TEST(SecretFile, ReadsTheFirstLineOfAPrivateFile) {
  test::TempDir dir;
  struct Case {
    const char* content;
    mode_t mode;
    const char* secret;
  };
  // Only the line break ends the password: CR LF is stripped but trailing blanks stay. An
  // owner-execute bit (0700) still counts as private.
  const Case cases[] = {
      {"s3cret\n", 0600, "s3cret"},
      {"s3cret", 0400, "s3cret"},
      {"pass word \r\nsecond line\n", 0600, "pass word "},  // blanks belong to the password
      {"s3cret\n", 0700, "s3cret"},
  };
  for (const Case& c : cases) {
    std::string secret = "stale";
    const Status st = SecretFile::Read(Write(dir, c.content, c.mode), secret);
    ASSERT_TRUE(st.ok()) << st.ToString();
    EXPECT_EQ(secret, c.secret);
  }
}

TEST(SecretFile, RefusesFilesOthersCanReadAndFilesWithoutAPassword) {
  test::TempDir dir;
  struct Case {
    const char* name;
    std::string content;
    mode_t mode;
    const char* says;
  };
  // Mode 0640 is refused with the mode quoted, and 0604 with a chmod hint. An empty first line
  // counts as no password, and one byte over kMaxBytes is too long.
  const Case cases[] = {
      {"group may read", "s3cret\n", 0640, "mode 0640"},
      {"anyone may read", "s3cret\n", 0604, "chmod 600"},
      {"empty", "", 0600, "holds no password"},
      {"empty first line", "\nsecond\n", 0600, "holds no password"},
      {"too long", std::string(SecretFile::kMaxBytes + 1, 'x'), 0600, "too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from "stale" shows that a refusal clears the output rather than leaving the old
    // value.
    std::string secret = "stale";
    const std::string path = Write(dir, c.content, c.mode);
    const Status st = SecretFile::Read(path, secret);
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message().find(c.says), std::string::npos) << st.message();
    EXPECT_EQ(st.context(), path);
    // Nothing of a refused file is handed out, and the message never quotes it.
    EXPECT_TRUE(secret.empty());
    EXPECT_EQ(st.ToString().find("s3cret"), std::string::npos);
  }
  std::string secret;
  EXPECT_FALSE(SecretFile::Read(dir.File("missing"), secret).ok());
  // A missing path and a directory are refused as well.
  EXPECT_FALSE(SecretFile::Read(dir.path().string(), secret).ok());  // a folder
}

}  // namespace
}  // namespace orv::platform
