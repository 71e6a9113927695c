/*
 * Checks AtomicBatch, which takes new contents for several paths with Stage and writes them
 * together with Commit, through a FaultyFileSystem that counts each operation and can be told to
 * fail one. The fixture first writes an old version of three files in two folders. Each test then
 * stages, commits and compares the per-entry statuses, the file contents, what is left in the
 * folders and the operation counts. Stage returns the entry's index, and Commit returns one status
 * per staged entry in that same order.
 */
#include "storage/AtomicBatch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::storage {
namespace {

using test::FaultyFileSystem;
using Op = FaultyFileSystem::Op;

// The files under folder, by their paths relative to it.
std::set<std::string> Entries(const std::filesystem::path& folder) {
  // Only regular files are listed, so the folders "7" and "8" never appear. Paths are relative to
  // folder, so the expected sets can be written as "7/a.opd".
  std::set<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (e.is_regular_file()) names.insert(e.path().lexically_relative(folder).string());
  }
  return names;
}

bool HasTemporaryFiles(const std::filesystem::path& folder) {
  for (const std::string& name : Entries(folder)) {
    // A leftover temporary file is found by the ".tmp-" fragment anywhere in its relative path, so
    // one in either subfolder counts.
    if (name.find(".tmp-") != std::string::npos) return true;
  }
  return false;
}

// Three files in two folders, each with an old version on disk.
class AtomicBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() / "7");
    std::filesystem::create_directories(dir_.path() / "8");
    paths_ = {dir_.File("7/a.opd"), dir_.File("7/b.csv"), dir_.File("8/a.opd")};
    // Every file starts as the single byte AA, so a later read of AA shows that the file was left
    // untouched.
    for (const std::string& p : paths_) test::WriteFileBytes(p, test::Hex("AA"));
  }

  std::vector<platform::Status> StageAll(AtomicBatch& batch) {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      // Stage hands back the entry's position in the batch, so the three paths must come back as
      // 0, 1 and 2.
      EXPECT_EQ(batch.Stage(paths_[i], test::Hex("01 02")), i);
    }
    return batch.Commit();
  }

  test::TempDir dir_;
  std::vector<std::string> paths_;
  // One instance serves every batch in a test, so its call counts add up across batches.
  FaultyFileSystem fs_;
};

TEST_F(AtomicBatchTest, ReplacesEveryFileWithTwoFlushesInAllAndKeepsWhatItReplacedAsSpare) {
  AtomicBatch batch(fs_);
  const auto statuses = StageAll(batch);
  ASSERT_EQ(statuses.size(), 3u);
  for (const auto& st : statuses) EXPECT_TRUE(st.ok()) << st.ToString();
  for (const std::string& p : paths_) EXPECT_EQ(test::ReadFileBytes(p), test::Hex("01 02"));
  // Three files in two folders cost two file-system flushes in total rather than one per file, and
  // no per-file sync at all.
  EXPECT_EQ(fs_.Calls(Op::kSyncFileSystems), 2);
  EXPECT_EQ(fs_.Calls(Op::kSync), 0);
  // One spare per folder, holding the contents its write replaced.
  EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"7/.store-spare", "7/a.opd", "7/b.csv",
                                                         "8/.store-spare", "8/a.opd"}));
  // The spare in folder 7 holds AA, the contents its folder's files had before this commit.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("7/.store-spare")), test::Hex("AA"));

  // The next writes overwrite the spares: no new file, and a shorter content is cut to size.
  AtomicBatch next(fs_);
  (void)next.Stage(paths_[0], test::Hex("03"));
  (void)next.Stage(dir_.File("8/new.opd"), test::Hex("04 05 06"));
  const auto again = next.Commit();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_TRUE(again[0].ok() && again[1].ok());
  // Still 3 because the counts are cumulative: the first batch created three files and this one
  // none, since folders 7 and 8 already had spares to reuse.
  EXPECT_EQ(fs_.Calls(Op::kCreateNew), 3);
  EXPECT_EQ(test::ReadFileBytes(paths_[0]), test::Hex("03"));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("8/new.opd")), test::Hex("04 05 06"));
  // The spare now holds 01 02, which is what paths_[0] held before this second write replaced it.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("7/.store-spare")), test::Hex("01 02"));
  EXPECT_FALSE(HasTemporaryFiles(dir_.path()));
}

TEST_F(AtomicBatchTest, FailedStepsKeepTheOldFilesAndLeaveNoTemporaryFiles) {
  struct Case {
    Op op;
    int err;
    const char* messagePart;
  };
  const Case cases[] = {
      {Op::kCreateNew, EACCES, "Permission denied"},
      {Op::kWriteAll, ENOSPC, "cannot write"},
      {Op::kSyncFileSystems, EIO, "cannot flush"},
      {Op::kExchange, EXDEV, "Invalid cross-device link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    // The same fs_ and files serve every case, so the fault is armed just before the batch and
    // cleared by Heal right after Commit.
    fs_.FailOn(c.op, c.err);
    AtomicBatch batch(fs_);
    const auto statuses = StageAll(batch);
    fs_.Heal();
    ASSERT_EQ(statuses.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_FALSE(statuses[i].ok());
      // Every entry fails, not only the one whose call failed, and each status names its own path.
      EXPECT_EQ(statuses[i].context(), paths_[i]);
      EXPECT_NE(statuses[i].message().find(c.messagePart), std::string::npos)
          << statuses[i].message();
      EXPECT_NE(statuses[i].message().find(std::generic_category().message(c.err)),
                std::string::npos);
      // Still AA, which also shows that the earlier cases in this loop left the files untouched.
      EXPECT_EQ(test::ReadFileBytes(paths_[i]), test::Hex("AA"));
    }
    EXPECT_FALSE(HasTemporaryFiles(dir_.path()));
  }
}

TEST_F(AtomicBatchTest, OneFileThatCannotBeWrittenDoesNotHoldBackTheOthers) {
  AtomicBatch batch(fs_);
  (void)batch.Stage(paths_[0], test::Hex("01"));
  (void)batch.Stage(dir_.File("no such folder/c.opd"), test::Hex("02"));
  (void)batch.Stage(paths_[2], test::Hex("03"));
  const auto statuses = batch.Commit();
  ASSERT_EQ(statuses.size(), 3u);
  EXPECT_TRUE(statuses[0].ok());
  EXPECT_FALSE(statuses[1].ok());
  // The entries before and after the failed one still commit.
  EXPECT_TRUE(statuses[2].ok());
  EXPECT_EQ(test::ReadFileBytes(paths_[0]), test::Hex("01"));
  EXPECT_EQ(test::ReadFileBytes(paths_[2]), test::Hex("03"));
}

TEST_F(AtomicBatchTest, BatchThatIsNeverCommittedLeavesEverythingAsItWas) {
  {
    AtomicBatch batch(fs_);
    (void)batch.Stage(paths_[0], test::Hex("01"));
  }
  EXPECT_EQ(test::ReadFileBytes(paths_[0]), test::Hex("AA"));
  EXPECT_EQ(Entries(dir_.path()), (std::set<std::string>{"7/a.opd", "7/b.csv", "8/a.opd"}));
  // No rename or exchange was ever attempted, so nothing on disk could have been replaced.
  EXPECT_EQ(fs_.Calls(Op::kRename) + fs_.Calls(Op::kExchange), 0);
}

}  // namespace
}  // namespace orv::storage
