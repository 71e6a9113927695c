/*
 * Holds the geometry and look rules of the multiple-graphs page: where the six panels and their
 * chart, strip and banner lie, which panel shows a unit, the title, colours by state, contact axis
 * labels, the alarm-level slot and the cursor's first sample. Every function is free and keeps no
 * state, so results depend only on the arguments.
 */
#include "ui/MultiGraphPanels.h"

#include <algorithm>

#include "analysis/Statistics.h"
#include "sensors/SensorTypes.h"

namespace orv::ui::multi_graph {
namespace {

namespace type = sensors::sensor_type;

constexpr int kEdge = 10;
constexpr int kBannerInset = 30;
constexpr int kBannerHeight = 80;

PanelRect FromCorners(int x0, int y0, int x1, int y1) { return {x0, y0, x1 - x0, y1 - y0}; }

}  // namespace

// Example for 670 x 460: c 10, a 210, d = 220 + 10 = 230, second row from 235 to 450, columns at x
// 10, 230 and 450.
std::array<PanelRect, kPanelCount> Layout(int width, int height) {
  const int c = width / 67;
  const int a = width * 21 / 67;
  const int d = height * 11 / 23 + kEdge;
  const int secondTop = d + height / 92;
  std::array<PanelRect, kPanelCount> panels{};
  for (int column = 0; column < 3; ++column) {
    const int x = (column + 1) * c + column * a;
    panels.at(static_cast<std::size_t>(column)) = FromCorners(x, kEdge, x + a, d);
    panels.at(static_cast<std::size_t>(column + 3)) =
        FromCorners(x, secondTop, x + a, height - kEdge);
  }
  return panels;
}

PanelParts PartsOf(const PanelRect& panel, bool stripShown) {
  PanelParts parts;
  parts.panel = panel;
  parts.chart = panel;
  if (stripShown) {
    // A panel under 17 pixels tall gets a chart of height 0 while the strip keeps its full 17.
    parts.chart.height = std::max(0, panel.height - kStripHeight);
    parts.strip = {panel.x, panel.y + parts.chart.height, panel.width, kStripHeight};
  }
  // The banner is centred on the whole panel, strip included, 30 pixels in from each side.
  parts.indicator = {panel.x + kBannerInset, panel.y + panel.height / 2 - kBannerHeight / 2,
                     std::max(0, panel.width - 2 * kBannerInset), kBannerHeight};
  return parts;
}

std::optional<int> PanelOf(int unit, int first) {
  // Units below 1 are rejected even on the page, since the modulo would go negative; with first 7,
  // units 7 to 12 map to panels 0 to 5.
  if (unit < first || unit >= first + kPanelCount || unit < 1) return std::nullopt;
  return (unit - 1) % kPanelCount;
}

std::string Title(int unit, const std::string& comment) {
  return "ID " + std::to_string(unit) + " : " + comment;
}

PanelLook LookOf(PanelState state) {
  PanelLook look;
  if (state == PanelState::kOffline) {
    // Only an offline panel changes colours and is disabled; a lost connection keeps the online
    // look and just shows the banner.
    look.background = 0x959595;
    look.axis = 0x808080;
    look.grid = 0x808080;
    look.enabled = false;
  }
  look.lostShown = state == PanelState::kConnectionLost;
  return look;
}

std::vector<AxisTick> ContactAxisLabels(const storage::DataSetRecord& dataSet,
                                        const ValueFormat& tableFormat) {
  // The cradle contact has fixed texts; an external contact takes its texts from the table's
  // format.
  if (dataSet.sensorType == type::kCradleContact) return {{0.0, "Open"}, {1.0, "Close"}};
  if (dataSet.sensorType == type::kExternalContact) {
    return {{0.0, tableFormat.openText}, {1.0, tableFormat.closeText}};
  }
  return {};
}

bool FitsAlarmEntry(int kind, AlarmEntry entry) {
  switch (entry) {
    case AlarmEntry::kTemperature:
      return kind == type::kInternalTemperature;
    case AlarmEntry::kHumidity:
      return kind == type::kHumidity;
    case AlarmEntry::kExternal:
      // Relies on the numeric order of kinds: every kind above the cradle contact counts as
      // external.
      return kind > type::kCradleContact;
    case AlarmEntry::kCradleContact:
      return kind == type::kCradleContact;
  }
  return false;
}

std::optional<std::size_t> AlarmLevelSlot(std::span<const int> kinds, AlarmEntry entry) {
  const auto it = std::find_if(kinds.begin(), kinds.end(),
                               [entry](int kind) { return FitsAlarmEntry(kind, entry); });
  if (it == kinds.end()) return std::nullopt;
  // The index is the slot's position in kinds, not a kind.
  return static_cast<std::size_t>(it - kinds.begin());
}

std::optional<std::size_t> CursorSample(std::span<const float> positions,
                                        const AxisRange& visibleX) {
  if (positions.empty()) return std::nullopt;
  const std::ptrdiff_t low = analysis::SampleIndexAtX(positions, visibleX.min);
  const std::ptrdiff_t high = analysis::SampleIndexAtX(positions, visibleX.max);
  // Example: samples 10 and 25 at the edges give 10 + 15 / 2 = 17.
  const auto middle = static_cast<std::size_t>(low + (high - low) / 2);
  // Clamps the result so it stays inside the samples.
  return std::min(middle, positions.size() - 1);
}

}  // namespace orv::ui::multi_graph
