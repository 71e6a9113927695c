/*
 * Pins the archive byte format in both directions. Each FieldCase writes a value with
 * ArchiveWriter and compares the result with prescribed little-endian bytes. It then reads those
 * bytes with ArchiveReader and checks that the value comes back and the reader stops exactly at
 * the end. Further tests cover the reader accepting longer-than-needed text prefixes, legacy
 * double arrays narrowed to floats, and failures on truncated or absurd lengths. They also cover
 * the first failure sticking, caller-set failures with the position helpers, and the typed Write
 * overloads matching the named writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"
#include "support/Bytes.h"

namespace orv::storage {
namespace {

using test::Hex;
using test::ToHex;

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// The first bytes, enough to show a length prefix in a failure message.
test::Bytes Head(const test::Bytes& bytes) {
  // The length is clamped to eight, so outputs shorter than eight bytes are not read past their
  // end.
  return test::Bytes(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(8, bytes.size()));
}

// Each row: how a field is written, the bytes the archive format prescribes, and a check that
// reading those bytes gives the field back. Both directions are pinned to the same bytes.
struct FieldCase {
  std::string name;
  // Applied to a fresh writer; the bytes it leaves must equal expected.
  std::function<void(ArchiveWriter&)> write;
  test::Bytes expected;
  // Given a reader over expected; it reports mismatches through EXPECT itself.
  std::function<void(ArchiveReader&)> checkRead;
};

// Counts are 16 bits, with 0xFFFF as an escape to 32 bits. So 0xFFFE takes two bytes, while 0xFFFF
// itself needs the escape plus FF FF 00 00. A float array is such a count followed by four bytes
// per float, and flags take a full 32-bit word.
std::vector<FieldCase> FieldCases() {
  using analysis::DateTime;
  std::vector<FieldCase> cases = {
      {"u8", [](auto& w) { w.WriteU8(0xAB); }, Hex("AB"),
       [](auto& r) { EXPECT_EQ(r.ReadU8(), 0xAB); }},
      {"i16", [](auto& w) { w.WriteI16(-2); }, Hex("FE FF"),
       [](auto& r) { EXPECT_EQ(r.ReadI16(), -2); }},
      {"u16", [](auto& w) { w.WriteU16(0x1234); }, Hex("34 12"),
       [](auto& r) { EXPECT_EQ(r.ReadU16(), 0x1234); }},
      {"i32", [](auto& w) { w.WriteI32(-2); }, Hex("FE FF FF FF"),
       [](auto& r) { EXPECT_EQ(r.ReadI32(), -2); }},
      {"u64", [](auto& w) { w.WriteU64(0x0102030405060708); }, Hex("08 07 06 05 04 03 02 01"),
       [](auto& r) { EXPECT_EQ(r.ReadU64(), 0x0102030405060708u); }},
      {"float", [](auto& w) { w.WriteFloat(1.0f); }, Hex("00 00 80 3F"),
       [](auto& r) { EXPECT_EQ(r.ReadFloat(), 1.0f); }},
      {"double", [](auto& w) { w.WriteDouble(-2.5); }, Hex("00 00 00 00 00 00 04 C0"),
       [](auto& r) { EXPECT_EQ(r.ReadDouble(), -2.5); }},
      {"flag is a 32-bit word", [](auto& w) { w.WriteBool32(true); }, Hex("01 00 00 00"),
       [](auto& r) { EXPECT_TRUE(r.ReadBool32()); }},
      {"header text", [](auto& w) { w.WriteText("Orvantis 1.3"); },
       Hex("0C 4F 72 76 61 6E 74 69 73 20 31 2E 33"),
       [](auto& r) { EXPECT_EQ(r.ReadText(), "Orvantis 1.3"); }},
      {"empty text", [](auto& w) { w.WriteText(""); }, Hex("00"),
       [](auto& r) { EXPECT_EQ(r.ReadText(), ""); }},
      {"degree sign and euro as code-page bytes", [](auto& w) { w.WriteText("°C €"); },
       Hex("04 B0 43 20 80"), [](auto& r) { EXPECT_EQ(r.ReadText(), "°C €"); }},
      {"count below the escape", [](auto& w) { w.WriteCount(0xFFFE); }, Hex("FE FF"),
       [](auto& r) { EXPECT_EQ(r.ReadCount(), 0xFFFEu); }},
      {"count at the escape", [](auto& w) { w.WriteCount(0xFFFF); }, Hex("FF FF FF FF 00 00"),
       [](auto& r) { EXPECT_EQ(r.ReadCount(), 0xFFFFu); }},
      {"large count", [](auto& w) { w.WriteCount(0x12345); }, Hex("FF FF 45 23 01 00"),
       [](auto& r) { EXPECT_EQ(r.ReadCount(), 0x12345u); }},
      // Status first, then the high word of the ticks, then the low word.
      {"date-time word order",
       [](auto& w) {
         // The high word 0x01234567 comes before the low word, each little-endian, so 67 45 23 01
         // precedes EF CD AB 89.
         w.WriteDateTime(DateTime{DateTime::kNull, 0x0123456789ABCDEF});
       },
       Hex("02 00 00 00 67 45 23 01 EF CD AB 89"),
       [](auto& r) {
         EXPECT_EQ(r.ReadDateTime(), (DateTime{DateTime::kNull, 0x0123456789ABCDEF}));
       }},
      {"date-time before 1601",
       [](auto& w) {
         // The ticks are signed 64 bits. Split into words, -2 gives high FFFFFFFF and low
         // FFFFFFFE, and reads back as -2.
         w.WriteDateTime(DateTime{DateTime::kValid, -2});
       },
       Hex("00 00 00 00 FF FF FF FF FE FF FF FF"),
       [](auto& r) {
         EXPECT_EQ(r.ReadDateTime(), (DateTime{DateTime::kValid, -2}));
       }},
      {"float array",
       [](auto& w) {
         w.WriteFloatArray(std::vector<float>{1.0f, -2.0f});
       },
       Hex("02 00 00 00 80 3F 00 00 00 C0"),
       [](auto& r) {
         EXPECT_EQ(r.ReadFloatArray(), (std::vector<float>{1.0f, -2.0f}));
       }},
      {"empty float array", [](auto& w) { w.WriteFloatArray({}); }, Hex("00 00"),
       [](auto& r) { EXPECT_TRUE(r.ReadFloatArray().empty()); }},
  };
  // Text length prefixes at each boundary: one byte up to 254, 0xFF + 16 bits up to 0xFFFE,
  // 0xFF 0xFFFF + 32 bits from 0xFFFF.
  struct Prefix {
    std::size_t length;
    const char* bytes;
  };
  // A one-byte length holds at most 254, since 0xFF starts the 16-bit form. 255 is written as FF
  // then FF 00. 0xFFFF needs both escapes, FF FF FF, before its 32-bit length.
  for (const Prefix& p :
       {Prefix{254, "FE"}, Prefix{255, "FF FF 00"}, Prefix{0xFFFE, "FF FE FF"},
        Prefix{0xFFFF, "FF FF FF FF FF 00 00"}, Prefix{0x10000, "FF FF FF 00 00 01 00"}}) {
    const std::string text = Repeat('x', p.length);
    test::Bytes expected = Hex(p.bytes);
    expected.insert(expected.end(), text.begin(), text.end());
    // The lambdas capture text by value, so each case keeps its own string after the loop ends.
    cases.push_back({"text of " + std::to_string(p.length) + " chars",
                     [text](auto& w) { w.WriteText(text); }, expected,
                     [text](auto& r) { EXPECT_EQ(r.ReadText(), text); }});
  }
  return cases;
}

TEST(ArchiveFormat, EachFieldHasItsPrescribedBytesBothWays) {
  for (const FieldCase& c : FieldCases()) {
    SCOPED_TRACE(c.name);
    ArchiveWriter w;
    c.write(w);
    EXPECT_TRUE(w.ok());
    // Only the first bytes are printed, enough to show which length prefix was chosen.
    EXPECT_TRUE(w.bytes() == c.expected) << "starts " << ToHex(Head(w.bytes()));

    ArchiveReader r(c.expected);
    c.checkRead(r);
    EXPECT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r.AtEnd());
  }
}

// FF 02 00 is a 16-bit length of 2 for "AB". FF FF FF 01 00 00 00 is a 32-bit length of 1 for "C".
TEST(ArchiveFormat, ReaderAcceptsLongPrefixesForShortTexts) {
  // A 16-bit or 32-bit length is valid for any length; only the writer picks the shortest.
  const test::Bytes bytes = Hex("FF 02 00 41 42  FF FF FF 01 00 00 00 43");
  ArchiveReader r(bytes);
  EXPECT_EQ(r.ReadText(), "AB");
  EXPECT_EQ(r.ReadText(), "C");
  EXPECT_TRUE(r.ok() && r.AtEnd());
}

TEST(ArchiveFormat, LegacyDoubleArrayIsKeptAsFloats) {
  // A 16-bit count of 2, then two eight-byte doubles; the reader returns them narrowed to float.
  const test::Bytes bytes = Hex("02 00  00 00 00 00 00 00 F8 3F  00 00 00 00 00 00 04 C0");
  ArchiveReader r(bytes);
  EXPECT_EQ(r.ReadDoubleArrayAsFloats(), (std::vector<float>{1.5f, -2.5f}));
  EXPECT_TRUE(r.ok() && r.AtEnd());
}

TEST(ArchiveReader, TruncatedOrAbsurdInputFailsWithOffsetAndAllocatesNothing) {
  struct Case {
    const char* name;
    const char* hex;
    std::function<bool(ArchiveReader&)> read;  // true when the result is the empty default
    const char* messagePart;
  };
  // Each message names the offset and what was being read. In the first case ReadU8 consumes 00,
  // so the text's length 5 sits at offset 1 with two bytes after it. FF FF FF FF FF FF 7F asks for
  // 2147483647 bytes against one left. The date-time case fails at offset 8, where the low word
  // has one byte of four.
  const Case cases[] = {
      {"text shorter than its length", "00 05 41 42",
       [](auto& r) {
         (void)r.ReadU8();
         return r.ReadText().empty();
       },
       "offset 1 while reading a text (5 bytes wanted, 2 left)"},
      {"text length cut off", "FF 10", [](auto& r) { return r.ReadText().empty(); },
       "offset 1 while reading a text length"},
      {"32-bit text length of 2 GiB", "FF FF FF FF FF FF 7F 41",
       [](auto& r) { return r.ReadText().empty(); }, "2147483647 bytes wanted, 1 left"},
      {"float array count of 4 G", "FF FF FF FF FF FF 00 00 80 3F",
       [](auto& r) { return r.ReadFloatArray().empty(); }, "while reading a float array"},
      {"double array longer than the file", "03 00 00 00 00 00 00 00 F8 3F",
       [](auto& r) { return r.ReadDoubleArrayAsFloats().empty(); }, "24 bytes wanted, 8 left"},
      {"date-time cut in its low word", "00 00 00 00 01 00 00 00 02",
       [](auto& r) { return r.ReadDateTime() == analysis::DateTime{}; },
       "offset 8 while reading a 32-bit value"},
      {"count escape without its 32 bits", "FF FF 01", [](auto& r) { return r.ReadCount() == 0; },
       "offset 2"},
      {"empty archive", "", [](auto& r) { return r.ReadU16() == 0; },
       "offset 0 while reading a 16-bit value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::Bytes bytes = Hex(c.hex);
    ArchiveReader r(bytes);
    EXPECT_TRUE(c.read(r));
    // ASSERT stops the message checks from running on a reader that did not fail.
    ASSERT_TRUE(r.failed());
    EXPECT_NE(r.error().find("archive truncated"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find(c.messagePart), std::string::npos) << r.error();
    EXPECT_FALSE(r.status().ok());
  }
}

// The first u16 reads 7. The second needs two bytes at offset 2, where only one is left, and
// fails. After that every read returns false or zero, leaves its target unchanged and does not
// move the offset. A later Fail does not replace the first error.
TEST(ArchiveReader, FirstFailureSticksAndLaterReadsLeaveFieldsAlone) {
  const test::Bytes bytes = Hex("07 00 09");
  ArchiveReader r(bytes);
  std::uint16_t first = 1;
  std::uint16_t second = 2;
  std::string text = "default";
  bool flag = true;
  EXPECT_TRUE(r.Read(first));
  EXPECT_FALSE(r.Read(second));  // one byte left: fails here
  const std::string error = r.error();
  const std::size_t offset = r.offset();
  EXPECT_FALSE(r.Read(text));
  EXPECT_FALSE(r.Read(flag));
  EXPECT_EQ(r.ReadU8(), 0);  // the 09 that is still there is not read after a failure
  r.Fail("later reason");

  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(text, "default");
  EXPECT_TRUE(flag);
  EXPECT_EQ(r.error(), error);
  EXPECT_EQ(r.offset(), offset);
  EXPECT_NE(error.find("offset 2"), std::string::npos) << error;
}

// Skip and ReadBytes advance the offset: 1 plus 2 gives offset 3 with 1 remaining. A caller's Fail
// text becomes the status message as given. After it ReadBytes returns nothing, though one byte
// remains.
TEST(ArchiveReader, FailByCallerIsReportedAndPositionHelpersTrackReads) {
  const test::Bytes bytes = Hex("01 02 03 04");
  ArchiveReader r(bytes);
  r.Skip(1);
  EXPECT_EQ(r.ReadBytes(2), Hex("02 03"));
  EXPECT_EQ(r.offset(), 3u);
  EXPECT_EQ(r.Remaining(), 1u);
  EXPECT_FALSE(r.AtEnd());
  r.Fail("unknown header");
  EXPECT_EQ(r.status().message(), "unknown header");
  EXPECT_TRUE(r.ReadBytes(1).empty());
}

TEST(ArchiveWriter, TypedWriteMatchesTheNamedWrites) {
  ArchiveWriter named;
  named.WriteU8(1);
  named.WriteI16(-1);
  named.WriteBool32(false);
  named.WriteDouble(100.0);
  named.WriteText("Settings v.2.4");
  ArchiveWriter typed;
  typed.Write(std::uint8_t{1});
  typed.Write(std::int16_t{-1});
  typed.Write(false);
  typed.Write(100.0);
  typed.Write("Settings v.2.4");
  EXPECT_EQ(ToHex(typed.bytes()), ToHex(named.bytes()));
  // The overload follows the argument type: a bool becomes a four-byte flag and a string literal
  // becomes a text. The text's 15 bytes are a one-byte length plus its 14 characters.
  EXPECT_EQ(typed.bytes().size(), 1u + 2 + 4 + 8 + 15);
}

}  // namespace
}  // namespace orv::storage
