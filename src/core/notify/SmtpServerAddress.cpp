/*
 * Turns the text of the server box into host, port and TLS mode, and back into a URL for the
 * transport. Parse trims the ends, strips an optional scheme and one trailing slash, splits host
 * from port, checks both, and writes out only on success.
 */
#include "notify/SmtpServerAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orv::notify {
namespace {

// Lowers the text but not the prefix, so prefixes must be written in lower case; a text shorter
// than the prefix never matches.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Letters, digits, '-', '.', '_' for names; IPv6 literals also take ':' and hex digits.
bool ValidHost(const std::string& host, bool bracketed) {
  // An empty host, as from "[]" or ":25", is refused; ':' passes only inside brackets.
  if (host.empty()) return false;
  return std::all_of(host.begin(), host.end(), [bracketed](char c) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) != 0 || c == '-' || c == '.' || c == '_') return true;
    return bracketed && c == ':';
  });
}

}  // namespace

platform::Status SmtpServerAddress::Parse(const std::string& text, SmtpServerAddress& out) {
  std::string rest = Trimmed(text);
  const std::string shown = "\"" + rest + "\"";
  SmtpServerAddress a;
  bool schemeTls = false;
  bool hasScheme = false;
  if (StartsWithNoCase(rest, "smtps://")) {
    schemeTls = hasScheme = true;
    rest.erase(0, 8);
  } else if (StartsWithNoCase(rest, "smtp://")) {
    hasScheme = true;
    rest.erase(0, 7);
  }
  // A trailing slash is harmless; anything after it (a path, a user) is not ours to take.
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  // Checked after the scheme is gone, so its "//" is not caught here; a space inside the name is,
  // since only the ends were trimmed.
  if (rest.find_first_of("/@?# \t") != std::string::npos) {
    return platform::Status::Error("the server name holds characters a host name cannot", shown);
  }

  std::string portText;
  bool bracketed = false;
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string::npos) {
      return platform::Status::Error("the IPv6 address lacks its closing ']'", shown);
    }
    a.host = rest.substr(1, close - 1);
    bracketed = true;
    const std::string after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return platform::Status::Error("unexpected text after ']'", shown);
      portText = after.substr(1);
      if (portText.empty()) return platform::Status::Error("the port number is missing", shown);
    }
  } else {
    const std::size_t colon = rest.find(':');
    // A second colon outside brackets can only be an unbracketed IPv6 address.
    if (colon != std::string::npos && rest.find(':', colon + 1) != std::string::npos) {
      return platform::Status::Error("an IPv6 address must be written in [brackets]", shown);
    }
    a.host = rest.substr(0, colon);
    if (colon != std::string::npos) {
      portText = rest.substr(colon + 1);
      if (portText.empty()) return platform::Status::Error("the port number is missing", shown);
    }
  }
  if (!ValidHost(a.host, bracketed)) {
    return platform::Status::Error("the server name is not a host name", shown);
  }

  if (!portText.empty()) {
    int port = 0;
    const auto [end, ec] =
        std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The end must reach the last character and from_chars takes no '+' or spaces, so "25x" and
    // "+25" fail; 0 and 65536 fail the range.
    if (ec != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535) {
      return platform::Status::Error("the port must be a number from 1 to 65535", shown);
    }
    a.port = port;
  } else {
    a.port = schemeTls ? kSmtpsPort : kSmtpPort;
  }
  a.implicitTls = schemeTls || (!hasScheme && a.port == kSmtpsPort);
  // A failed Parse leaves out as it was.
  out = a;
  return {};
}

std::string SmtpServerAddress::Url() const {
  // Parse keeps brackets off the host, so a colon here marks an IPv6 literal to wrap again.
  const bool ipv6 = host.find(':') != std::string::npos;
  return std::string(implicitTls ? "smtps://" : "smtp://") + (ipv6 ? "[" + host + "]" : host) +
         ":" + std::to_string(port);
}

}  // namespace orv::notify
