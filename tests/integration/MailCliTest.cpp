// orvantis-cli monitor mailing its alerts to a real SMTP server on 127.0.0.1, with a login over
// STARTTLS, while the simulator on a pseudo-terminal plays an alarm, a low battery and a unit
// that stops sending.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "SmtpTestServer.h"
#include "analysis/DateTime.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

constexpr const char* kPassword = "s3cret word";

std::string PrivateFile(const test::TempDir& dir, const char* name, const std::string& content,
                        mode_t mode) {
  const std::string path = dir.File(name);
  std::ofstream(path) << content;
  EXPECT_EQ(::chmod(path.c_str(), mode), 0);
  return path;
}

// The settings file of a program folder whose mail goes to server with a login.
void WriteMailSettings(const std::string& home, const SmtpTestServer& server) {
  std::filesystem::create_directories(home);
  settings::CSettings s(home, sensors::BuildSensorCatalogue(6),
                        analysis::DateTime::FromFields(2024, 1, 2, 9, 0, 0));
  s.mail.notificationsOn = 1;
  s.mail.serverName = server.address();
  s.mail.fromAddress = "monitor@example.com";
  s.mail.toAddress = "alerts@example.com";
  s.mail.authentication = 1;
  s.mail.accountName = "monitor";
  s.mail.alertOnLostConnection = 1;
  ASSERT_TRUE(s.Save().ok());
}

// The texts after "kind " of the lines that start so, in order.
std::vector<std::string> LinesOf(const std::string& out, const std::string& kind) {
  std::vector<std::string> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kind + " ", 0) == 0) found.push_back(line.substr(kind.size() + 1));
  }
  return found;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(MailCliTest, TheMonitorsAlertsArriveInOrderWithTheirExactSubjects) {
  test::TempDir dir;
  auto server = SmtpTestServer::Start({dir.File("tls"), false, "monitor", kPassword, false});
  ASSERT_NE(server, nullptr);
  const std::string home = dir.File("home");
  WriteMailSettings(home, *server);
  const std::string passwordFile =
      PrivateFile(dir, "password", std::string(kPassword) + "\n", 0600);
  auto sim = test::StartPtySimulator(
      "receiver:units=2,interval=1,alarm=1@3-8,lowbattery=2@5,silent=2@12-900",
      dir.File("ttyORV0"));
  ASSERT_NE(sim, nullptr);

  QProcess cli;
  std::string out;
  QObject::connect(&cli, &QProcess::readyReadStandardOutput,
                   [&] { out += cli.readAllStandardOutput().toStdString(); });
  cli.start(QStringLiteral(ORV_CLI_PATH),
            {"monitor", "--home", QString::fromStdString(home), "--port",
             QString::fromStdString(sim->DevicePath()), "--timeout", "30", "--smtp-password-file",
             QString::fromStdString(passwordFile), "--smtp-ca-file",
             QString::fromStdString(server->caFile())});
  // Names as the monitor reports them when the units come online.
  std::map<int, std::string> names;
  // The four alerts asked for: the alarm, its end, the low battery, the unit gone offline.
  const auto kinds = [&]() -> std::vector<std::function<bool(const std::string&)>> {
    return {
        [&](const std::string& m) { return StartsWith(m, " Alarm : " + names[1] + ", "); },
        [&](const std::string& m) { return m == " Alarm is off : " + names[1] + ", Temperature"; },
        [&](const std::string& m) {
          return StartsWith(m, " Alarm") && EndsWith(m, " : " + names[2] + " - Low battery level");
        },
        [&](const std::string& m) {
          return m == " Alarm : " + names[2] + " - Stopped sending data";
        },
    };
  };
  const auto allMailed = [&] {
    for (const std::string& online : LinesOf(out, "online")) {
      names[std::stoi(online)] = online.substr(online.find(' ') + 1);
    }
    if (names.size() != 2) return false;
    const std::vector<std::string> mailed = LinesOf(out, "mailed");
    for (const auto& kind : kinds()) {
      if (std::none_of(mailed.begin(), mailed.end(), kind)) return false;
    }
    return true;
  };
  const bool done = QTest::qWaitFor(allMailed, 150'000);
  cli.terminate();
  ASSERT_TRUE(cli.waitForFinished(30'000));
  out += cli.readAllStandardOutput().toStdString();
  const std::string err = cli.readAllStandardError().toStdString();
  ASSERT_TRUE(done) << out << err;
  EXPECT_EQ(cli.exitCode(), 0) << err;

  // Every alert queued went out, in the order it was queued, with nothing failed on the way.
  const std::vector<std::string> alerts = LinesOf(out, "alert");
  const std::vector<std::string> mailed = LinesOf(out, "mailed");
  ASSERT_LE(mailed.size(), alerts.size());
  EXPECT_TRUE(std::equal(mailed.begin(), mailed.end(), alerts.begin())) << out;
  EXPECT_TRUE(LinesOf(out, "mail failed").empty()) << out << err;
  // An alert queued while the head is out makes the head go again from the connect step, so a
  // subject may arrive twice in a row; apart from that the server saw exactly what was mailed.
  std::vector<std::string> arrived;
  ASSERT_TRUE(server->WaitFor([&] {
    arrived = server->Subjects();
    arrived.erase(std::unique(arrived.begin(), arrived.end()), arrived.end());
    return arrived.size() >= mailed.size();
  }));
  EXPECT_EQ(arrived, mailed);
  // The alarm's subject in full: the blank of the empty prefix, the unit, "High" and the value.
  const auto alarm = std::find_if(mailed.begin(), mailed.end(), [&](const std::string& m) {
    return StartsWith(m, " Alarm : " + names[1] + ", ");
  });
  ASSERT_NE(alarm, mailed.end());
  EXPECT_NE(alarm->find(" - High : 2"), std::string::npos) << *alarm;
  EXPECT_TRUE(EndsWith(*alarm, "°C")) << *alarm;
  // Logged in every time over TLS, and the password appears nowhere in what the monitor said.
  for (const QJsonObject& m : server->Events("message")) {
    EXPECT_EQ(m.value("login").toString(), "monitor");
  }
  EXPECT_EQ((out + err).find(kPassword), std::string::npos);
}

TEST(MailCliTest, APasswordFileOthersCanReadIsRefused) {
  test::TempDir dir;
  const std::string file = PrivateFile(dir, "password", std::string(kPassword) + "\n", 0644);
  const CliRun run = RunCli({"monitor", "--home", QString::fromStdString(dir.File("home")),
                             "--smtp-password-file", QString::fromStdString(file)});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("chmod 600"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
  EXPECT_EQ((run.out + run.err).find(kPassword), std::string::npos);
}

}  // namespace
}  // namespace orv::integration
