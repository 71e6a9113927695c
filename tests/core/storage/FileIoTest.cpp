/*
 * Checks WriteFileAtomically and ReadWholeFile. Some writes pass a FaultyFileSystem told to fail
 * one chosen step with a chosen errno. Each test then looks at the status, the file's bytes and
 * the folder's other entries. ReadWholeFile is checked at and above its size limit, and on
 * missing, folder and empty paths.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "storage/FileIo.h"
#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::storage {
namespace {

using test::FaultyFileSystem;
using Op = FaultyFileSystem::Op;

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // Lists every entry by file name, whatever its kind, so any leftover temporary file would show
    // up.
    names.push_back(e.path().filename().string());
  }
  return names;
}

TEST(WriteFileAtomically, CreatesAndReplacesWithoutLeavingTemporaryFiles) {
  test::TempDir dir;
  const std::string path = dir.File("Settings.ost");
  ASSERT_TRUE(WriteFileAtomically(path, test::Hex("01 02 03")).ok());
  EXPECT_EQ(test::ReadFileBytes(path), test::Hex("01 02 03"));

  const platform::Status st = WriteFileAtomically(path, test::Hex("04"));
  ASSERT_TRUE(st.ok()) << st.ToString();
  EXPECT_EQ(test::ReadFileBytes(path), test::Hex("04"));
  // After the replacement the folder holds only the target file.
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"Settings.ost"});
}

TEST(WriteFileAtomically, AnyFailedStepKeepsTheOldFileAndSaysWhy) {
  struct Case {
    Op op;
    int err;
    const char* messagePart;
  };
  const Case cases[] = {
      {Op::kCreateNew, EACCES, "Permission denied"},
      {Op::kWriteAll, ENOSPC, "cannot write"},
      {Op::kSync, EIO, "cannot flush"},
      {Op::kClose, EIO, "cannot close"},
      {Op::kRename, EXDEV, "Invalid cross-device link"},
  };
  // Each case gets a fresh folder and file holding AA BB CC, so one case cannot affect another.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    test::TempDir dir;
    const std::string path = dir.File("Calibration.inf");
    test::WriteFileBytes(path, test::Hex("AA BB CC"));

    FaultyFileSystem fs;
    fs.FailOn(c.op, c.err);
    const platform::Status st = WriteFileAtomically(path, test::Hex("01 02 03 04"), fs);

    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.context(), path);
    // For kCreateNew and kRename the expected part is the errno text itself; for the other steps
    // it is the step's own wording.
    EXPECT_NE(st.message().find(c.messagePart), std::string::npos) << st.message();
    EXPECT_NE(st.message().find(std::generic_category().message(c.err)), std::string::npos)
        << st.message();
    EXPECT_EQ(test::ReadFileBytes(path), test::Hex("AA BB CC"));
    // A failed step leaves no temporary file behind.
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"Calibration.inf"});
    // Rename is reached only when it is the failing step, so a failure at any earlier step stops
    // before the rename.
    EXPECT_EQ(fs.Calls(Op::kRename), c.op == Op::kRename ? 1 : 0);
  }
}

TEST(WriteFileAtomically, FolderThatCannotBeFlushedDoesNotFailACompleteWrite) {
  test::TempDir dir;
  const std::string path = dir.File("Defined Sensors.ds");
  FaultyFileSystem fs;
  fs.FailOn(Op::kSyncFolder, EINVAL);
  // A folder flush that fails with EINVAL still yields success, because the file itself was fully
  // written.
  EXPECT_TRUE(WriteFileAtomically(path, test::Hex("05"), fs).ok());
  // The folder flush is attempted exactly once.
  EXPECT_EQ(fs.Calls(Op::kSyncFolder), 1);
  EXPECT_EQ(test::ReadFileBytes(path), test::Hex("05"));
}

TEST(WriteFileAtomically, MissingFolderIsAnError) {
  test::TempDir dir;
  const std::string path = dir.File("no such folder/file.opd");
  const platform::Status st = WriteFileAtomically(path, test::Hex("01"));
  ASSERT_FALSE(st.ok());
  // The missing folder shows up as the system's ENOENT text.
  EXPECT_NE(st.message().find("No such file or directory"), std::string::npos) << st.message();
}

TEST(ReadWholeFile, ReadsFilesAndRefusesWhatItShouldNot) {
  test::TempDir dir;
  const std::string path = dir.File("data.opd");
  test::WriteFileBytes(path, test::Hex("01 02 03 04 05"));

  // The limit is inclusive: a 5-byte file reads with a limit of 5.
  FileReadResult ok = ReadWholeFile(path, 5);  // exactly at the limit
  ASSERT_TRUE(ok.status.ok()) << ok.status.ToString();
  EXPECT_EQ(ok.bytes, test::Hex("01 02 03 04 05"));

  FileReadResult large = ReadWholeFile(path, 4);
  EXPECT_FALSE(large.status.ok());
  // Being too large is not the same as being missing.
  EXPECT_FALSE(large.missing);
  // An oversized file yields no partial bytes.
  EXPECT_TRUE(large.bytes.empty());
  EXPECT_NE(large.status.message().find("larger than 4 bytes"), std::string::npos);

  FileReadResult missing = ReadWholeFile(dir.File("absent"));
  EXPECT_FALSE(missing.status.ok());
  // Only an absent file sets missing.
  EXPECT_TRUE(missing.missing);

  FileReadResult folder = ReadWholeFile(dir.path().string());
  EXPECT_FALSE(folder.status.ok());
  EXPECT_FALSE(folder.missing);
  // A folder fails without counting as missing, and the status names the path.
  EXPECT_EQ(folder.status.context(), dir.path().string());

  test::WriteFileBytes(dir.File("empty"), {});
  FileReadResult empty = ReadWholeFile(dir.File("empty"));
  // An empty file reads as success with no bytes.
  EXPECT_TRUE(empty.status.ok());
  EXPECT_TRUE(empty.bytes.empty());
}

}  // namespace
}  // namespace orv::storage
