#pragma once

#include <QColor>
#include <cstdint>

namespace orv::gui {

// A colour kept as a Windows RGB number (red in the low byte).
[[nodiscard]] inline QColor FromRgbNumber(std::uint32_t rgb) {
  return {static_cast<int>(rgb & 0xFFU), static_cast<int>((rgb >> 8) & 0xFFU),
          static_cast<int>((rgb >> 16) & 0xFFU)};
}

}  // namespace orv::gui
