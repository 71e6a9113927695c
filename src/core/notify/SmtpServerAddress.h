#pragma once

#include <string>

#include "platform/Status.h"

namespace orv::notify {

// Where the mail goes, read from the "Server name (SMTP)" box: "host", "host:port",
// "[ipv6]:port", optionally behind "smtp://" or "smtps://". Port 465, or smtps://, means TLS
// from the first byte; any other port talks plain SMTP and upgrades with STARTTLS.
struct SmtpServerAddress {
  static constexpr int kSmtpPort = 25;
  static constexpr int kSmtpsPort = 465;

  std::string host;  // without brackets
  int port = kSmtpPort;
  bool implicitTls = false;

  // A malformed entry gives an error status that says what is wrong with it.
  [[nodiscard]] static platform::Status Parse(const std::string& text, SmtpServerAddress& out);
  // "smtp://host:25" or "smtps://[::1]:465", for the transport.
  [[nodiscard]] std::string Url() const;
};

}  // namespace orv::notify
