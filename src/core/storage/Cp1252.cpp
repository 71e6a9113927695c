#include "storage/Cp1252.h"

#include <array>

namespace orv::storage {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

constexpr char32_t kMalformed = 0xFFFFFFFF;

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {  // everything the code page holds is in the basic plane
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t ByteToCodePoint(std::uint8_t b) {
  return (b >= 0x80 && b <= 0x9F) ? kHighControls[b - 0x80] : b;
}

// One character of a code-page byte, or '?' when the code page lacks it.
char CodePointToByte(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Decodes the character starting at text[pos] and moves pos past it. A malformed sequence
// consumes its longest valid-looking start (at least one byte) and gives kMalformed, so one
// bad sequence yields one replacement and the decoder never overruns the text.
char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<std::uint8_t>(text[pos++]);
  if (lead < 0x80) return lead;
  int more;
  char32_t cp;
  std::uint8_t lo = 0x80;  // allowed range of the second byte (rules out overlong forms,
  std::uint8_t hi = 0xBF;  // surrogates and code points above U+10FFFF)
  if (lead >= 0xC2 && lead <= 0xDF) {
    more = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    more = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    more = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return kMalformed;
  }
  for (int i = 0; i < more; ++i) {
    if (pos >= text.size()) return kMalformed;
    const auto b = static_cast<std::uint8_t>(text[pos]);
    if (b < lo || b > hi) return kMalformed;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) AppendUtf8(out, ByteToCodePoint(static_cast<std::uint8_t>(c)));
  return out;
}

std::string Cp1252ToUtf8(std::span<const std::uint8_t> bytes) {
  return Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, pos);
    out += cp == kMalformed ? '?' : CodePointToByte(cp);
  }
  return out;
}

std::size_t Cp1252Length(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) NextCodePoint(utf8, pos);
  return count;
}

std::string Utf8ToCp1252Fixed(std::string_view utf8, std::size_t width, char pad) {
  std::string out = Utf8ToCp1252(utf8);
  out.resize(width, pad);
  return out;
}

std::string CutToCp1252Length(std::string_view utf8, std::size_t maxBytes) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size() && count < maxBytes; ++count) {
    const std::size_t start = pos;
    const char32_t cp = NextCodePoint(utf8, pos);
    if (cp == kMalformed) {
      out += '?';
    } else {
      out.append(utf8.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace orv::storage
