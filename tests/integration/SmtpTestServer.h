#pragma once

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv::integration {

// A real SMTP server on 127.0.0.1 (aiosmtpd, run by the system's python3) for one test, with
// what it saw as JSON events: "auth" (mechanism, ok) and "message" (mail_from, rcpt_tos,
// subject decoded, raw_head, headers, body, login). Stopped when the object goes.
class SmtpTestServer {
 public:
  struct Options {
    std::string tlsDir;  // non-empty: a test CA and certificate there, STARTTLS offered
    bool smtps = false;  // with tlsDir: TLS from the first byte
    std::string user;    // non-empty: a login over TLS is required
    std::string password;
    bool plainLogin = false;  // with user: the login is taken without TLS too
  };

  // Records a test failure and returns null when the server does not come up.
  static std::unique_ptr<SmtpTestServer> Start(const Options& options) {
    auto server = std::unique_ptr<SmtpTestServer>(new SmtpTestServer);
    QStringList args{QString::fromStdString(Script())};
    if (!options.tlsDir.empty()) args << "--tls-dir" << QString::fromStdString(options.tlsDir);
    if (options.smtps) args << "--smtps";
    if (!options.user.empty()) {
      args << "--user" << QString::fromStdString(options.user) << "--password"
           << QString::fromStdString(options.password);
      if (options.plainLogin) args << "--plain-login";
    }
    server->caFile_ = options.tlsDir.empty() ? "" : options.tlsDir + "/ca.pem";
    QProcess& p = server->process_;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, [s = server.get()] { s->Read(); });
    // Debian's aiosmtpd belongs to the system interpreter, whatever python3 comes first.
    p.start(QStringLiteral("/usr/bin/python3"), args);
    const bool up =
        QTest::qWaitFor([s = server.get()] { return s->port_ != 0 || s->Ended(); }, 30'000);
    if (!up || server->port_ == 0) {
      ADD_FAILURE() << "the SMTP test server did not start: "
                    << p.readAllStandardError().toStdString();
      return nullptr;
    }
    return server;
  }

  ~SmtpTestServer() {
    process_.closeWriteChannel();  // the server ends when its input closes
    if (!process_.waitForFinished(10'000)) process_.kill();
    process_.waitForFinished();
  }

  [[nodiscard]] int port() const { return port_; }
  // "127.0.0.1:PORT", as typed into the server box.
  [[nodiscard]] std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // The CA that signed the server's certificate.
  [[nodiscard]] const std::string& caFile() const { return caFile_; }

  [[nodiscard]] std::vector<QJsonObject> Events(const char* kind) const {
    std::vector<QJsonObject> out;
    for (const QJsonObject& e : events_) {
      if (e.value(QStringLiteral("event")).toString() == QLatin1String(kind)) out.push_back(e);
    }
    return out;
  }
  [[nodiscard]] std::vector<std::string> Subjects() const {
    std::vector<std::string> out;
    for (const QJsonObject& m : Events("message")) {
      out.push_back(m.value(QStringLiteral("subject")).toString().toStdString());
    }
    return out;
  }
  // Waits, handling events, until pred holds; false when it did not in time.
  bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 30'000) {
    return QTest::qWaitFor([&] { return pred() || Ended(); }, timeoutMs) && pred();
  }

 private:
  SmtpTestServer() = default;

  static std::string Script() {
    return (std::filesystem::path(__FILE__).parent_path() / "smtp_test_server.py").string();
  }

  [[nodiscard]] bool Ended() const { return process_.state() == QProcess::NotRunning; }

  void Read() {
    while (process_.canReadLine()) {
      const QJsonObject e = QJsonDocument::fromJson(process_.readLine()).object();
      if (e.value(QStringLiteral("event")).toString() == QLatin1String("listening")) {
        port_ = e.value(QStringLiteral("port")).toInt();
      }
      events_.push_back(e);
    }
  }

  QProcess process_;
  int port_ = 0;
  std::string caFile_;
  std::vector<QJsonObject> events_;
};

}  // namespace orv::integration
