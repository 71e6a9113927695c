/*
 * Converts Windows-1252 frame text bytes to UTF-8, optionally stripping blank padding from both
 * ends first.
 */
#include "link/FrameText.h"

#include "storage/Cp1252.h"

namespace orv::link {
std::string FrameTextToUtf8(std::span<const std::uint8_t> bytes) {
  return storage::Cp1252ToUtf8(bytes);
}

std::string TrimmedFrameText(std::span<const std::uint8_t> bytes) {
  std::size_t begin = 0;
  std::size_t end = bytes.size();
  // Only space and NUL count as blank; tabs and other control bytes stay in the text.
  const auto blank = [](std::uint8_t b) { return b == ' ' || b == 0; };
  while (begin < end && blank(bytes[begin])) ++begin;
  while (end > begin && blank(bytes[end - 1])) --end;
  return FrameTextToUtf8(bytes.subspan(begin, end - begin));
}

}  // namespace orv::link
