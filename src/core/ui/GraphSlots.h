#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sensors/SensorTypes.h"
#include "storage/DataSetRecord.h"
#include "ui/GraphScale.h"

namespace orv::ui {

// How a plot is drawn; a data set carries its own, the graph's slots copy it.
struct SlotAppearance {
  std::uint32_t lineColour = 0;  // Windows RGB, red in the low byte
  std::int32_t lineStyle = 1;    // 0 none, 1 solid, 4 the second style
  std::int16_t lineWidth = 1;    // 1, 3 or 5
  std::int32_t lineVisible = 1;
  std::uint32_t markerColour = 0;
  std::int32_t markerStyle = 0;  // 0 none, else 10, 2, 6 or 16
  std::int32_t markersVisible = 0;

  [[nodiscard]] static SlotAppearance Defaults(int slot);
  [[nodiscard]] static SlotAppearance Of(const storage::DataSetRecord& dataSet);
  void CopyTo(storage::DataSetRecord& dataSet) const;
  friend bool operator==(const SlotAppearance&, const SlotAppearance&) = default;
};

// Line colours of the eight slots, in slot order.
inline constexpr std::array<std::uint32_t, 8> kSlotColours = {
    0x0000FF, 0x399350, 0xFF00FF, 0x800080, 0xFF0000, 0x00B700, 0x3E9EFF, 0x008080};

// Data sets whose values are temperatures (held in °C): the display unit converts them.
[[nodiscard]] constexpr bool IsTemperatureKind(int kind) {
  return sensors::IsTemperatureDataSet(kind);
}

// The values at which the alarm-level display draws its lines for a data set: its low and high
// alarm levels; a contact input's alarm state levels only (none of them set is none drawn).
[[nodiscard]] std::vector<double> AlarmLevelLines(const storage::DataSetRecord& dataSet);

// One of the graph's eight plots.
struct PlotSlot {
  const storage::DataSetRecord* dataSet = nullptr;
  std::uint32_t dataSetId = 0;   // kept apart: the record may be gone before the slot hears
  int listIndex = -1;            // in the list the document handed over, for RestorePlots
  AxisRange axis;                // the last Y range set on the slot's axis
  std::size_t plottedCount = 0;  // samples already given to the chart
  bool autoscale = true;
  SlotAppearance appearance;
  int yDecimals = 2;
  std::string labelTransform;  // "" or "*1.8+32"
  int partner = -1;            // the slot of the paired plot (dew point and its source)
};

// The graph view's plots and their axes, without the chart: which data set is in which slot,
// which Y axis is shown, how the axes are captioned and labelled, the autoscale of X and of
// each slot, and the list of plots for the alarm-level display.
//
// Slot 0's axis is the left one and always shown; of the others, one at a time is shown on the
// right: the second plot's at first, then the one cursor 1 last moved onto.
class GraphSlots {
 public:
  static constexpr int kSlotCount = 8;

  struct AddResult {
    std::optional<int> slot;    // none when all eight are used
    bool added = false;         // false when the data set was plotted already
    bool styleChanged = false;  // bar style went on or off
    bool cleared = false;       // every earlier plot was cleared first
  };

  // Plots the data set in the next free slot, or finds the slot that shows it. A histogram
  // switches to bar style and an ordinary data set back; either switch clears the plots, and
  // in bar style every plot is cleared before a new one is added.
  AddResult AddPlot(const storage::DataSetRecord& dataSet, int listIndex);
  // Removes the slot of the data set and closes the gap; false when it is not plotted.
  bool RemovePlot(std::uint32_t dataSetId);
  // Empties the slots (their appearance too when reset) and the bar style stays as it is.
  void Clear(bool resetSlots);

  [[nodiscard]] int used() const { return used_; }
  [[nodiscard]] const PlotSlot& slot(int s) const { return slots_.at(static_cast<std::size_t>(s)); }
  [[nodiscard]] PlotSlot& slot(int s) { return slots_.at(static_cast<std::size_t>(s)); }
  [[nodiscard]] std::optional<int> SlotOf(std::uint32_t dataSetId) const;
  [[nodiscard]] bool barStyle() const { return barStyle_; }

  // The slot whose axis shows on the right; -1 when there is none.
  [[nodiscard]] int visibleSlot() const { return visibleSlot_; }
  [[nodiscard]] bool AxisShown(int s) const { return s == 0 || s == visibleSlot_; }
  // Cursor 1 moved onto slot s: its axis becomes the one shown (slot 0's always is).
  void ShowAxisOf(int s);

  // X range from the slot with the most samples: its first to last position.
  [[nodiscard]] std::optional<AxisRange> AutoscaleX() const;
  // Y range of slot s over samples [first, first + count) (all by default), widened by the
  // partner slot's values; stored in the slot. nullopt when the slot has no samples.
  std::optional<AxisRange> AutoscaleY(int s, std::size_t first = 0,
                                      std::size_t count = static_cast<std::size_t>(-1));

  // Captions and label formats for the chart's axes.
  [[nodiscard]] static std::string XCaption() { return "Time"; }
  [[nodiscard]] std::string XLabelFormat(int dateOrder, bool celsius) const;
  [[nodiscard]] std::string YCaption(int s, bool celsius) const;
  [[nodiscard]] std::string YLabelFormat(int s) const;
  // Gives every temperature slot the label transform of the display unit.
  void SetDisplayUnit(bool celsius);

  // The alarm-level display's choice of plots: (slot, text) in slot order, without contact
  // inputs that have no alarm level.
  [[nodiscard]] std::vector<std::pair<int, std::string>> PlotList() const;
  // "Restore defaults": each slot's colour by its data set's kind, the rest as a new slot's.
  void RestoreDefaults();

 private:
  void LinkPartners();

  std::array<PlotSlot, kSlotCount> slots_{};
  int used_ = 0;
  int visibleSlot_ = -1;
  bool barStyle_ = false;
};

}  // namespace orv::ui
