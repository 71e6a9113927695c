/*
 * Tests the mail text helpers. Compose lays out the header block, and EncodeSubject encodes a
 * subject only when a plain header would change it, folding the encoded words. FormatDate prints
 * seconds and a minute offset in internet message form, and EnvelopeAddress and CheckAddress
 * prepare and vet addresses. DecodeWords reverses the subject encoding and also checks word length
 * and that no word starts mid-character.
 */
#include "notify/MailMessage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace orv::notify {
namespace {

// The decoded text of a run of "=?UTF-8?B?...?=" words, checking that each word is whole
// UTF-8 on its own (a character split between words shows as two broken ones in mail readers).
std::string DecodeWords(const std::string& value) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::istringstream words(value);
  for (std::string w; words >> w;) {
    // Every word must carry the UTF-8 base64 prefix, and words are kept within 75 characters.
    EXPECT_EQ(w.rfind("=?UTF-8?B?", 0), 0u) << w;
    EXPECT_LE(w.size(), 75u) << w;
    // Strips the 10-character prefix and the 2-character "?=" ending, leaving only base64 digits.
    const std::string b64 = w.substr(10, w.size() - 12);
    std::string bytes;
    unsigned acc = 0;
    int bits = 0;
    for (char c : b64) {
      if (c == '=') break;
      // Each digit adds six bits, and a byte is taken once eight are held; four digits, 24 bits,
      // yield three bytes.
      acc = (acc << 6U) | static_cast<unsigned>(kDigits.find(c));
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        bytes += static_cast<char>((acc >> static_cast<unsigned>(bits)) & 0xFFU);
      }
    }
    // A UTF-8 continuation byte has top bits 10, so the first byte of a word must not be one.
    EXPECT_NE(static_cast<unsigned char>(bytes.front()) & 0xC0U, 0x80U) << "starts mid-character";
    out += bytes;
  }
  return out;
}

// Headers come in a fixed order with CRLF endings, the Message-ID gains angle brackets, and an
// empty line closes the headers with no body after it.
TEST(MailMessage, ComposesTheFiveHeadersWithCrLfAndAnEmptyBody) {
  const std::string text = MailMessage::Compose(
      "monitor@example.com", "Ops <alerts@example.com>", "Test Mail - 02-Jan-24 10:05:00",
      "Tue, 02 Jan 2024 10:05:00 +0100", "1704186300.42@example.com");
  EXPECT_EQ(text,
            "Date: Tue, 02 Jan 2024 10:05:00 +0100\r\n"
            "From: monitor@example.com\r\n"
            "To: Ops <alerts@example.com>\r\n"
            "Subject: Test Mail - 02-Jan-24 10:05:00\r\n"
            "Message-ID: <1704186300.42@example.com>\r\n"
            "\r\n");
}

TEST(MailMessage, SubjectsThatAPlainHeaderWouldAlterAreEncoded) {
  // An empty prefix leaves a leading blank, which a plain header loses to its parser.
  EXPECT_EQ(MailMessage::EncodeSubject(" Alarm is off : Unit 2 - Low battery level"),
            "=?UTF-8?B?IEFsYXJtIGlzIG9mZiA6IFVuaXQgMiAtIExvdyBiYXR0ZXJ5IGxl?=\r\n"
            " =?UTF-8?B?dmVs?=");
  EXPECT_EQ(MailMessage::EncodeSubject("Plant A Alarm : Unit 2 - Low battery level"),
            "Plant A Alarm : Unit 2 - Low battery level");

  struct Case {
    const char* name;
    std::string subject;
  };
  const Case cases[] = {
      {"degree sign across the first word's end",
       " Alarm : Cold room 4°C(1), Temperature - High : 24.00°C"},
      {"trailing blank", "Alarm is off : Unit 2, Temperature "},
      {"encoded-word look-alike", "Alarm =?x?= text"},
      {"too long for one line", std::string(120, 'x')},
      {"line break in a prefix", "Line\r\nBcc: someone@example.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string value = MailMessage::EncodeSubject(c.subject);
    // The first CR or LF must begin a CRLF plus blank, the folding break, so no text line break
    // survives.
    EXPECT_EQ(value.find_first_of("\r\n"), value.find("\r\n "));  // only folding breaks lines
    std::istringstream lines(value);
    // The 9 accounts for "Subject: " on the first line, keeping each line within 78 characters.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size() + 9, 78u) << line;
    EXPECT_EQ(DecodeWords(value), c.subject);
  }
}

// The offset in minutes prints as sign, hours and minutes, so -210 gives -0330; negative seconds
// fall before the epoch's first day.
TEST(MailMessage, DatesFollowTheInternetMessageFormat) {
  struct Case {
    std::int64_t seconds;
    int offsetMinutes;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "Thu, 01 Jan 1970 00:00:00 +0000"},
      {1704186300, 60, "Tue, 02 Jan 2024 10:05:00 +0100"},
      {951782400, -210, "Mon, 28 Feb 2000 20:30:00 -0330"},
      {4102444799, 0, "Thu, 31 Dec 2099 23:59:59 +0000"},
      {-1, 0, "Wed, 31 Dec 1969 23:59:59 +0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MailMessage::FormatDate(c.seconds, c.offsetMinutes), c.text) << c.seconds;
  }
}

// EnvelopeAddress trims blanks and keeps only the bracketed part. CheckAddress rejects CR or LF,
// empty and blank values, naming the header in its context.
TEST(MailMessage, AddressesForTheEnvelope) {
  EXPECT_EQ(MailMessage::EnvelopeAddress(" alerts@example.com "), "alerts@example.com");
  EXPECT_EQ(MailMessage::EnvelopeAddress("Night shift <ops@example.com>"), "ops@example.com");
  EXPECT_TRUE(MailMessage::CheckAddress("Night shift <ops@example.com>", "To").ok());
  for (const char* bad : {"ops@example.com\r\nRCPT TO:<x@y.z>", "ops@example.com\n", "", " "}) {
    const platform::Status st = MailMessage::CheckAddress(bad, "To");
    EXPECT_FALSE(st.ok()) << bad;
    EXPECT_EQ(st.context(), "To");
  }
}

}  // namespace
}  // namespace orv::notify
