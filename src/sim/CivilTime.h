#pragma once

#include <cstdint>
#include <string>

namespace orv::sim {

// A wall-clock time broken into the fields device frames carry.
struct CivilTime {
  int year = 2007;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  // From local ticks (100 ns since 1601-01-01 00:00:00), as platform::Clock reports them.
  [[nodiscard]] static CivilTime FromTicks(std::int64_t ticks);
  [[nodiscard]] std::int64_t ToTicks() const;
  friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Device texts are Windows-1252 bytes; characters outside that code page become '?'.
[[nodiscard]] std::string EncodeDeviceText(const std::string& utf8);
// The inverse, for showing device texts.
[[nodiscard]] std::string DecodeDeviceText(const std::string& bytes);

}  // namespace orv::sim
