#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orv::ui {

// Highest cradle ID a list may name; IDs run from 1, and flag 0 belongs to no cradle.
inline constexpr int kMaxCradleId = 200;
// One active flag per cradle ID 0..200, as the settings file keeps them; non-zero is active.
using CradleFlags = std::array<std::int32_t, kMaxCradleId + 1>;

// Reads a list such as "1-4,7,13,22-33,56": pieces cut at ",", each an ID or a range "a-b"
// with a < b, every ID 1 to 200. Blanks are skipped anywhere, so "1 2" reads as 12. On success
// every flag is cleared and the listed IDs are set to 1 (flag 0 stays 0). Any malformed piece
// fails the whole text and leaves the flags as they were.
[[nodiscard]] bool ParseCradleList(const std::string& text, CradleFlags& flags);

// The active IDs 1..200 as a list the parser reads back: a run of three or more as "a-b", a
// run of two as "a,b", a single ID alone, joined by ",". Empty when none is active.
[[nodiscard]] std::string FormatCradleList(const CradleFlags& flags);

}  // namespace orv::ui
