#pragma once

#include <cstdint>
#include <string>

#include "platform/Status.h"

namespace orv::notify {

// The text of one alert mail: Date, From, To, Subject and Message-ID headers with CRLF line
// ends and an empty body, since the subject carries the whole alert.
class MailMessage {
 public:
  // The bare address for the SMTP envelope: "a@b.example" from "a@b.example" or from
  // "Name <a@b.example>".
  [[nodiscard]] static std::string EnvelopeAddress(const std::string& typed);
  // An address with a line break or another control character would inject commands into the
  // SMTP dialogue or headers into the message; what names it says which address it is.
  [[nodiscard]] static platform::Status CheckAddress(const std::string& typed, const char* what);
  // "Tue, 02 Jan 2024 09:05:00 +0100": unixSeconds is UTC, the offset that of local time.
  [[nodiscard]] static std::string FormatDate(std::int64_t unixSeconds, int utcOffsetMinutes);
  // The subject as a header value: plain when it is short printable ASCII, else UTF-8
  // encoded words, which also keep a leading or trailing blank that a plain header loses.
  [[nodiscard]] static std::string EncodeSubject(const std::string& subject);
  // The message; messageId is the part between the angle brackets.
  [[nodiscard]] static std::string Compose(const std::string& from, const std::string& to,
                                           const std::string& subject, const std::string& date,
                                           const std::string& messageId);
};

}  // namespace orv::notify
