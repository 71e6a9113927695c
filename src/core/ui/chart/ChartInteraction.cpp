/*
 * Turns mouse presses, moves and releases given in pixels into changes on a ChartModel: dragging a
 * cursor, zooming to a rubber band, or panning the axes. Press picks the kind of drag from the
 * model's tracking mode and records start_ and last_, Move carries it on, and Release ends it.
 * Only a left release finishes a zoom. Every pixel-to-value conversion goes through an AxisMap
 * built fresh from the model's current ranges and the plot area given to SetPlotArea, so a range
 * changed by one event is seen by the next.
 */
#include "ui/chart/ChartInteraction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orv::ui {

AxisMap ChartInteraction::XMap() const {
  const ChartAxis& x = *model_.Axis(ChartModel::kXAxis);
  return {x.min, x.max, area_.left, area_.right};
}

// An unknown axis id falls back to the first Y axis, which the model always keeps, so the map is
// never built from a null axis.
AxisMap ChartInteraction::YMap(int axis) const {
  const ChartAxis* y = model_.Axis(axis);
  if (y == nullptr) y = model_.Axis(ChartModel::kFirstYAxis);
  return {y->min, y->max, area_.bottom, area_.top};
}

ChartMouseEvent ChartInteraction::EventAt(MouseButton button, ChartPoint pixel) const {
  return {button, pixel, XMap().ToValue(pixel.x), YMap(ChartModel::kFirstYAxis).ToValue(pixel.y)};
}

// Pixel y grows downwards (top < bottom in the plot area), so top is the lower bound of the clamp.
ChartPoint ChartInteraction::Clamped(ChartPoint pixel) const {
  return {std::clamp(pixel.x, area_.left, area_.right),
          std::clamp(pixel.y, area_.top, area_.bottom)};
}

std::optional<int> ChartInteraction::CursorNear(ChartPoint pixel) const {
  const AxisMap x = XMap();
  const std::vector<ChartCursor>& cursors = model_.cursors();
  // The cursor drawn last is on top, so it is grabbed first.
  for (auto it = cursors.rbegin(); it != cursors.rend(); ++it) {
    if (it->visible && std::fabs(x.ToPixel(it->x) - pixel.x) <= kGrabDistance) return it->id;
  }
  return std::nullopt;
}

ChartMouseOutcome ChartInteraction::Press(MouseButton button, ChartPoint pixel) {
  ChartMouseOutcome outcome;
  outcome.event = EventAt(button, pixel);
  // Another button, or a left press outside the plot area, only reports the event: no drag starts,
  // so the following moves report the pointer and change nothing.
  if (button != MouseButton::kLeft || !area_.Contains(pixel.x, pixel.y)) return outcome;
  start_ = last_ = pixel;
  switch (model_.trackingMode()) {
    case TrackingMode::kNormal:
      // In normal tracking a press away from every visible cursor starts no drag.
      if (const auto cursor = CursorNear(pixel)) {
        drag_ = Drag::kCursor;
        cursor_ = *cursor;
      }
      break;
    case TrackingMode::kZoomRectangle:
      drag_ = Drag::kZoom;
      // The band starts at zero size on the press point; overlayChanged asks the widget to draw
      // it.
      outcome.overlayChanged = true;
      break;
    case TrackingMode::kPan:
      drag_ = Drag::kPan;
      break;
  }
  return outcome;
}

ChartMouseOutcome ChartInteraction::Move(ChartPoint pixel) {
  ChartMouseOutcome outcome;
  outcome.event = EventAt(MouseButton::kNone, pixel);
  switch (drag_) {
    case Drag::kNone:
      break;
    case Drag::kCursor:
      // cursorMoved is set only when DragCursor really changed the model.
      if (DragCursor(Clamped(pixel))) outcome.cursorMoved = cursor_;
      break;
    case Drag::kZoom:
      last_ = Clamped(pixel);
      outcome.overlayChanged = true;
      break;
    case Drag::kPan:
      // Panning uses the unclamped pixel and only the movement since the previous Move, so last_
      // must be updated after each step or the same distance would be applied again.
      PanBy(pixel.x - last_.x, pixel.y - last_.y);
      last_ = pixel;
      outcome.panned = true;
      break;
  }
  return outcome;
}

ChartMouseOutcome ChartInteraction::Release(MouseButton button, ChartPoint pixel) {
  ChartMouseOutcome outcome;
  outcome.event = EventAt(button, pixel);
  if (button != MouseButton::kLeft) return outcome;
  if (drag_ == Drag::kZoom) {
    last_ = Clamped(pixel);
    outcome.overlayChanged = true;
    // Example: a band 2 pixels wide and 100 high is under kSmallestZoom in width, so it counts as
    // a click: the band disappears and no range changes.
    if (std::fabs(last_.x - start_.x) >= kSmallestZoom &&
        std::fabs(last_.y - start_.y) >= kSmallestZoom) {
      outcome.zoomed = ZoomTo(start_, last_);
    }
  }
  // A left release ends whatever drag was running, including a cursor or pan drag.
  drag_ = Drag::kNone;
  return outcome;
}

std::optional<PixelRect> ChartInteraction::RubberBand() const {
  if (drag_ != Drag::kZoom) return std::nullopt;
  // start_ and last_ can lie in any order, so min and max make a proper rectangle.
  return PixelRect{std::min(start_.x, last_.x), std::min(start_.y, last_.y),
                   std::max(start_.x, last_.x), std::max(start_.y, last_.y)};
}

bool ChartInteraction::DragCursor(ChartPoint pixel) {
  const ChartCursor* cursor = model_.Cursor(cursor_);
  if (cursor == nullptr) return false;
  const double x = XMap().ToValue(pixel.x);
  // A free cursor simply follows the pointer, in X and first Y axis values.
  if (cursor->plot == ChartModel::kFreeCursor) {
    model_.SetCursorPosition(cursor_, x, YMap(ChartModel::kFirstYAxis).ToValue(pixel.y));
    return true;
  }
  // An attached cursor goes to the plot whose sample nearest the pointer's X lies nearest the
  // pointer's height: dragging along one curve keeps it there, dragging across moves it over.
  int bestPlot = cursor->plot;
  std::size_t bestIndex = cursor->pointIndex;
  double bestDistance = std::numeric_limits<double>::infinity();
  auto consider = [&](const ChartPlot& plot) {
    const auto index = plot.series.NearestIndex(x);
    if (!index) return;
    const double distance = std::fabs(YMap(plot.yAxis).ToPixel(plot.series.ys()[*index]) - pixel.y);
    if (distance < bestDistance) {
      bestDistance = distance;
      bestPlot = plot.id;
      bestIndex = *index;
    }
  };
  // The cursor's own plot is tried first and only a strictly smaller distance replaces the best,
  // so on a tie the cursor stays on its own plot.
  if (const ChartPlot* own = model_.Plot(cursor->plot)) consider(*own);
  for (const ChartPlot& plot : model_.plots()) {
    if (plot.id != cursor->plot) consider(plot);
  }
  // Nothing changed: no model call and no cursorMoved report.
  if (bestPlot == cursor->plot && bestIndex == cursor->pointIndex) return false;
  // SetCursorPlot already snaps to the new plot's sample nearest the cursor's old X;
  // SetCursorPointIndex then moves it to the sample chosen here.
  if (bestPlot != cursor->plot) model_.SetCursorPlot(cursor_, bestPlot);
  model_.SetCursorPointIndex(cursor_, bestIndex);
  return true;
}

AxisRect ChartInteraction::ZoomTo(ChartPoint a, ChartPoint b) {
  // Every range is read before any is set: each map depends on the ranges as they were.
  const auto x = XMap().RangeBetween(a.x, b.x);
  std::vector<std::pair<int, std::pair<double, double>>> ys;
  for (const ChartAxis& axis : model_.axes()) {
    if (axis.id != ChartModel::kXAxis)
      ys.push_back({axis.id, YMap(axis.id).RangeBetween(a.y, b.y)});
  }
  model_.SetAxisRange(ChartModel::kXAxis, x.first, x.second);
  // Only the first Y axis's range is reported; the other Y axes are zoomed too but left out of the
  // returned rectangle.
  AxisRect rect{x.first, x.second, 0.0, 0.0};
  for (const auto& [axis, range] : ys) {
    model_.SetAxisRange(axis, range.first, range.second);
    if (axis == ChartModel::kFirstYAxis) {
      rect.yMin = range.first;
      rect.yMax = range.second;
    }
  }
  return rect;
}

void ChartInteraction::PanBy(double dx, double dy) {
  // An axis the pointer did not move along keeps its range and its autoscale.
  std::vector<std::pair<int, std::pair<double, double>>> ranges;
  for (const ChartAxis& axis : model_.axes()) {
    const bool isX = axis.id == ChartModel::kXAxis;
    if ((isX ? dx : dy) == 0.0) continue;
    ranges.push_back({axis.id, isX ? XMap().PannedBy(dx) : YMap(axis.id).PannedBy(dy)});
  }
  // Each SetAxisRange turns that axis's autoscale off and notifies the observer once per moved
  // axis.
  for (const auto& [axis, range] : ranges) model_.SetAxisRange(axis, range.first, range.second);
}

}  // namespace orv::ui
