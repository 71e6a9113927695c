/*
 * Mails queued alerts one at a time through an SMTP transport, paced by two timers. On each tick,
 * the pump timer either starts an attempt, retries a failed one, or removes the queue's head with
 * a sent or failed event. The step timer advances connect, send and disconnect. Transport Status
 * callbacks move the state from connecting to sending to disconnecting. An attempt that runs past
 * kLastStep steps is marked failed for the pump to handle.
 */
#include "notify/MailSender.h"

namespace orv::notify {

namespace timer_id = platform::timer_id;

// The sender registers as the transport's listener. The destructor stops both timers first and
// then unregisters, so no callback reaches a destroyed sender.
MailSender::MailSender(const Ports& ports) : p_(ports) { p_.transport.SetListener(this); }

MailSender::~MailSender() {
  StopPump();
  StopSteps();
  p_.transport.SetListener(nullptr);
}

void MailSender::StartMailPump() {
  const settings::MailSettings& m = p_.settings;
  // With notifications off, or no server, sender or recipient, nothing starts and the alerts stay
  // queued.
  if (m.notificationsOn == 0 || m.serverName.empty() || m.fromAddress.empty() ||
      m.toAddress.empty()) {
    return;
  }
  state_ = SenderState::kIdle;
  // pumpRunning_ holds whether Start succeeded, so repeated calls never start a second pump timer.
  if (!pumpRunning_) pumpRunning_ = p_.timers.Start(timer_id::kMailPump, kPumpMs, *this);
}

void MailSender::CloseMail() {
  p_.transport.CancelSend();
  p_.transport.Disconnect();
  // From here on, step ticks skip connecting and sending.
  closing_ = true;
  p_.queue.clear();
  StopPump();
}

void MailSender::OnTimer(int id) {
  if (id == timer_id::kMailPump) {
    PumpTick();
  } else if (id == timer_id::kMailSendStep) {
    SendStep();
  }
}

void MailSender::PumpTick() {
  if (p_.queue.empty()) {
    StopPump();
    return;
  }
  // A failed attempt is retried on later pump ticks while retries_ is below kMaxRetries. After
  // that, the head is dropped with MailFailed. While an attempt is connecting, sending or
  // disconnecting, the pump tick does nothing.
  if (state_ == SenderState::kIdle || (state_ == SenderState::kFailed && retries_ < kMaxRetries)) {
    if (state_ == SenderState::kFailed) ++retries_;
    state_ = SenderState::kConnecting;
    step_ = 0;
    subTick_ = kStepNow;
    StartSteps();
  } else if (state_ == SenderState::kFailed) {
    state_ = SenderState::kIdle;
    retries_ = 0;
    FinishHead(false);
  } else if (state_ == SenderState::kDone) {
    state_ = SenderState::kIdle;
    retries_ = 0;
    FinishHead(true);
  }
}

void MailSender::SendStep() {
  // Each step runs only once kTicksPerStep step ticks have passed since subTick_ was last reset.
  if (++subTick_ < kTicksPerStep) return;
  subTick_ = 0;
  ++step_;
  if (step_ > kLastStep) {
    StopSteps();
    state_ = SenderState::kFailed;  // the pump retries or gives up
    return;
  }
  const settings::MailSettings& m = p_.settings;
  platform::SmtpTransport& t = p_.transport;
  switch (state_) {
    case SenderState::kConnecting:
      if (!closing_ && m.authentication != 0) {
        t.SetSMTPAuthenticate(true);
        t.SetAuthUserName(m.accountName);
        t.SetAuthPassword(m.password);
      }
      if (!closing_) t.SetBlocking(true);
      if (!closing_) t.SetServerName(m.serverName);
      if (!closing_) t.Connect();
      break;
    case SenderState::kSending:
      // Only CloseMail empties the queue while a message is under way.
      if (closing_ || p_.queue.empty()) break;
      t.SetMessageTo(m.toAddress);
      t.SetMessageFrom(m.fromAddress);
      t.SetMessageSubject(p_.queue.front());
      t.SendMessage();
      break;
    case SenderState::kDisconnecting:
      t.Disconnect();
      // Done only marks the result; the next pump tick reports MailSent and moves on.
      state_ = SenderState::kDone;
      StopSteps();
      break;
    default:
      break;
  }
}

void MailSender::Status(std::int32_t lngStatusNumber, const std::string& /*strStatus*/) {
  // Only these two status numbers move the state, and only from the matching state. Each resets
  // subTick_ to kStepNow, as a new attempt does.
  if (state_ == SenderState::kConnecting &&
      lngStatusNumber == platform::smtp_status::kSmReadyToSend) {
    subTick_ = kStepNow;
    state_ = SenderState::kSending;
  }
  if (state_ == SenderState::kSending &&
      lngStatusNumber == platform::smtp_status::kSmSendComplete) {
    subTick_ = kStepNow;
    state_ = SenderState::kDisconnecting;
  }
}

void MailSender::StartSteps() {
  if (!stepRunning_) stepRunning_ = p_.timers.Start(timer_id::kMailSendStep, kStepMs, *this);
}

void MailSender::StopSteps() {
  if (stepRunning_) p_.timers.Stop(timer_id::kMailSendStep);
  stepRunning_ = false;
}

void MailSender::StopPump() {
  if (pumpRunning_) p_.timers.Stop(timer_id::kMailPump);
  pumpRunning_ = false;
}

void MailSender::FinishHead(bool sent) {
  // Does nothing if CloseMail has already emptied the queue. The subject is copied before the pop
  // so the event can still receive it.
  if (p_.queue.empty()) return;
  const std::string subject = p_.queue.front();
  p_.queue.pop_front();
  if (sent) {
    p_.events.MailSent(subject);
  } else {
    p_.events.MailFailed(subject);
  }
}

}  // namespace orv::notify
