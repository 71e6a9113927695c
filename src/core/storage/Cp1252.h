#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Texts are UTF-8 inside the program; archive files and device frames carry Windows-1252
// bytes. These functions are the one place where the two meet.
namespace orv::storage {

// Windows-1252 bytes to UTF-8. Every byte has a meaning: the five codes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become U+0081 and so on, so any byte string read
// from a file or a device comes back unchanged when encoded again.
[[nodiscard]] std::string Cp1252ToUtf8(std::string_view bytes);
[[nodiscard]] std::string Cp1252ToUtf8(std::span<const std::uint8_t> bytes);

// UTF-8 to Windows-1252 bytes, one byte per character. A character the code page lacks
// becomes '?', and so does each malformed UTF-8 sequence.
[[nodiscard]] std::string Utf8ToCp1252(std::string_view utf8);

// The number of bytes Utf8ToCp1252 gives for this text.
[[nodiscard]] std::size_t Cp1252Length(std::string_view utf8);

// A fixed-width field: the encoded text cut to width bytes or padded on the right with pad.
[[nodiscard]] std::string Utf8ToCp1252Fixed(std::string_view utf8, std::size_t width,
                                            char pad = ' ');

// The text cut after whole characters so that its encoding takes at most maxBytes; malformed
// sequences come back as '?', so the result is always valid UTF-8.
[[nodiscard]] std::string CutToCp1252Length(std::string_view utf8, std::size_t maxBytes);

}  // namespace orv::storage
