/*
 * Pure helpers for axis ranges, plus two small mouse-state machines. AutoscaleRange and ValueSpan
 * turn data into Y ranges; AxisBandAt, DragStep and DragMove decide which band a press hits and
 * how far a drag moves an axis maximum. AxisDrag remembers the last accepted point from Press
 * through Move to Release. ZoomHistory keeps a stack of range records that LeftPress arms, Move
 * pushes and OtherPress pops, and it is inert until Start.
 */
#include "ui/GraphScale.h"

#include <algorithm>
#include <cmath>

namespace orv::ui {
namespace {

constexpr double kWiden = 1.1111112;  // 1 / 0.9 as the single-precision constant it was
constexpr double kNarrow = 0.9;

}  // namespace

AxisRange AutoscaleRange(double low, double high, bool barStyle) {
  AxisRange r;
  // E.g. high 50 gives 55.55556 and high −10 gives −9: the top always rises, except that 0 stays
  // 0.
  r.max = high > 0.0 ? high * kWiden : high * kNarrow;
  // E.g. low 10 gives 9 and low −10 gives −11.111112.
  r.min = low > 0.0 ? low * kNarrow : low * kWiden;
  // E.g. low 0, high 50: min becomes −5.555556; with high also 0 the min stays 0, equal to max.
  if (!barStyle && r.min == 0.0) r.min = 0.0 - std::fabs(r.max * 0.1);
  return r;
}

std::optional<AxisRange> ValueSpan(std::span<const float> values, std::size_t first,
                                   std::size_t end) {
  // An end past the data, such as SIZE_MAX, reaches the last value.
  end = std::min(end, values.size());
  if (first >= end) return std::nullopt;
  const auto [lo, hi] = std::minmax_element(values.begin() + static_cast<std::ptrdiff_t>(first),
                                            values.begin() + static_cast<std::ptrdiff_t>(end));
  return AxisRange{*lo, *hi};
}

AxisBand AxisBandAt(int x, int y, int width, int height, int axisCount,
                    const AxisBandMetrics& bands) {
  // Checked first, so the left band wins. Side bands end sideBottomClear pixels up: with height
  // 400, y 330 is in neither a side band nor the bottom band (330 ≤ 355), so it gives kNone.
  if (x < bands.left && y < height - bands.sideBottomClear) return AxisBand::kLeft;
  if (axisCount > 2 && x > width - bands.right && x < width &&
      y < height - bands.sideBottomClear) {
    return AxisBand::kRight;
  }
  if (y > height - bands.bottom) return AxisBand::kBottom;
  return AxisBand::kNone;
}

double DragStep(const AxisRange& range) {
  const double tenth = (range.max - range.min) * 0.1;
  // E.g. range 0..20 steps by 2, and range 0..0.5 steps by the floor 0.1.
  return tenth > 0.1 ? tenth : 0.1;
}

AxisRange DragMove(AxisBand band, const AxisRange& range, int dx, int dy) {
  AxisRange moved = range;
  const double step = DragStep(range);
  // Each call is one step whatever the pixel distance, and only the maximum moves.
  if (band == AxisBand::kBottom) {
    if (dx > 0) moved.max -= step;
    if (dx < 0) moved.max += step;
  } else if (band == AxisBand::kLeft || band == AxisBand::kRight) {
    if (dy > 0) moved.max += step;
    if (dy < 0) moved.max -= step;
  }
  return moved;
}

void AxisDrag::Press(AxisBand band, int x, int y) {
  band_ = band;
  x_ = x;
  y_ = y;
  stepped_ = false;
}

std::optional<AxisRange> AxisDrag::Move(int x, int y, const AxisRange& now) {
  if (!active()) return std::nullopt;
  const AxisRange moved = DragMove(band_, now, x - x_, y - y_);
  // A refused step keeps x_ and y_, so the next move is measured from the last accepted point.
  if (moved == now || !(moved.max > moved.min)) return std::nullopt;
  x_ = x;
  y_ = y;
  stepped_ = true;
  return moved;
}

AxisBand AxisDrag::Release() {
  const AxisBand clicked = stepped_ ? AxisBand::kNone : band_;
  band_ = AxisBand::kNone;
  stepped_ = false;
  return clicked;
}

void ZoomHistory::Start(int usedSlots) {
  records_.clear();
  startSlots_ = usedSlots;
  armed_ = false;
  active_ = true;
}

void ZoomHistory::Stop() {
  records_.clear();
  armed_ = false;
  active_ = false;
}

bool ZoomHistory::SlotsChanged(int usedSlots) {
  // An unchanged count leaves the history alone.
  if (usedSlots == startSlots_) return false;
  Stop();
  return true;
}

ZoomHistory::Outcome ZoomHistory::Move(const Record& now, int usedSlots) {
  if (!active_ || !armed_) return Outcome::kNothing;
  // Disarmed on the first move, so each left press pushes at most once.
  armed_ = false;
  if (SlotsChanged(usedSlots)) return Outcome::kEndZoom;
  // A duplicate still uses up the arming.
  if (!records_.empty() && records_.back() == now) return Outcome::kNothing;
  records_.push_back(now);
  return Outcome::kPushed;
}

ZoomHistory::Outcome ZoomHistory::OtherPress(int usedSlots, Record* restore) {
  if (!active_) return Outcome::kNothing;
  if (SlotsChanged(usedSlots)) return Outcome::kEndZoom;
  if (records_.empty()) return Outcome::kNothing;
  // With restore null the top record is still dropped.
  if (restore != nullptr) *restore = records_.back();
  records_.pop_back();
  return Outcome::kRestore;
}

}  // namespace orv::ui
