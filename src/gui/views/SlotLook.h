#pragma once

#include <cstdint>

#include "ui/GraphSlots.h"
#include "ui/chart/ChartParts.h"

namespace orv::gui {

// Data sets keep Windows colours (red in the low byte); the chart takes 0xRRGGBB.
[[nodiscard]] constexpr ui::Rgb FromWindowsColour(std::uint32_t c) {
  return ((c & 0xFFU) << 16) | (c & 0xFF00U) | ((c >> 16) & 0xFFU);
}

// The same swap the other way: 0xRRGGBB to red in the low byte.
[[nodiscard]] constexpr std::uint32_t ToWindowsColour(ui::Rgb c) { return FromWindowsColour(c); }

// A plot slot's line and markers as the chart draws them.
[[nodiscard]] ui::PlotAppearance ChartAppearance(const ui::SlotAppearance& a);

}  // namespace orv::gui
