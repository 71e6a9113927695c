#pragma once

#include <optional>
#include <span>
#include <vector>

namespace orv::ui {

// A range on one axis of the graph.
struct AxisRange {
  double min = 0.0;
  double max = 10.0;
  friend bool operator==(const AxisRange&, const AxisRange&) = default;
};

// The Y range that shows values from low to high with a margin: a tenth more above, a tenth
// less below (the other way round for negative ends). Outside bar style a lower end of exactly
// 0 drops by a tenth of the upper end, so a curve on zero stays off the frame.
[[nodiscard]] AxisRange AutoscaleRange(double low, double high, bool barStyle);

// Smallest and largest value of values[first, end); nullopt when the span is empty.
[[nodiscard]] std::optional<AxisRange> ValueSpan(std::span<const float> values, std::size_t first,
                                                 std::size_t end);

// The bands along the chart's edges where a press drags an axis instead of zooming.
enum class AxisBand { kNone, kLeft, kRight, kBottom };

// The sizes of the bands in pixels: the left band's width, the right band's width, how far
// above the bottom edge the side bands end, and the bottom band's height. The defaults are the
// graph view's.
struct AxisBandMetrics {
  int left = 40;
  int right = 45;
  int sideBottomClear = 100;
  int bottom = 45;
};

// The band at chart pixel (x, y) of a width × height chart; the right band exists only while
// the chart has more than two axes.
[[nodiscard]] AxisBand AxisBandAt(int x, int y, int width, int height, int axisCount,
                                  const AxisBandMetrics& bands = {});

// One drag step of an axis: a tenth of its range, at least 0.1.
[[nodiscard]] double DragStep(const AxisRange& range);

// The range after one mouse move while dragging in a band: in the bottom band a move right
// (dx > 0) lowers the X maximum by a step and a move left raises it; in the side bands a move
// down (dy > 0) raises that Y maximum and a move up lowers it. No move, no change.
[[nodiscard]] AxisRange DragMove(AxisBand band, const AxisRange& range, int dx, int dy);

// Dragging an axis by its band: a press in a band starts the drag at that point, each move
// steps the axis's range (DragMove) from the last recorded point, and the release ends it. A
// step that would leave no range (maximum at or below minimum) is refused and the point is not
// recorded. A press and release without any step is a click on the axis.
class AxisDrag {
 public:
  void Press(AxisBand band, int x, int y);
  [[nodiscard]] bool active() const { return band_ != AxisBand::kNone; }
  [[nodiscard]] AxisBand band() const { return band_; }
  // The new range after a move to (x, y) from the range shown now; nullopt when nothing changes.
  std::optional<AxisRange> Move(int x, int y, const AxisRange& now);
  // Ends the drag; the band that was clicked when no step was taken, else kNone.
  AxisBand Release();

 private:
  AxisBand band_ = AxisBand::kNone;
  int x_ = 0;
  int y_ = 0;
  bool stepped_ = false;
};

// The zoom history of the graph's zoom mode: each record holds the X range and the Y range of
// every used slot. A left press arms a record, the next move pushes the ranges as they were
// (unless equal to the top record); a press of another button pops. When the number of used
// slots differs from the one zoom mode started with, the next push or pop ends zoom mode.
class ZoomHistory {
 public:
  struct Record {
    AxisRange x;
    std::vector<AxisRange> y;
    friend bool operator==(const Record&, const Record&) = default;
  };
  enum class Outcome { kNothing, kPushed, kRestore, kEndZoom };

  void Start(int usedSlots);
  // Discards the history: zoom mode is off.
  void Stop();
  [[nodiscard]] bool active() const { return active_; }

  void LeftPress() { armed_ = active_; }
  void Release() { armed_ = false; }
  // A mouse move with the ranges shown now.
  Outcome Move(const Record& now, int usedSlots);
  // A press of another button: kRestore with the record to set again in *restore.
  Outcome OtherPress(int usedSlots, Record* restore);
  [[nodiscard]] std::size_t depth() const { return records_.size(); }

 private:
  bool SlotsChanged(int usedSlots);

  std::vector<Record> records_;
  int startSlots_ = 0;
  bool armed_ = false;
  bool active_ = false;
};

}  // namespace orv::ui
