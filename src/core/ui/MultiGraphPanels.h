#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "storage/DataSetRecord.h"
#include "ui/CradlePanelModel.h"
#include "ui/GraphScale.h"
#include "ui/MeterPanels.h"
#include "ui/ValueFormat.h"
#include "ui/chart/ChartParts.h"

namespace orv::ui {

// The rules of the multiple graphs: six small charts, one per cradle of the page F ... F + 5
// that the meters show, each with a read-out strip under it and a "Connection Lost" banner.
namespace multi_graph {

inline constexpr int kPanelCount = 6;
inline constexpr int kStripHeight = 17;
inline constexpr const char* kConnectionLost = "Connection Lost";

// Where a panel's parts lie in a client area of width × height.
struct PanelParts {
  PanelRect panel;
  PanelRect chart;
  PanelRect strip;  // empty when the strip is hidden
  PanelRect indicator;
  friend bool operator==(const PanelParts&, const PanelParts&) = default;
};

// Two rows of three panels: the columns split the width in 67ths (gap 1, panel 21), the first row
// ends 11/23 of the height down (plus 10), the second starts H/92 below it and ends 10 above the
// bottom.
[[nodiscard]] std::array<PanelRect, kPanelCount> Layout(int width, int height);
// The chart, the strip (17 pixels under the chart while shown) and the banner centred on it.
[[nodiscard]] PanelParts PartsOf(const PanelRect& panel, bool stripShown);

// The panel (0-5) that shows the unit on the page starting at first; nullopt off the page.
[[nodiscard]] std::optional<int> PanelOf(int unit, int first);

// "ID <unit> : <comment>".
[[nodiscard]] std::string Title(int unit, const std::string& comment);

// How a panel looks in its state; colours as 0xRRGGBB.
struct PanelLook {
  Rgb background = 0xFFFFFF;
  Rgb axis = 0xC0C0C0;
  Rgb grid = 0xCCE6FF;
  bool enabled = true;
  bool lostShown = false;
  friend bool operator==(const PanelLook&, const PanelLook&) = default;
};
[[nodiscard]] PanelLook LookOf(PanelState state);

// The press bands for dragging an axis, measured on the small chart: 40 pixels from the left,
// the last 45 on the right, both ending 30 above the bottom, and the last 25 at the bottom.
inline constexpr AxisBandMetrics kPressBands{40, 45, 30, 25};

// A contact channel's Y axis shows states instead of numbers: the cradle contact "Open" at 0 and
// "Close" at 1, an external contact the open and close texts of its sensor (from the table's
// format, which knows the user-defined sensor in use). Empty for other kinds.
[[nodiscard]] std::vector<AxisTick> ContactAxisLabels(const storage::DataSetRecord& dataSet,
                                                      const ValueFormat& tableFormat);

// The drop-down list of the alarm-level display, in order.
enum class AlarmEntry { kTemperature, kHumidity, kExternal, kCradleContact };
inline constexpr std::array<const char*, 4> kAlarmEntryTexts = {"Temperature", "Humidity",
                                                                "External", "Cradle contact"};
// Whether a channel of this kind fits the entry: internal temperature, humidity, any external
// channel (kinds above the cradle contact), the cradle contact.
[[nodiscard]] bool FitsAlarmEntry(int kind, AlarmEntry entry);
// The first of the kinds (in slot order) that fits; nullopt when none does.
[[nodiscard]] std::optional<std::size_t> AlarmLevelSlot(std::span<const int> kinds,
                                                        AlarmEntry entry);

// The sample a panel's cursor starts on: halfway (truncated) between the samples at the visible
// X minimum and maximum, never past the last; nullopt without samples.
[[nodiscard]] std::optional<std::size_t> CursorSample(std::span<const float> positions,
                                                      const AxisRange& visibleX);

}  // namespace multi_graph
}  // namespace orv::ui
