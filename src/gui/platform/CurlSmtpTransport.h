#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "platform/SmtpTransport.h"

namespace orv::gui {

// SMTP over libcurl. The properties are kept on the UI thread; each method hands a copy of them
// to one worker thread, which does the network work and posts the Status event back to the UI
// thread, so no call here ever waits for the network.
//
// Connect opens the session: connection, EHLO, STARTTLS when the server offers it, the login
// when authentication is asked for, then NOOP; SendMessage sends one message on that session
// and Disconnect closes it with QUIT. With authentication the session must be encrypted (TLS
// from the first byte, or STARTTLS) or it is refused before the password is sent. Server
// certificates are always checked.
class CurlSmtpTransport final : public QObject, public platform::SmtpTransport {
  Q_OBJECT

 public:
  struct Options {
    // CAs to trust besides the system's, for a server with a private CA.
    std::string caFile;
    long connectTimeoutSeconds = 8;
    // Below the sender's 10 s between repeated steps, so attempts never pile up.
    long stepTimeoutSeconds = 9;
  };

  explicit CurlSmtpTransport(Options options, QObject* parent = nullptr);
  explicit CurlSmtpTransport(QObject* parent = nullptr) : CurlSmtpTransport(Options{}, parent) {}
  // Cancels what is under way, closes the session and waits for the worker to end.
  ~CurlSmtpTransport() override;
  CurlSmtpTransport(const CurlSmtpTransport&) = delete;
  CurlSmtpTransport& operator=(const CurlSmtpTransport&) = delete;

  void SetListener(platform::SmtpListener* listener) override { listener_ = listener; }
  // Our calls never block the UI thread, whatever is asked.
  void SetBlocking(bool blocking) override { blocking_ = blocking; }
  void SetSMTPAuthenticate(bool authenticate) override { authenticate_ = authenticate; }
  void SetAuthUserName(const std::string& name) override { userName_ = name; }
  void SetAuthPassword(const std::string& password) override { password_ = password; }
  void SetServerName(const std::string& server) override { server_ = server; }
  void Connect() override;
  void SetMessageTo(const std::string& address) override { to_ = address; }
  void SetMessageFrom(const std::string& address) override { from_ = address; }
  void SetMessageSubject(const std::string& subject) override { subject_ = subject; }
  void SendMessage() override;
  void Disconnect() override;
  void CancelSend() override;

  // Work handed to the worker whose outcome has not come back yet.
  [[nodiscard]] bool Busy() const { return pending_ > 0; }

 Q_SIGNALS:
  // Every status as it reaches the listener, failures with their reason; never the password.
  void Reported(int number, const QString& text);

 private:
  class Worker;
  struct Job;
  // What a connection is made with; a later Connect with the same values reuses it.
  struct Session {
    std::string server;
    bool authenticate = false;
    std::string userName;
    std::string password;
    friend bool operator==(const Session&, const Session&) = default;
  };

  void Submit(Job job);
  void Finish(int number, const std::string& text, bool report);

  platform::SmtpListener* listener_ = nullptr;
  bool blocking_ = false;
  bool authenticate_ = false;
  std::string userName_;
  std::string password_;
  std::string server_;
  std::string to_;
  std::string from_;
  std::string subject_;
  // The session of the last Connect, which SendMessage uses.
  Session session_;
  int pending_ = 0;
  std::unique_ptr<Worker> worker_;
};

}  // namespace orv::gui
