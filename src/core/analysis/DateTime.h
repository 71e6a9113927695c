#pragma once

#include <cstdint>

namespace orv::analysis {

// A point in time: 100-ns ticks since 1601-01-01 00:00:00, proleptic Gregorian.
struct DateTime {
  enum Status : std::int32_t { kValid = 0, kInvalid = 1, kNull = 2 };

  std::int32_t status = kValid;
  std::int64_t ticks = 0;

  [[nodiscard]] bool IsValid() const { return status == kValid; }
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace orv::analysis
