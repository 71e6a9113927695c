#pragma once

#include <QProcess>
#include <QStringList>
#include <string>

namespace orv::integration {

// One run of the built orvantis-cli as a process.
struct CliRun {
  int exitCode = -1;  // -1: did not finish in time; -2: crashed
  std::string out;
  std::string err;
};

inline CliRun RunCli(const QStringList& args, int timeoutMs = 60'000) {
  QProcess process;
  process.start(QStringLiteral(ORV_CLI_PATH), args);
  CliRun run;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

}  // namespace orv::integration
