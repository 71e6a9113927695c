/*
 * Checks the Windows-1252 helpers. Cp1252ToUtf8 and Utf8ToCp1252 convert between code-page bytes
 * and UTF-8, and Cp1252Length gives a UTF-8 text's encoded size. Utf8ToCp1252Fixed and
 * CutToCp1252Length measure widths in code-page bytes rather than UTF-8 bytes. Where the mapping
 * is one-to-one, the cases are run in both directions.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/Cp1252.h"

namespace orv::storage {
namespace {

TEST(Cp1252, DecodesTheCodePageIncludingItsUndefinedCodes) {
  struct Case {
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"A~", "A~"},
      {"\xB0"
       "C",
       "\u00B0C"},         // degree sign
      {"\x80", "\u20AC"},  // euro sign
      {"\x8C\x96\x99", "\u0152\u2013\u2122"},
      {"\x9F\xFF", "\u0178\u00FF"},
      {"\xA0\xE9", "\u00A0\u00E9"},
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},  // undefined: kept as C1
      {std::string("\0x", 2), std::string("\0x", 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.bytes), c.utf8);
    // Each case is checked both ways, so each listed mapping must be one-to-one, including the
    // undefined codes and the embedded NUL.
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
  }
}

TEST(Cp1252, EveryByteStringSurvivesDecodeAndEncode) {
  std::string all;
  // All 256 byte values, including 00 and the five undefined codes.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  // Each byte decodes to one character that encodes back to one byte, so the length is 256 even
  // though the UTF-8 text is longer.
  EXPECT_EQ(Cp1252Length(Cp1252ToUtf8(all)), 256u);
}

TEST(Cp1252, ForeignCharactersAndMalformedUtf8BecomeQuestionMarks) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;
  };
  // A character the code page lacks becomes one '?'. Malformed UTF-8 gives one '?' per offending
  // byte, as in the overlong, surrogate and out-of-range cases. A sequence cut short gives a
  // single '?'.
  const Case cases[] = {
      {"Greek omega", "\u03A9", "?"},
      {"emoji", "x\U0001F600y", "x?y"},
      {"C1 control the code page puts the euro on", "\u0080", "?"},
      {"stray byte",
       "A\xFF"
       "B",
       "A?B"},
      {"lone continuation", "\x80", "?"},
      {"truncated euro at the end", "\xE2\x82", "?"},
      {"truncated two-byte sequence before ASCII",
       "\xC3"
       "C",
       "?C"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.bytes);
    // Cp1252Length counts each '?' as one byte, so it agrees with the encoded output.
    EXPECT_EQ(Cp1252Length(c.utf8), c.bytes.size());
  }
}

TEST(Cp1252, FixedWidthFieldsCutAndPadOnTheEncodedBytes) {
  // "ü°€" is 7 UTF-8 bytes but 3 code-page bytes: the width counts the latter.
  EXPECT_EQ(Utf8ToCp1252Fixed("\u00FC\u00B0\u20ACx", 3), "\xFC\xB0\x80");
  // "°C" is 2 encoded bytes, so it is padded with three spaces to width 5.
  EXPECT_EQ(Utf8ToCp1252Fixed("\u00B0"
                              "C",
                              5),
            "\xB0"
            "C   ");
  // An empty text becomes the padding character alone when one is given.
  EXPECT_EQ(Utf8ToCp1252Fixed("", 2, '\0'), std::string(2, '\0'));
  // A longer text keeps only its first 32 encoded bytes, dropping " extra".
  EXPECT_EQ(Utf8ToCp1252Fixed("Tessadyn -  Brevant Systems LTD. extra", 32),
            "Tessadyn -  Brevant Systems LTD.");

  // The result stays UTF-8: three characters whose encoding is 3 bytes, though they take 7 UTF-8
  // bytes.
  EXPECT_EQ(CutToCp1252Length("\u00FC\u00B0\u20ACx", 3), "\u00FC\u00B0\u20AC");
  EXPECT_EQ(CutToCp1252Length("\u00B0"
                              "C",
                              1),
            "\u00B0");
  // A text shorter than the limit comes back unchanged, without padding.
  EXPECT_EQ(CutToCp1252Length("ab", 5), "ab");
  EXPECT_EQ(CutToCp1252Length("a\xE2\x82"
                              "b",
                              2),
            "a?");  // malformed part comes back as '?'
}

}  // namespace
}  // namespace orv::storage
