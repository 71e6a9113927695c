#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace orv::link {

// Text fields of device frames are Windows-1252 bytes; inside the program texts
// are UTF-8. Every frame text passes through these two functions.
[[nodiscard]] std::string FrameTextToUtf8(std::span<const std::uint8_t> bytes);

// A frame text field: trailing and leading blanks and NUL padding removed.
[[nodiscard]] std::string TrimmedFrameText(std::span<const std::uint8_t> bytes);

}  // namespace orv::link
