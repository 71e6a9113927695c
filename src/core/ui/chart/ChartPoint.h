#pragma once

namespace orv::ui {

// A point on the chart, in pixels from its top-left corner.
struct ChartPoint {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// A rectangle on the chart, in pixels; top is above bottom (top < bottom).
struct PixelRect {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  [[nodiscard]] double width() const { return right - left; }
  [[nodiscard]] double height() const { return bottom - top; }
  [[nodiscard]] bool Contains(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
  [[nodiscard]] PixelRect Grown(double by) const {
    return {left - by, top - by, right + by, bottom + by};
  }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace orv::ui
