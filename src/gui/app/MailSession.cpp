/*
 * Builds the mail sender over the SMTP transport passed in, or over an owned libcurl transport,
 * and lets the mail queue start the sender's pump. An event filter on the main window closes mail
 * when the window gets its close event. The destructor removes the filter and the pump and closes
 * mail if that has not happened. This object is the sender's event sink and shows a failed mail as
 * a notice.
 */
#include "gui/app/MailSession.h"

#include <QEvent>
#include <QWidget>
#include <cstdio>

#include "gui/dialogs/MailPropertiesDialog.h"
#include "gui/platform/CurlSmtpTransport.h"
#include "ui/MailPropertiesModel.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {

MailSession::MailSession(Ports ports) : p_(std::move(ports)), window_(p_.window) {
  // A transport passed in is not owned. Only the libcurl one is held in ownTransport_, which is
  // reset after the sender that uses it.
  platform::SmtpTransport* transport = p_.transport;
  if (transport == nullptr) {
    auto curl = std::make_unique<CurlSmtpTransport>();
    // Why a mail did not go out is worth a line; the notice comes only after the last retry.
    connect(curl.get(), &CurlSmtpTransport::Reported, this, [](int number, const QString& text) {
      if (number == platform::smtp_status::kFailed) {
        std::fprintf(stderr, "orvantis: mail: %s\n", text.toLocal8Bit().constData());
      }
    });
    transport = curl.get();
    ownTransport_ = std::move(curl);
  }
  sender_ = std::make_unique<notify::MailSender>(
      notify::MailSender::Ports{p_.queue, p_.settings.mail, p_.timers, *transport, *this});
  p_.queue.SetPump([this] { sender_->StartMailPump(); });
  if (window_ != nullptr) window_->installEventFilter(this);
}

MailSession::~MailSession() {
  if (window_ != nullptr) window_->removeEventFilter(this);
  // The pump is cleared before sender_ goes, so the queue cannot call into a deleted sender.
  p_.queue.SetPump({});
  // closing() prevents a second close when the window's close already stopped mail.
  if (!sender_->closing()) sender_->CloseMail();
  sender_.reset();
  ownTransport_.reset();
}

void MailSession::RegisterCommands(ui::CommandRouter& router) {
  router.Register(ui::command_id::kMailProperties, [this] { RunMailProperties(); });
}

void MailSession::RunMailProperties() {
  ui::MailPropertiesModel model(p_.prompt, p_.settings.mail, p_.queue, p_.clock,
                                p_.keyringAvailable);
  MailPropertiesDialog dialog(model, window_);
  if (dialog.exec() != QDialog::Accepted) return;
  if (const platform::Status saved = p_.settings.Save(); !saved.ok()) {
    (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
  }
}

bool MailSession::eventFilter(QObject* watched, QEvent* event) {
  // Mail stops first when the main window closes, before the data are stored.
  if (watched == window_ && event->type() == QEvent::Close && !sender_->closing()) {
    sender_->CloseMail();
  }
  // The event is never consumed, so the window still closes.
  return QObject::eventFilter(watched, event);
}

void MailSession::MailSent(const std::string& /*subject*/) {}

void MailSession::MailFailed(const std::string& /*subject*/) {
  if (p_.notice) p_.notice(notify::MailSender::kFailureText);
}

}  // namespace orv::gui
