#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "notify/MailQueue.h"
#include "notify/MailSender.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/SmtpTransport.h"
#include "platform/TimerHost.h"
#include "settings/Settings.h"
#include "ui/CommandRouter.h"

class QWidget;

namespace orv::gui {

// The program's e-mail alerts: sends what the monitoring queues through libcurl (or the
// transport handed in), runs the "Mail Properties" command, shows a mail that could not be
// sent as a notice, and stops all mail when the main window closes.
class MailSession final : public QObject, private notify::MailEvents {
  Q_OBJECT

 public:
  struct Ports {
    notify::MailQueue& queue;
    settings::CSettings& settings;
    platform::TimerHost& timers;
    platform::Clock& clock;
    platform::Prompt& prompt;
    QWidget* window;
    // Whether the settings can keep the password beyond this run.
    bool keyringAvailable = false;
    // Shows the failure notice (the link status window).
    std::function<void(const std::string&)> notice;
    // Null: our libcurl transport.
    platform::SmtpTransport* transport = nullptr;
  };

  explicit MailSession(Ports ports);
  // Stops the mail as the closing program does.
  ~MailSession() override;
  MailSession(const MailSession&) = delete;
  MailSession& operator=(const MailSession&) = delete;

  void RegisterCommands(ui::CommandRouter& router);
  // Runs the "Mail properties" dialog; OK writes the settings file.
  void RunMailProperties();

  [[nodiscard]] notify::MailSender& sender() { return *sender_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MailSent(const std::string& subject) override;
  void MailFailed(const std::string& subject) override;

  Ports p_;
  QPointer<QWidget> window_;
  std::unique_ptr<platform::SmtpTransport> ownTransport_;
  std::unique_ptr<notify::MailSender> sender_;
};

}  // namespace orv::gui
