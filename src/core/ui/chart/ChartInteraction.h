#pragma once

#include <optional>

#include "ui/chart/AxisMap.h"
#include "ui/chart/ChartModel.h"
#include "ui/chart/ChartPoint.h"

namespace orv::ui {

enum class MouseButton { kNone, kLeft, kRight, kMiddle };

// A mouse event on the chart with its point in pixels and in axis values (X, and the first Y
// axis; other axes through ChartInteraction::YMap).
struct ChartMouseEvent {
  MouseButton button = MouseButton::kNone;
  ChartPoint pixel;
  double x = 0.0;
  double y = 0.0;
};

// An axis-value rectangle: X range and the first Y axis's range.
struct AxisRect {
  double xMin = 0.0;
  double xMax = 0.0;
  double yMin = 0.0;
  double yMax = 0.0;
};

// What one mouse event did, for the widget to report.
struct ChartMouseOutcome {
  ChartMouseEvent event;
  std::optional<int> cursorMoved;  // the cursor a drag moved
  std::optional<AxisRect> zoomed;  // a rubber band was let go: the ranges now shown
  bool panned = false;             // the axes were moved
  bool overlayChanged = false;     // the rubber band changed
};

// The chart's mouse rules, in pixels of the plot area that the drawing laid out. A left-button
// drag in the plot area moves a cursor grabbed near its line (normal tracking), draws a rubber
// band that zooms every axis to it on release (zoom tracking), or drags every axis along
// (pan tracking). Every changed range turns that axis's autoscale off.
class ChartInteraction {
 public:
  // A cursor is grabbed within this many pixels of its vertical line.
  static constexpr double kGrabDistance = 5.0;
  // A rubber band narrower or lower than this is a click, not a zoom.
  static constexpr double kSmallestZoom = 3.0;

  explicit ChartInteraction(ChartModel& model) : model_(model) {}

  void SetPlotArea(const PixelRect& area) { area_ = area; }
  [[nodiscard]] const PixelRect& plotArea() const { return area_; }

  [[nodiscard]] AxisMap XMap() const;
  [[nodiscard]] AxisMap YMap(int axis) const;

  ChartMouseOutcome Press(MouseButton button, ChartPoint pixel);
  ChartMouseOutcome Move(ChartPoint pixel);
  ChartMouseOutcome Release(MouseButton button, ChartPoint pixel);

  // The rubber band being drawn, in pixels.
  [[nodiscard]] std::optional<PixelRect> RubberBand() const;

 private:
  enum class Drag { kNone, kCursor, kZoom, kPan };

  [[nodiscard]] ChartMouseEvent EventAt(MouseButton button, ChartPoint pixel) const;
  [[nodiscard]] std::optional<int> CursorNear(ChartPoint pixel) const;
  [[nodiscard]] ChartPoint Clamped(ChartPoint pixel) const;
  bool DragCursor(ChartPoint pixel);
  AxisRect ZoomTo(ChartPoint a, ChartPoint b);
  void PanBy(double dx, double dy);

  ChartModel& model_;
  PixelRect area_{0.0, 0.0, 1.0, 1.0};
  Drag drag_ = Drag::kNone;
  int cursor_ = -1;
  ChartPoint start_;
  ChartPoint last_;
};

}  // namespace orv::ui
