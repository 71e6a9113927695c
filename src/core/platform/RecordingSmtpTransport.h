#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SmtpTransport.h"

namespace orv::platform {

// A transport for tests: writes down every property write and method call in order
// ("ServerName=mail.example.com", "Connect") and answers only when told to.
class RecordingSmtpTransport final : public SmtpTransport {
 public:
  void SetListener(SmtpListener* listener) override { listener_ = listener; }

  void SetBlocking(bool blocking) override { Put("Blocking", blocking ? "true" : "false"); }
  void SetSMTPAuthenticate(bool on) override { Put("SMTPAuthenticate", on ? "true" : "false"); }
  void SetAuthUserName(const std::string& name) override { Put("AuthUserName", name); }
  void SetAuthPassword(const std::string& password) override { Put("AuthPassword", password); }
  void SetServerName(const std::string& server) override { Put("ServerName", server); }
  void Connect() override { calls_.emplace_back("Connect"); }
  void SetMessageTo(const std::string& address) override { Put("MessageTo", address); }
  void SetMessageFrom(const std::string& address) override { Put("MessageFrom", address); }
  void SetMessageSubject(const std::string& subject) override { Put("MessageSubject", subject); }
  void SendMessage() override { calls_.emplace_back("SendMessage"); }
  void Disconnect() override { calls_.emplace_back("Disconnect"); }
  void CancelSend() override { calls_.emplace_back("CancelSend"); }

  // Raises the Status event as the server's answer would.
  void Answer(std::int32_t number, const std::string& text = {}) {
    if (listener_ != nullptr) listener_->Status(number, text);
  }

  [[nodiscard]] const std::vector<std::string>& calls() const { return calls_; }
  // The calls since the last Take, then forgets them.
  [[nodiscard]] std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(calls_);
    return taken;
  }
  void Clear() { calls_.clear(); }

 private:
  void Put(const char* property, const std::string& value) {
    calls_.push_back(std::string(property) + "=" + value);
  }

  SmtpListener* listener_ = nullptr;
  std::vector<std::string> calls_;
};

}  // namespace orv::platform
