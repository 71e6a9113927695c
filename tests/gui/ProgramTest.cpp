// Runs the program itself: the command line and the hand-over to a running instance.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>

#include "gui/app/SingleInstance.h"
#include "support/TempDir.h"

namespace orv::gui {
namespace {

struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// Starts the built program at ORV_PROGRAM_PATH and waits up to 30 s for it to end. A crash or kill
// gives exit code -1, so it can never pass as a clean 0. Both outputs are read only after the
// process has ended.
Outcome RunProgram(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(ORV_PROGRAM_PATH), args);
  EXPECT_TRUE(p.waitForFinished(30000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
          QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

TEST(Program, VersionHelpAndBadOptions) {
  const Outcome version = RunProgram({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, QStringLiteral("Orvantis Plus Version 1.35\n"));

  const Outcome help = RunProgram({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("--simulate")));

  // An unknown option ends the program with code 2. The error output names the option in quotes,
  // and nothing is written to standard output.
  const Outcome bad = RunProgram({"--simulate=auto", "--colour"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_TRUE(bad.err.contains(QStringLiteral("'--colour'"))) << bad.err.toStdString();
  EXPECT_TRUE(bad.out.isEmpty());

  // An unknown value for --simulate is refused with the same code as an unknown option.
  EXPECT_EQ(RunProgram({"--simulate=x"}).exitCode, 2);
}

TEST(Program, SecondStartHandsItsFilesToTheRunningOneAndEnds) {
  test::TempDir dir;
  const QString home = QString::fromStdString(dir.path().string()) + QLatin1Char('/');
  // This test process takes the primary role for the temporary home first, so the started program
  // finds an instance already running there.
  SingleInstance running(home);
  ASSERT_EQ(running.Acquire(), SingleInstance::Role::kPrimary);
  QSignalSpy received(&running, &SingleInstance::FilesReceived);

  QProcess second;
  second.setWorkingDirectory(home);
  second.start(QStringLiteral(ORV_PROGRAM_PATH),
               {"--home", home, "--simulate=auto", "--port", "/dev/null", "day one.ovd"});
  // The spy's wait runs this thread's event loop, which lets the primary answer the second
  // program. The relative file name is expected back made absolute against the second program's
  // working directory.
  ASSERT_TRUE(received.wait(30000)) << second.readAllStandardError().toStdString();
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_EQ(received.at(0).at(0).toStringList(), QStringList{home + QStringLiteral("day one.ovd")});
}

}  // namespace
}  // namespace orv::gui
