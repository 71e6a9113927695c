// The libcurl transport against a real SMTP server on 127.0.0.1: sessions with and without TLS
// and login, the refusals that keep a password off the network, and the sender's retry path
// when the server refuses the login.
#include "gui/platform/CurlSmtpTransport.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSignalSpy>
#include <string>
#include <vector>

#include "SmtpTestServer.h"
#include "notify/MailSender.h"
#include "platform/FakeTimerHost.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

namespace status = platform::smtp_status;
using gui::CurlSmtpTransport;

// Upper bound in milliseconds for each real-time wait on the transport or the server.
constexpr int kWaitMs = 30'000;
// The subject holds degree signs and a leading space. The first test expects it back unchanged as
// the server's decoded subject, while the raw head must stay ASCII.
const std::string kSubject = " Alarm : Cold room 4°C(1), Temperature - High : 24.00°C";

// The status the transport reports next, waiting for it.
int NextStatus(QSignalSpy& spy, std::string* text = nullptr) {
  // The count is taken before waiting, so only a Reported signal emitted after this call counts.
  // The function returns 0 on timeout. Otherwise it returns the first argument of the first new
  // signal and copies the second argument into text when text is given.
  const int before = static_cast<int>(spy.count());
  if (!QTest::qWaitFor([&] { return spy.count() > before; }, kWaitMs)) return 0;
  const QList<QVariant> args = spy.at(before);
  if (text != nullptr) *text = args.at(1).toString().toStdString();
  return args.at(0).toInt();
}

TEST(SmtpTransport, SendsOneMessagePerSessionWithAndWithoutTlsAndLogin) {
  struct Case {
    const char* name;
    bool tls;
    bool smtps;
    bool login;
    const char* scheme;
  };
  const Case cases[] = {
      {"plain server, no login", false, false, false, ""},
      {"STARTTLS and login", true, false, true, ""},
      {"TLS from the first byte and login", true, true, true, "smtps://"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    SmtpTestServer::Options o;
    if (c.tls) o.tlsDir = dir.File("tls");
    o.smtps = c.smtps;
    if (c.login) {
      o.user = "monitor";
      o.password = "s3cret word";
    }
    auto server = SmtpTestServer::Start(o);
    ASSERT_NE(server, nullptr);
    // The server's caFile lets its test certificate verify. It is empty for the plain server,
    // which has no TLS directory.
    CurlSmtpTransport t({server->caFile(), 8, 9});
    QSignalSpy spy(&t, &CurlSmtpTransport::Reported);
    if (c.login) {
      t.SetSMTPAuthenticate(true);
      t.SetAuthUserName("monitor");
      t.SetAuthPassword("s3cret word");
    }
    t.SetBlocking(true);
    t.SetServerName(c.scheme + server->address());
    t.Connect();
    std::string text;
    ASSERT_EQ(NextStatus(spy, &text), status::kSmReadyToSend) << text;
    t.SetMessageTo("Night shift <alerts@example.com>");
    t.SetMessageFrom("monitor@example.com");
    t.SetMessageSubject(kSubject);
    t.SendMessage();
    ASSERT_EQ(NextStatus(spy, &text), status::kSmSendComplete) << text;
    t.Disconnect();
    // Waiting until the transport is idle closes the session before the server's events are read
    // and before the next case starts a new server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.Busy(); }, kWaitMs));

    // The server's events arrive on its output asynchronously, so the test waits until one message
    // is recorded.
    ASSERT_TRUE(server->WaitFor([&] { return server->Events("message").size() == 1; }));
    const QJsonObject m = server->Events("message").front();
    EXPECT_EQ(server->Subjects(), std::vector<std::string>{kSubject});
    EXPECT_EQ(m.value("mail_from").toString(), "monitor@example.com");
    EXPECT_EQ(m.value("rcpt_tos").toArray().first().toString(), "alerts@example.com");
    // The header names must match exactly, in this order, with nothing extra.
    EXPECT_EQ(m.value("headers").toVariant().toStringList(),
              (QStringList{"Date", "From", "Message-ID", "Subject", "To"}));
    EXPECT_EQ(m.value("body").toString(), "");
    // The head travels as plain ASCII, whatever the alert holds.
    for (QChar ch : m.value("raw_head").toString()) EXPECT_LT(ch.unicode(), 0x80);
    EXPECT_EQ(server->Events("auth").size(), c.login ? 1u : 0u);
    if (c.login) {
      EXPECT_EQ(m.value("login").toString(), "monitor");
    }
  }
}

// Each case must end the connect with kFailed. The failure text must name the address but never
// the password, and the server must see no login attempt.
TEST(SmtpTransport, APasswordIsNeverSentWithoutAVerifiedTlsSession) {
  struct Case {
    const char* name;
    bool serverTls;
  };
  const Case cases[] = {
      // This server would take the login in the clear.
      {"server without STARTTLS", false},
      {"certificate from a CA we do not trust", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    SmtpTestServer::Options o;
    if (c.serverTls) o.tlsDir = dir.File("tls");
    o.user = "monitor";
    o.password = "s3cret word";
    // The clear-text login is allowed only where there is no TLS. In the other case the server's
    // certificate comes from the test CA, which this transport is not given.
    o.plainLogin = !c.serverTls;
    auto server = SmtpTestServer::Start(o);
    ASSERT_NE(server, nullptr);
    CurlSmtpTransport t;  // the system's CAs only
    QSignalSpy spy(&t, &CurlSmtpTransport::Reported);
    t.SetSMTPAuthenticate(true);
    t.SetAuthUserName("monitor");
    t.SetAuthPassword("s3cret word");
    t.SetServerName(server->address());
    t.Connect();
    std::string text;
    EXPECT_EQ(NextStatus(spy, &text), status::kFailed);
    EXPECT_NE(text.find(server->address()), std::string::npos) << text;
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    EXPECT_TRUE(server->Events("auth").empty());
  }
}

// The sender, in virtual time, on the real transport: each step waits until the transport has
// answered, so the server's pace cannot change what the state machine sees.
struct SenderRig : notify::MailEvents {
  platform::FakeTimerHost timers;
  CurlSmtpTransport transport;
  notify::MailQueue queue;
  settings::MailSettings mail;
  // sender is declared after queue, mail, timers and transport, so all four already exist when it
  // is constructed with them.
  notify::MailSender sender{{queue, mail, timers, transport, *this}};
  std::vector<std::string> sent;
  std::vector<std::string> failed;

  explicit SenderRig(const std::string& caFile) : transport({caFile, 8, 9}) {
    // The queue's pump callback starts the sender's pump, so QueueMail and StartMailPump on the
    // queue reach the sender.
    queue.SetPump([this] { sender.StartMailPump(); });
  }
  void MailSent(const std::string& s) override { sent.push_back(s); }
  void MailFailed(const std::string& s) override { failed.push_back(s); }
  // Advances virtual time one sender step at a time, up to an hour of virtual time. After each
  // step it waits in real time until the transport is idle. It returns false if the transport
  // stays busy longer than kWaitMs, or if pred still fails at the end.
  bool RunUntil(const std::function<bool()>& pred) {
    for (int ms = 0; ms < 3'600'000 && !pred(); ms += notify::MailSender::kStepMs) {
      timers.AdvanceMs(notify::MailSender::kStepMs);
      if (!QTest::qWaitFor([&] { return !transport.Busy(); }, kWaitMs)) return false;
    }
    return pred();
  }
};

TEST(SmtpTransport, ARefusedLoginIsRetriedFourTimesThenReportedAndTheNextMailGoesOut) {
  test::TempDir dir;
  // Options in order: a TLS directory, no smtps, user "monitor", password "right", no clear-text
  // login. The sender below starts with the wrong password.
  auto server = SmtpTestServer::Start({dir.File("tls"), false, "monitor", "right", false});
  ASSERT_NE(server, nullptr);
  SenderRig r(server->caFile());
  r.mail.notificationsOn = 1;
  r.mail.serverName = server->address();
  r.mail.fromAddress = "monitor@example.com";
  r.mail.toAddress = "alerts@example.com";
  r.mail.authentication = 1;
  r.mail.accountName = "monitor";
  r.mail.password = "wrong";
  // Both mails are queued before any time runs, so the second waits behind all of the first mail's
  // attempts.
  for (const char* subject : {"first", "second"}) {
    r.queue.QueueMail(subject);
    r.queue.StartMailPump();
  }
  ASSERT_TRUE(r.RunUntil([&] { return !r.failed.empty(); }));
  EXPECT_EQ(r.failed, std::vector<std::string>{"first"});
  // Five attempts of fifteen connect steps, each refused by the server.
  const std::vector<QJsonObject> logins = server->Events("auth");
  EXPECT_EQ(logins.size(), 5u * 15u);
  for (const QJsonObject& l : logins) EXPECT_FALSE(l.value("ok").toBool());
  EXPECT_TRUE(server->Events("message").empty());

  // The password is changed between the two runs, and the attempts on the second mail pick up the
  // change.
  r.mail.password = "right";
  ASSERT_TRUE(r.RunUntil([&] { return !r.sent.empty(); }));
  EXPECT_EQ(r.sent, std::vector<std::string>{"second"});
  ASSERT_TRUE(server->WaitFor([&] { return server->Subjects().size() == 1; }));
  EXPECT_EQ(server->Subjects(), std::vector<std::string>{"second"});
  // The queue ends empty, so the first mail, once reported as failed, is not left waiting to be
  // sent again.
  EXPECT_TRUE(r.queue.empty());
}

}  // namespace
}  // namespace orv::integration
