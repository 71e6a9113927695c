#include "link/FrameText.h"

namespace orv::link {
namespace {

// Code points of 0x80..0x9F; 0 where the code page leaves the byte undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string FrameTextToUtf8(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::uint8_t b : bytes) {
    char32_t cp = b;
    if (b >= 0x80 && b < 0xA0) {
      cp = kHighControls[b - 0x80];
      // Undefined bytes keep their C1 code point so nothing is lost.
      if (cp == 0) cp = b;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::string TrimmedFrameText(std::span<const std::uint8_t> bytes) {
  std::size_t begin = 0;
  std::size_t end = bytes.size();
  const auto blank = [](std::uint8_t b) { return b == ' ' || b == 0; };
  while (begin < end && blank(bytes[begin])) ++begin;
  while (end > begin && blank(bytes[end - 1])) --end;
  return FrameTextToUtf8(bytes.subspan(begin, end - begin));
}

}  // namespace orv::link
