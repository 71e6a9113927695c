/*
 * Checks SingleInstance, which allows one program per home folder. Acquire returns the primary or
 * secondary role through a lock file in that folder. A secondary hands file paths to the primary
 * with SendFiles, and the primary emits FilesReceived with them. SendFiles blocks until it is
 * answered, so the primary's event loop must run while a sender waits.
 */
#include "gui/app/SingleInstance.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QSysInfo>
#include <thread>

#include "support/TempDir.h"

namespace orv::gui {
namespace {

// Every test passes the folder with a trailing slash, and the lock file name is appended to it
// directly.
QString FolderOf(const test::TempDir& dir) {
  return QString::fromStdString(dir.path().string()) + QLatin1Char('/');
}

TEST(SingleInstance, SecondInstanceHandsItsFilesToTheFirst) {
  test::TempDir dir;
  SingleInstance first(FolderOf(dir));
  ASSERT_EQ(first.Acquire(), SingleInstance::Role::kPrimary) << first.errorText().toStdString();
  QSignalSpy received(&first, &SingleInstance::FilesReceived);

  SingleInstance second(FolderOf(dir));
  ASSERT_EQ(second.Acquire(), SingleInstance::Role::kSecondary);
  // The second instance blocks until answered; the first answers from this thread's event loop.
  bool sent = false;
  // Runs on its own thread because SendFiles blocks. Paths containing a space are expected to
  // arrive unchanged and in order.
  std::thread sender([&] { sent = second.SendFiles({"/data/a.ovd", "/data/b c.ovd"}); });
  const bool got = received.wait(10000);
  sender.join();
  ASSERT_TRUE(got);
  EXPECT_TRUE(sent);
  EXPECT_EQ(received.at(0).at(0).toStringList(), (QStringList{"/data/a.ovd", "/data/b c.ovd"}));

  // Another folder is another program.
  test::TempDir other;
  SingleInstance third(FolderOf(other));
  EXPECT_EQ(third.Acquire(), SingleInstance::Role::kPrimary);
}

TEST(SingleInstance, LockOfADeadProcessIsTakenOver) {
  test::TempDir dir;
  QFile lock(FolderOf(dir) + QString::fromLatin1(SingleInstance::kLockFileName));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  // A process number above the kernel's limit never runs.
  lock.write("99999999\norvantis\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  lock.close();

  SingleInstance instance(FolderOf(dir));
  EXPECT_EQ(instance.Acquire(), SingleInstance::Role::kPrimary)
      << instance.errorText().toStdString();
}

TEST(SingleInstance, UnreachableFirstInstanceIsReportedNotIgnored) {
  test::TempDir dir;
  SingleInstance nobody(FolderOf(dir));
  // With no primary listening, SendFiles fails within the 300 given to it and leaves an error
  // text.
  EXPECT_FALSE(nobody.SendFiles({}, 300));
  EXPECT_FALSE(nobody.errorText().isEmpty());
}

}  // namespace
}  // namespace orv::gui
