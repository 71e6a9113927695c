#pragma once

#include <cstdint>
#include <string>

namespace orv::platform {

// The two status numbers the mail sender acts on; every other number only informs.
namespace smtp_status {
inline constexpr std::int32_t kSmReadyToSend = -1008;   // the connection is ready for a message
inline constexpr std::int32_t kSmSendComplete = -3008;  // the message went out
// Our transports report a failed step with this number and the reason as text.
inline constexpr std::int32_t kFailed = -1;
}  // namespace smtp_status

// Hears the transport's Status event, always on the UI thread.
class SmtpListener {
 public:
  virtual void Status(std::int32_t lngStatusNumber, const std::string& strStatus) = 0;

 protected:
  ~SmtpListener() = default;
};

// An SMTP client driven the way the mail sender drives it: properties are written, then a
// method acts on them. No call waits for the network; the outcome comes back as a Status.
class SmtpTransport {
 public:
  virtual ~SmtpTransport() = default;

  virtual void SetListener(SmtpListener* listener) = 0;

  virtual void SetBlocking(bool blocking) = 0;
  virtual void SetSMTPAuthenticate(bool authenticate) = 0;
  virtual void SetAuthUserName(const std::string& name) = 0;
  virtual void SetAuthPassword(const std::string& password) = 0;
  virtual void SetServerName(const std::string& server) = 0;
  // Opens the session (and logs in when asked); kSmReadyToSend when it is ready.
  virtual void Connect() = 0;

  virtual void SetMessageTo(const std::string& address) = 0;
  virtual void SetMessageFrom(const std::string& address) = 0;
  virtual void SetMessageSubject(const std::string& subject) = 0;
  // Sends one message on the open session; kSmSendComplete once the server took it.
  virtual void SendMessage() = 0;

  virtual void Disconnect() = 0;
  // Abandons whatever is under way.
  virtual void CancelSend() = 0;
};

}  // namespace orv::platform
