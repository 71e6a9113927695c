#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "ui/GraphScale.h"
#include "ui/GraphSlots.h"

namespace orv::ui {

// The "Graph properties" sheet without its widgets: the "Scale" page (the X axis as a time
// range or autoscaled or the default zoom of the day, each slot's Y range in the display unit or
// autoscaled) and the "Lines" page (each slot's line and markers), with the lists' mappings and
// what OK hands back to the graph.
class GraphPropertiesModel {
 public:
  struct Slot {
    std::string name;
    bool temperature = false;  // the range shows in the display unit
    AxisRange range;           // as the axis holds it (°C for temperatures)
    bool autoscale = true;
    SlotAppearance appearance;
  };
  struct Input {
    bool barStyle = false;
    std::string histogramName;
    AxisRange x;
    bool xAutoscale = true;
    analysis::DateTime start;  // of the first plot: position 0 of the time axis
    int interval = 0;          // seconds between samples of the first plot
    std::vector<Slot> slots;
    bool celsius = true;
    bool useDefaultZoom = false;
    analysis::DateTime zoomStart;  // times of day of the default zoom (their dates are ignored)
    analysis::DateTime zoomEnd;
  };
  // What OK gives the graph: a range to set, or nullopt to autoscale.
  struct Result {
    std::optional<AxisRange> x;
    std::vector<std::optional<AxisRange>> y;
    std::vector<SlotAppearance> appearances;
    bool useDefaultZoom = false;
  };

  static constexpr const char* kXAxisEntry = "X Axis";
  static constexpr const char* kRangeMessage = "The minimum must be less than the maximum.";
  static constexpr const char* kTimeMessage = "The start must be before the end.";
  static constexpr const char* kNumberMessage = "Please enter a number.";

  explicit GraphPropertiesModel(Input input);

  // "Select axis:" and "Select plot:": the X axis, then one entry per slot.
  [[nodiscard]] std::vector<std::string> Entries() const;
  [[nodiscard]] int slotCount() const { return static_cast<int>(in_.slots.size()); }

  // Scale page, X axis.
  [[nodiscard]] const analysis::DateTime& from() const { return from_; }
  [[nodiscard]] const analysis::DateTime& to() const { return to_; }
  void SetFrom(const analysis::DateTime& t) { from_ = t; }
  void SetTo(const analysis::DateTime& t) { to_ = t; }
  [[nodiscard]] bool xAutoscale() const { return in_.xAutoscale; }
  void SetXAutoscale(bool on) { in_.xAutoscale = on; }
  [[nodiscard]] bool useDefaultZoom() const { return in_.useDefaultZoom; }
  // Turning the default zoom on fills From and To with From's date at the default times.
  void SetUseDefaultZoom(bool on);
  [[nodiscard]] bool timePickersEnabled() const { return !in_.xAutoscale && !in_.useDefaultZoom; }
  [[nodiscard]] const analysis::DateTime& zoomStart() const { return in_.zoomStart; }
  [[nodiscard]] const analysis::DateTime& zoomEnd() const { return in_.zoomEnd; }
  // The "Default zoom setting" dialog's Set: new default times (refilling From and To when the
  // default zoom is in use).
  void SetDefaultZoom(const analysis::DateTime& start, const analysis::DateTime& end);
  // The dialog's pickers keep Start at or before End: the one not moved follows the other.
  static void KeepZoomOrder(analysis::DateTime& start, analysis::DateTime& end, bool startMoved);

  // Scale page, slot s: the range as "%.2f" in the display unit; false when the text is no number.
  [[nodiscard]] std::string MinText(int s) const;
  [[nodiscard]] std::string MaxText(int s) const;
  bool SetMinText(int s, const std::string& text);
  bool SetMaxText(int s, const std::string& text);
  [[nodiscard]] bool autoscale(int s) const { return in_.slots.at(Index(s)).autoscale; }
  void SetAutoscale(int s, bool on) { in_.slots.at(Index(s)).autoscale = on; }

  // Lines page, slot s.
  [[nodiscard]] const SlotAppearance& appearance(int s) const {
    return in_.slots.at(Index(s)).appearance;
  }
  [[nodiscard]] SlotAppearance& appearance(int s) { return in_.slots.at(Index(s)).appearance; }
  // "Restore defaults": the colours by kind the graph chose, every other attribute a new slot's.
  void RestoreDefaults(const std::vector<SlotAppearance>& defaults);
  // The lists: weight 1, 3, 5; style solid (1) or the second style (4, which is drawn 1 wide);
  // marker styles 10, 2, 6, 16.
  [[nodiscard]] static int WeightIndex(int width) { return (width - 1) / 2; }
  [[nodiscard]] static int WidthOfWeight(int index) { return index * 2 + 1; }
  [[nodiscard]] static int StyleIndex(int style) { return style == 4 ? 1 : 0; }
  [[nodiscard]] static int StyleOf(int index) { return index == 1 ? 4 : 1; }
  [[nodiscard]] static int MarkerIndex(int style);
  [[nodiscard]] static int MarkerStyleOf(int index);

  // OK: the error message when the values cannot be taken, else empty and *result filled.
  [[nodiscard]] std::string Finish(Result* result) const;

 private:
  [[nodiscard]] static std::size_t Index(int s) { return static_cast<std::size_t>(s); }
  [[nodiscard]] double ToShown(const Slot& slot, double v) const;
  [[nodiscard]] double FromShown(const Slot& slot, double v) const;
  [[nodiscard]] double PositionOf(const analysis::DateTime& t) const;
  void FillDefaultZoom();

  Input in_;
  analysis::DateTime from_;
  analysis::DateTime to_;
};

}  // namespace orv::ui
