#pragma once

#include <cstdint>
#include <limits>

namespace orv::analysis {

// 128-bit intermediate for tick arithmetic: every field may carry into the next, so sums of
// products of 64-bit inputs are computed exactly first and only then checked against the
// 64-bit tick range. __extension__ keeps -Wpedantic quiet about the compiler-specific type.
__extension__ typedef __int128 WideInt;

[[nodiscard]] constexpr bool FitsInt64(WideInt value) {
  return value >= static_cast<WideInt>(std::numeric_limits<std::int64_t>::min()) &&
         value <= static_cast<WideInt>(std::numeric_limits<std::int64_t>::max());
}

}  // namespace orv::analysis
