/*
 * Builds the header text of an alert mail. Typed addresses are reduced to bare addresses for the
 * envelope and for non-ASCII headers. The date is formatted in header style from UTC seconds and a
 * local offset. The subject is sent as is when short printable ASCII, and otherwise as folded
 * UTF-8 base64 encoded words. Compose joins these parts with CRLF line ends and ends with the
 * blank line that closes the headers.
 */
#include "notify/MailMessage.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace orv::notify {
namespace {

// With the 9 bytes of "Subject: ", a plain subject may have at most 69 bytes.
constexpr std::size_t kHeaderLineLimit = 78;
// 39 bytes make 52 base64 characters: an encoded word of 64, well inside a folded line.
constexpr std::size_t kEncodedChunkBytes = 39;
constexpr const char* kCrLf = "\r\n";

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of only blanks and tabs trims to empty.
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool PlainAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Any tab, line break or byte of 0x7F and above counts as not plain.
    return u >= 0x20 && u < 0x7F;
  });
}

std::string Base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Only whole 3-byte groups are read here. The 0, 1 or 2 bytes left over are padded with '='.
  // Example: "abcd" gives one group, then one leftover byte and "==", 8 characters in all.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16U |
                       static_cast<unsigned char>(bytes[i + 1]) << 8U |
                       static_cast<unsigned char>(bytes[i + 2]);
    out +=
        {kDigits[v >> 18U], kDigits[(v >> 12U) & 63U], kDigits[(v >> 6U) & 63U], kDigits[v & 63U]};
  }
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16U;
    out += {kDigits[v >> 18U], kDigits[(v >> 12U) & 63U], '=', '='};
  } else if (i + 2 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16U |
                       static_cast<unsigned char>(bytes[i + 1]) << 8U;
    out += {kDigits[v >> 18U], kDigits[(v >> 12U) & 63U], kDigits[(v >> 6U) & 63U], '='};
  }
  return out;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; }

// Days since 1970-01-01 to year, month, day (proleptic Gregorian).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  // Works in 400-year eras of 146097 days. For days before the epoch, era is rounded down rather
  // than toward zero, so doe stays non-negative.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

}  // namespace

std::string MailMessage::EnvelopeAddress(const std::string& typed) {
  // Uses the last '<' and the last '>'. If either is missing, or '>' comes first, the whole
  // trimmed text is the address.
  const std::size_t open = typed.rfind('<');
  const std::size_t close = typed.rfind('>');
  if (open != std::string::npos && close != std::string::npos && open < close) {
    return Trimmed(typed.substr(open + 1, close - open - 1));
  }
  return Trimmed(typed);
}

platform::Status MailMessage::CheckAddress(const std::string& typed, const char* what) {
  const bool control = std::any_of(typed.begin(), typed.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Tab counts as a control character here too.
    return u < 0x20 || u == 0x7F;
  });
  if (control) return platform::Status::Error("holds a line break or a control character", what);
  if (EnvelopeAddress(typed).empty()) return platform::Status::Error("is empty", what);
  return {};
}

std::string MailMessage::FormatDate(std::int64_t unixSeconds, int utcOffsetMinutes) {
  static constexpr std::array<const char*, 7> kDays = {"Thu", "Fri", "Sat", "Sun",
                                                       "Mon", "Tue", "Wed"};
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::int64_t local = unixSeconds + std::int64_t{utcOffsetMinutes} * 60;
  std::int64_t days = local / 86400;
  std::int64_t secondOfDay = local % 86400;
  // Division truncates toward zero, so times before the epoch are moved back one day. Example:
  // local -1 gives day -1 at 23:59:59.
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    --days;
  }
  std::int64_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  CivilFromDays(days, year, month, day);
  // Example: day -1 gives index 6, "Wed".
  const std::int64_t weekday = ((days % 7) + 7) % 7;  // 1970-01-01 was a Thursday
  // Example: an offset of -90 minutes prints "-0130".
  const int offset = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02u %s %04lld %02lld:%02lld:%02lld %c%02d%02d",
                kDays[static_cast<std::size_t>(weekday)], day, kMonths[month - 1],
                static_cast<long long>(year), static_cast<long long>(secondOfDay / 3600),
                static_cast<long long>(secondOfDay / 60 % 60),
                static_cast<long long>(secondOfDay % 60), utcOffsetMinutes < 0 ? '-' : '+',
                offset / 60, offset % 60);
  return text;
}

std::string MailMessage::EncodeSubject(const std::string& subject) {
  const bool edgeBlank = !subject.empty() && (subject.front() == ' ' || subject.front() == '\t' ||
                                              subject.back() == ' ' || subject.back() == '\t');
  // A subject containing "=?" is encoded, so its text cannot be read as an encoded word.
  const bool plain = PlainAscii(subject) && !edgeBlank && subject.find("=?") == std::string::npos &&
                     subject.size() + 9 <= kHeaderLineLimit;  // after "Subject: "
  if (plain) return subject;
  std::string out;
  std::size_t pos = 0;
  while (pos < subject.size()) {
    std::size_t end = std::min(subject.size(), pos + kEncodedChunkBytes);
    // A character is never split between two words.
    while (end < subject.size() && end > pos + 1 && IsContinuationByte(subject[end])) --end;
    // Words after the first start on a folded line: CRLF plus a space.
    if (!out.empty()) out += "\r\n ";
    out += "=?UTF-8?B?" + Base64(subject.substr(pos, end - pos)) + "?=";
    pos = end;
  }
  return out;
}

std::string MailMessage::Compose(const std::string& from, const std::string& to,
                                 const std::string& subject, const std::string& date,
                                 const std::string& messageId) {
  // A typed address goes into the header as typed only when it is plain ASCII.
  const auto headerAddress = [](const std::string& typed) {
    const std::string trimmed = Trimmed(typed);
    return PlainAscii(trimmed) ? trimmed : EnvelopeAddress(typed);
  };
  std::string text;
  text += "Date: " + date + kCrLf;
  text += "From: " + headerAddress(from) + kCrLf;
  text += "To: " + headerAddress(to) + kCrLf;
  text += "Subject: " + EncodeSubject(subject) + kCrLf;
  text += "Message-ID: <" + messageId + ">" + kCrLf;
  // The blank line ends the headers; the body stays empty.
  text += kCrLf;
  return text;
}

}  // namespace orv::notify
