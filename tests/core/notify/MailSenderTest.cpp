// The mail sender in virtual time, against a transport that answers only when the test says.
#include "notify/MailSender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FakeTimerHost.h"
#include "platform/RecordingSmtpTransport.h"

namespace orv::notify {
namespace {

using platform::smtp_status::kSmReadyToSend;
using platform::smtp_status::kSmSendComplete;
using State = MailSender::SenderState;
using Calls = std::vector<std::string>;
namespace timer_id = platform::timer_id;

settings::MailSettings Complete() {
  settings::MailSettings m;
  m.notificationsOn = 1;
  m.serverName = "mail.example.com:587";
  m.fromAddress = "monitor@example.com";
  m.toAddress = "alerts@example.com";
  return m;
}

struct Rig : MailEvents {
  platform::FakeTimerHost timers;
  platform::RecordingSmtpTransport transport;
  MailQueue queue;
  settings::MailSettings mail = Complete();
  MailSender sender{{queue, mail, timers, transport, *this}};
  Calls sent;
  Calls failed;

  Rig() {
    queue.SetPump([this] { sender.StartMailPump(); });
  }
  void MailSent(const std::string& subject) override { sent.push_back(subject); }
  void MailFailed(const std::string& subject) override { failed.push_back(subject); }

  // What the monitoring does with an alert.
  void Alert(const std::string& subject) {
    queue.QueueMail(subject);
    queue.StartMailPump();
  }
  // Runs 500 ms ticks until pred holds; false when it did not within limitMs.
  template <typename Pred>
  bool RunUntil(Pred pred, std::int64_t limitMs = 3'600'000) {
    return timers.RunUntil(pred, limitMs, MailSender::kStepMs);
  }
  [[nodiscard]] long Count(const std::string& call) const {
    return std::count(transport.calls().begin(), transport.calls().end(), call);
  }
  // Answers the next attempt as a working server would, until the head counts as sent.
  void DeliverHead(const std::string& subject) {
    transport.Clear();
    const std::size_t before = sent.size();
    ASSERT_TRUE(RunUntil([&] { return Count("Connect") == 1; }));
    transport.Answer(kSmReadyToSend);
    timers.AdvanceMs(500);
    EXPECT_EQ(Count("MessageSubject=" + subject), 1);
    transport.Answer(kSmSendComplete);
    ASSERT_TRUE(RunUntil([&] { return sent.size() > before; }));
    EXPECT_EQ(sent.back(), subject);
  }
};

const Calls kConnect = {"Blocking=true", "ServerName=mail.example.com:587", "Connect"};

Calls SendCalls(const std::string& subject) {
  return {"MessageTo=alerts@example.com", "MessageFrom=monitor@example.com",
          "MessageSubject=" + subject, "SendMessage"};
}

TEST(MailSender, NormalSendConnectsSendsDisconnectsAndThenDropsTheHead) {
  Rig r;
  r.mail.authentication = 1;
  r.mail.accountName = "monitor";
  r.mail.password = "s3cret";
  r.Alert(" Alarm : Freezer - Stopped sending data");
  EXPECT_TRUE(r.sender.pumpRunning());
  EXPECT_EQ(r.timers.IntervalOf(timer_id::kMailPump), 2500);
  EXPECT_FALSE(r.timers.IsRunning(timer_id::kMailSendStep));

  // The pump starts the attempt; the first step follows with the next 500 ms tick.
  r.timers.AdvanceMs(2500);
  EXPECT_EQ(r.sender.state(), State::kConnecting);
  EXPECT_EQ(r.timers.IntervalOf(timer_id::kMailSendStep), 500);
  EXPECT_TRUE(r.transport.Take().empty());
  r.timers.AdvanceMs(500);
  EXPECT_EQ(r.transport.Take(),
            (Calls{"SMTPAuthenticate=true", "AuthUserName=monitor", "AuthPassword=s3cret",
                   "Blocking=true", "ServerName=mail.example.com:587", "Connect"}));

  // Statuses other than the two it knows move nothing.
  r.transport.Answer(platform::smtp_status::kFailed, "timed out");
  r.transport.Answer(kSmSendComplete);
  EXPECT_EQ(r.sender.state(), State::kConnecting);
  r.transport.Answer(kSmReadyToSend);
  EXPECT_EQ(r.sender.state(), State::kSending);
  r.timers.AdvanceMs(500);
  EXPECT_EQ(r.transport.Take(), SendCalls(" Alarm : Freezer - Stopped sending data"));

  r.transport.Answer(kSmSendComplete);
  EXPECT_EQ(r.sender.state(), State::kDisconnecting);
  r.timers.AdvanceMs(500);
  EXPECT_EQ(r.transport.Take(), Calls{"Disconnect"});
  EXPECT_EQ(r.sender.state(), State::kDone);
  EXPECT_FALSE(r.timers.IsRunning(timer_id::kMailSendStep));
  // The head leaves the queue at the next pump tick, which is also when it counts as sent.
  EXPECT_EQ(r.queue.queued().size(), 1u);
  r.timers.AdvanceMs(1000);
  EXPECT_TRUE(r.queue.empty());
  EXPECT_EQ(r.sent, Calls{" Alarm : Freezer - Stopped sending data"});
  EXPECT_EQ(r.sender.state(), State::kIdle);
  // With nothing left the pump stops at its next tick.
  r.timers.AdvanceMs(2500);
  EXPECT_FALSE(r.timers.IsRunning(timer_id::kMailPump));
  EXPECT_FALSE(r.sender.pumpRunning());
  EXPECT_TRUE(r.failed.empty());
}

TEST(MailSender, WithoutAnswerAnAttemptFailsAtItsSixteenthStepAndFourRetriesFollow) {
  Rig r;
  r.Alert("first");
  r.Alert("second");
  std::vector<std::int64_t> startedAt;
  std::vector<std::int64_t> failedAt;
  State last = r.sender.state();
  ASSERT_TRUE(r.RunUntil([&] {
    const State now = r.sender.state();
    if (now != last && now == State::kConnecting) startedAt.push_back(r.timers.NowMs());
    if (now != last && now == State::kFailed) failedAt.push_back(r.timers.NowMs());
    last = now;
    return !r.failed.empty();
  }));
  // Each attempt repeats the connect step every 10 s and gives up at its 16th step, 150.5 s
  // after the pump tick that started it; the next pump tick starts the retry.
  ASSERT_EQ(startedAt.size(), 5u);
  ASSERT_EQ(failedAt.size(), 5u);
  EXPECT_EQ(startedAt[0], 2500);
  for (std::size_t i = 0; i < failedAt.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(failedAt[i] - startedAt[i], 150'500);
    EXPECT_EQ(startedAt[i] % MailSender::kPumpMs, 0);
    if (i > 0) {
      EXPECT_LT(startedAt[i] - failedAt[i - 1], MailSender::kPumpMs);
    }
  }
  EXPECT_EQ(r.Count("Connect"), 5 * 15);
  EXPECT_EQ(r.Count("SendMessage"), 0);
  // After the fourth retry the head is reported and dropped, and the next message goes on.
  EXPECT_EQ(r.failed, Calls{"first"});
  EXPECT_EQ(r.queue.queued(), std::deque<std::string>{"second"});
  EXPECT_EQ(r.sender.retries(), 0);
  r.DeliverHead("second");
  EXPECT_EQ(r.sent, Calls{"second"});
  EXPECT_EQ(r.failed, Calls{"first"});
}

TEST(MailSender, AnAlertQueuedWhileSendingStartsTheHeadAgainFromTheConnectStep) {
  Rig r;
  r.Alert("A");
  r.timers.AdvanceMs(3000);
  r.transport.Answer(kSmReadyToSend);
  r.timers.AdvanceMs(500);
  EXPECT_EQ(r.Count("SendMessage"), 1);
  r.transport.Clear();

  r.Alert("B");
  EXPECT_EQ(r.sender.state(), State::kIdle);
  // The send's late answer finds the sender idle and changes nothing.
  r.transport.Answer(kSmSendComplete);
  EXPECT_EQ(r.sender.state(), State::kIdle);
  ASSERT_TRUE(r.RunUntil([&] { return r.Count("Connect") == 1; }));
  r.transport.Answer(kSmReadyToSend);
  r.timers.AdvanceMs(500);
  // A goes out a second time, B after it.
  Calls expected = kConnect;
  for (const std::string& c : SendCalls("A")) expected.push_back(c);
  EXPECT_EQ(r.transport.Take(), expected);
  r.transport.Answer(kSmSendComplete);
  ASSERT_TRUE(r.RunUntil([&] { return r.queue.queued().size() == 1; }));
  r.DeliverHead("B");
  EXPECT_EQ(r.sent, (Calls{"A", "B"}));
}

TEST(MailSender, IncompleteSettingsKeepTheQueueUntilALaterStartFindsThemComplete) {
  struct Case {
    const char* name;
    void (*spoil)(settings::MailSettings&);
  };
  const Case cases[] = {
      {"notifications off", [](settings::MailSettings& m) { m.notificationsOn = 0; }},
      {"no server", [](settings::MailSettings& m) { m.serverName.clear(); }},
      {"no From", [](settings::MailSettings& m) { m.fromAddress.clear(); }},
      {"no To", [](settings::MailSettings& m) { m.toAddress.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    c.spoil(r.mail);
    r.Alert("old 1");
    r.Alert("old 2");
    r.timers.AdvanceMs(600'000);
    EXPECT_FALSE(r.timers.IsRunning(timer_id::kMailPump));
    EXPECT_TRUE(r.transport.calls().empty());
    EXPECT_EQ(r.queue.queued().size(), 2u);

    // Fixed, nothing moves until the next alert starts the pump; then all go, oldest first.
    r.mail = Complete();
    r.timers.AdvanceMs(60'000);
    EXPECT_TRUE(r.transport.calls().empty());
    r.Alert("new");
    for (const char* subject : {"old 1", "old 2", "new"}) r.DeliverHead(subject);
    EXPECT_EQ(r.sent, (Calls{"old 1", "old 2", "new"}));
  }
}

TEST(MailSender, AfterCloseMailNoConnectOrSendReachesTheTransport) {
  struct Case {
    const char* name;
    State closeIn;
  };
  for (const Case& c :
       {Case{"while connecting", State::kConnecting}, Case{"while sending", State::kSending}}) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.mail.authentication = 1;
    r.Alert("A");
    r.Alert("B");
    r.timers.AdvanceMs(3000);
    if (c.closeIn == State::kSending) {
      r.transport.Answer(kSmReadyToSend);
      r.timers.AdvanceMs(500);
    }
    ASSERT_EQ(r.sender.state(), c.closeIn);
    r.transport.Clear();

    r.sender.CloseMail();
    EXPECT_EQ(r.transport.Take(), (Calls{"CancelSend", "Disconnect"}));
    EXPECT_TRUE(r.sender.closing());
    EXPECT_TRUE(r.queue.empty());
    EXPECT_FALSE(r.timers.IsRunning(timer_id::kMailPump));
    // The send steps tick on, and a late answer still moves the state, but nothing is called.
    EXPECT_TRUE(r.timers.IsRunning(timer_id::kMailSendStep));
    r.transport.Answer(kSmReadyToSend);
    r.timers.AdvanceMs(200'000);
    // Even an alert queued during the shutdown goes nowhere.
    r.Alert("late");
    r.timers.AdvanceMs(1'000'000);
    for (const std::string& call : r.transport.calls()) EXPECT_EQ(call, "Disconnect");
    EXPECT_TRUE(r.sent.empty());
  }
}

}  // namespace
}  // namespace orv::notify
