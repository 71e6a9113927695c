/*
 * Checks SettingsDisplayStore, which keeps four display values in a settings::CSettings and saves
 * them on every Set. One store owns its settings and shows that a later store over the same
 * directory reads back what was saved. The other borrows the settings, a file system and a
 * callback that receives the status of a failed save.
 */
#include "ui/SettingsDisplayStore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "sensors/SensorCatalogue.h"
#include "support/Bytes.h"
#include "support/FaultyFileSystem.h"
#include "support/TempDir.h"

namespace orv::ui {
namespace {

// Load is expected to succeed on a directory that holds no settings file yet.
std::unique_ptr<settings::CSettings> SettingsIn(const test::TempDir& dir) {
  auto settings = std::make_unique<settings::CSettings>(
      dir.path().string(), sensors::BuildSensorCatalogue(6), analysis::DateTime{});
  EXPECT_TRUE(settings->Load().ok());
  return settings;
}

TEST(SettingsDisplayStore, ReadsAndSavesTheSettingsFile) {
  test::TempDir dir;
  SettingsDisplayStore store(SettingsIn(dir));
  EXPECT_EQ(store.Get(), (DisplaySettings{2, 1, 3, 2}));  // the settings' defaults

  store.Set(DisplaySettings{4, 0, 1, 3});
  EXPECT_TRUE(store.lastSave().ok()) << store.lastSave().ToString();
  // The next run reads them from the file.
  const SettingsDisplayStore next(SettingsIn(dir));
  EXPECT_EQ(next.Get(), (DisplaySettings{4, 0, 1, 3}));
}

TEST(SettingsDisplayStore, ReportsAFailedSaveAndKeepsTheOldFile) {
  test::TempDir dir;
  std::unique_ptr<settings::CSettings> settings = SettingsIn(dir);
  ASSERT_TRUE(settings->Save().ok());
  const test::Bytes before = test::ReadFileBytes(settings->path());

  test::FaultyFileSystem fs;
  // Only the rename fails, with ENOSPC, and that is enough to fail the save. The callback gets
  // exactly one status naming the settings file, and the file keeps the bytes of the earlier Save.
  fs.FailOn(test::FaultyFileSystem::Op::kRename, ENOSPC);
  std::vector<platform::Status> reported;
  SettingsDisplayStore store(
      *settings, [&](const platform::Status& st) { reported.push_back(st); }, fs);
  store.Set(DisplaySettings{0, 4, 2, 0});

  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].context(), settings->path());
  EXPECT_EQ(store.Get(), (DisplaySettings{0, 4, 2, 0}));  // in use for this run
  EXPECT_EQ(test::ReadFileBytes(settings->path()), before);
}

}  // namespace
}  // namespace orv::ui
