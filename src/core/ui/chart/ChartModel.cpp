/*
 * Holds a chart's axes, plots, cursors and annotations in vectors searched linearly by id, and
 * keeps them consistent after each change. A setter finds its item, changes it, then re-derives
 * what depends on it: Rescale recomputes autoscaled ranges from plot data, PlaceOnSample stands
 * attached cursors on samples, and Changed tells the observer, with kCursors for changes that
 * touch only cursors or the tracking mode. Ids come from counters per kind that only grow, so a
 * removed id is never handed out again.
 */
#include "ui/chart/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace orv::ui {

namespace {

// Returns a pointer to the vector's element type, const when items is const, so one search serves
// both the Find* helpers and the const accessors; nullptr when no item has the id.
template <typename Items>
auto FindById(Items& items, int id) -> decltype(items.data()) {
  const auto it =
      std::find_if(items.begin(), items.end(), [id](const auto& item) { return item.id == id; });
  return it == items.end() ? nullptr : &*it;
}

template <typename T>
bool EraseById(std::vector<T>& items, int id) {
  // Removes every item with the id and reports whether any went; each id is handed out once, so at
  // most one goes.
  return std::erase_if(items, [id](const T& t) { return t.id == id; }) > 0;
}

// Rejects NaN, infinities, empty and reversed ranges: (5, 5) and (3, 1) both fail.
bool IsRange(double min, double max) {
  return std::isfinite(min) && std::isfinite(max) && min < max;
}

// Grows into to cover extent: an absent extent leaves it, an absent into takes extent whole, and
// (2, 8) widened by (0, 5) gives (0, 8).
void Widen(std::optional<std::pair<double, double>>& into,
           const std::optional<std::pair<double, double>>& extent) {
  if (!extent) return;
  if (!into) {
    into = extent;
    return;
  }
  into->first = std::min(into->first, extent->first);
  into->second = std::max(into->second, extent->second);
}

}  // namespace

// The X axis is built first and the first Y axis second, and RemoveYAxis refuses both, so axes_[0]
// and axes_[1] always hold them; AddCursor reads them by index.
ChartModel::ChartModel() {
  ChartAxis x;
  x.id = kXAxis;
  ChartAxis y;
  y.id = kFirstYAxis;
  axes_ = {x, y};
}

ChartAxis* ChartModel::FindAxis(int axis) { return FindById(axes_, axis); }
ChartPlot* ChartModel::FindPlot(int plot) { return FindById(plots_, plot); }
ChartCursor* ChartModel::FindCursor(int cursor) { return FindById(cursors_, cursor); }

const ChartPlot* ChartModel::Plot(int plot) const { return FindById(plots_, plot); }
const ChartAxis* ChartModel::Axis(int axis) const { return FindById(axes_, axis); }
const ChartCursor* ChartModel::Cursor(int cursor) const { return FindById(cursors_, cursor); }

void ChartModel::Changed(ChartChange change) {
  // Without an observer changes are simply not reported.
  if (observer_ != nullptr) observer_->OnChartChanged(change);
}

// Only autoscaled axes move: X covers every plot's X extent, a Y axis only the Y extents of its
// own plots. An axis whose plots hold no data keeps its range.
void ChartModel::Rescale() {
  for (ChartAxis& axis : axes_) {
    if (!axis.autoscale) continue;
    std::optional<std::pair<double, double>> extent;
    for (const ChartPlot& plot : plots_) {
      if (axis.id == kXAxis) {
        Widen(extent, plot.series.XExtent());
      } else if (plot.yAxis == axis.id) {
        Widen(extent, plot.series.YExtent());
      }
    }
    if (!extent) continue;
    // Bars rise from zero, so a histogram's value axis reaches it.
    if (barStyle_ && axis.id != kXAxis) Widen(extent, std::pair<double, double>{0.0, 0.0});
    // A single value still needs a range to stand in.
    if (extent->first == extent->second) extent = {{extent->first - 1.0, extent->second + 1.0}};
    // Example: samples all at 4 on a bar chart widen to (0, 4); without bars they become (3, 5).
    axis.min = extent->first;
    axis.max = extent->second;
  }
}

// ---- Plots ----

int ChartModel::AddPlot(int yAxis) {
  ChartPlot plot;
  plot.id = nextPlot_++;
  // An unknown id, or the X axis, puts the plot on the first Y axis.
  plot.yAxis = FindAxis(yAxis) != nullptr && yAxis != kXAxis ? yAxis : kFirstYAxis;
  plots_.push_back(std::move(plot));
  Changed();
  return plots_.back().id;
}

void ChartModel::RemovePlot(int plot) {
  if (!EraseById(plots_, plot)) return;
  for (ChartCursor& cursor : cursors_) {
    // Cursors attached to the removed plot become free and keep their last position.
    if (cursor.plot == plot) cursor.plot = kFreeCursor;
  }
  Rescale();
  Changed();
}

// Runs after a plot's data or axis changes: ranges first, then every cursor on the plot is put
// back on its own index, which PlaceOnSample clamps to the last sample when the data shrank.
void ChartModel::FollowData(int plot) {
  Rescale();
  for (ChartCursor& cursor : cursors_) {
    if (cursor.plot == plot) PlaceOnSample(cursor, cursor.pointIndex);
  }
  Changed();
}

void ChartModel::SetPlotData(int plot, std::span<const float> xs, std::span<const float> ys) {
  ChartPlot* p = FindPlot(plot);
  if (p == nullptr) return;
  p->series.SetData(xs, ys);
  FollowData(plot);
}

void ChartModel::AppendPlotData(int plot, std::span<const float> xs, std::span<const float> ys) {
  ChartPlot* p = FindPlot(plot);
  // Appending no pairs changes nothing and sends no notification.
  if (p == nullptr || std::min(xs.size(), ys.size()) == 0) return;
  p->series.Append(xs, ys);
  FollowData(plot);
}

void ChartModel::SetPlotAxis(int plot, int yAxis) {
  ChartPlot* p = FindPlot(plot);
  if (p == nullptr || yAxis == kXAxis || FindAxis(yAxis) == nullptr) return;
  p->yAxis = yAxis;
  FollowData(plot);
}

void ChartModel::SetPlotName(int plot, std::string name) {
  if (ChartPlot* p = FindPlot(plot)) {
    p->name = std::move(name);
    Changed();
  }
}

void ChartModel::SetPlotAppearance(int plot, const PlotAppearance& appearance) {
  if (ChartPlot* p = FindPlot(plot)) {
    p->appearance = appearance;
    // Example: a width of 0 is stored as 1, one of 30 as 20.
    p->appearance.lineWidth = std::clamp(appearance.lineWidth, 1, 20);
    Changed();
  }
}

// ---- Axes ----

int ChartModel::AddYAxis() {
  ChartAxis axis;
  axis.id = nextAxis_++;
  // A new Y axis starts on the opposite side, the right.
  axis.flags.opposite = true;
  axes_.push_back(std::move(axis));
  Changed();
  return axes_.back().id;
}

void ChartModel::RemoveYAxis(int axis) {
  // The X axis and the first Y axis can't be removed.
  if (axis == kXAxis || axis == kFirstYAxis || !EraseById(axes_, axis)) return;
  for (ChartPlot& plot : plots_) {
    if (plot.yAxis == axis) plot.yAxis = kFirstYAxis;
  }
  for (ChartAnnotation& annotation : annotations_) {
    if (annotation.yAxis == axis) annotation.yAxis = kFirstYAxis;
  }
  Rescale();
  Changed();
}

void ChartModel::SetAxisRange(int axis, double min, double max) {
  ChartAxis* a = FindAxis(axis);
  // A rejected range also leaves the autoscale setting as it was.
  if (a == nullptr || !IsRange(min, max)) return;
  a->min = min;
  a->max = max;
  a->autoscale = false;
  Changed();
}

void ChartModel::SetAxisAutoscale(int axis, bool on) {
  if (ChartAxis* a = FindAxis(axis)) {
    a->autoscale = on;
    Rescale();
    Changed();
  }
}

void ChartModel::SetAxisCaption(int axis, std::string caption) {
  if (ChartAxis* a = FindAxis(axis)) {
    a->caption = std::move(caption);
    Changed();
  }
}

void ChartModel::SetAxisLabelFormat(int axis, std::string format) {
  if (ChartAxis* a = FindAxis(axis)) {
    a->format = AxisLabelFormat::Parse(format);
    a->formatText = std::move(format);
    Changed();
  }
}

void ChartModel::SetAxisVisible(int axis, bool visible) {
  if (ChartAxis* a = FindAxis(axis)) {
    a->visible = visible;
    Changed();
  }
}

void ChartModel::SetAxisFlags(int axis, const AxisFlags& flags) {
  if (ChartAxis* a = FindAxis(axis)) {
    a->flags = flags;
    Changed();
  }
}

void ChartModel::SetAxisColors(int axis, Rgb line, Rgb grid) {
  if (ChartAxis* a = FindAxis(axis)) {
    a->color = line;
    a->gridColor = grid;
    Changed();
  }
}

void ChartModel::SetAxisValueLabels(int axis, std::vector<AxisTick> labels) {
  if (ChartAxis* a = FindAxis(axis)) {
    a->valueLabels = std::move(labels);
    Changed();
  }
}

double ChartModel::AxisMinimum(int axis) const {
  const ChartAxis* a = Axis(axis);
  return a != nullptr ? a->min : 0.0;
}

double ChartModel::AxisMaximum(int axis) const {
  const ChartAxis* a = Axis(axis);
  return a != nullptr ? a->max : 0.0;
}

// ---- Cursors ----

int ChartModel::AddCursor() {
  ChartCursor cursor;
  cursor.id = nextCursor_++;
  cursor.x = (axes_[0].min + axes_[0].max) / 2.0;
  cursor.y = (axes_[1].min + axes_[1].max) / 2.0;
  cursors_.push_back(cursor);
  Changed(ChartChange::kCursors);
  return cursor.id;
}

void ChartModel::RemoveCursor(int cursor) {
  if (EraseById(cursors_, cursor)) Changed(ChartChange::kCursors);
}

// Leaves the cursor alone when its plot is gone or empty; otherwise the index is clamped, so index
// 9 on a 4-sample series becomes 3.
void ChartModel::PlaceOnSample(ChartCursor& cursor, std::size_t index) {
  const ChartPlot* plot = Plot(cursor.plot);
  if (plot == nullptr || plot->series.empty()) return;
  cursor.pointIndex = std::min(index, plot->series.size() - 1);
  cursor.x = plot->series.xs()[cursor.pointIndex];
  cursor.y = plot->series.ys()[cursor.pointIndex];
}

void ChartModel::SetCursorPlot(int cursor, int plot) {
  ChartCursor* c = FindCursor(cursor);
  // An unknown plot changes nothing; kFreeCursor frees the cursor where it stands.
  if (c == nullptr || (plot != kFreeCursor && FindPlot(plot) == nullptr)) return;
  c->plot = plot;
  if (plot != kFreeCursor) {
    // The plot was checked above, so Plot(plot) is not null here; with no nearest sample the
    // cursor is attached but keeps its x and y.
    const auto nearest = Plot(plot)->series.NearestIndex(c->x);
    if (nearest) PlaceOnSample(*c, *nearest);
  }
  Changed(ChartChange::kCursors);
}

void ChartModel::SetCursorPosition(int cursor, double x, double y) {
  ChartCursor* c = FindCursor(cursor);
  if (c == nullptr || !std::isfinite(x) || !std::isfinite(y)) return;
  // An attached cursor ignores y; if its plot gives no nearest sample, nothing moves and nothing
  // is reported.
  if (const ChartPlot* plot = Plot(c->plot)) {
    const auto nearest = plot->series.NearestIndex(x);
    if (!nearest) return;
    PlaceOnSample(*c, *nearest);
  } else {
    c->x = x;
    c->y = y;
  }
  Changed(ChartChange::kCursors);
}

void ChartModel::SetCursorPointIndex(int cursor, std::size_t index) {
  ChartCursor* c = FindCursor(cursor);
  if (c == nullptr) return;
  const ChartPlot* plot = Plot(c->plot);
  // A free cursor, or one on an empty plot, ignores the index and reports nothing.
  if (plot == nullptr || plot->series.empty()) return;
  PlaceOnSample(*c, index);
  Changed(ChartChange::kCursors);
}

void ChartModel::SetCursorVisible(int cursor, bool visible) {
  if (ChartCursor* c = FindCursor(cursor)) {
    c->visible = visible;
    Changed(ChartChange::kCursors);
  }
}

// ---- Annotations and the rest ----

int ChartModel::AddAnnotation(std::vector<double> xs, std::vector<double> ys, int yAxis,
                              Rgb color) {
  ChartAnnotation annotation;
  annotation.id = nextAnnotation_++;
  // The longer list is cut to the shorter: 5 xs and 3 ys give 3 points.
  const std::size_t count = std::min(xs.size(), ys.size());
  xs.resize(count);
  ys.resize(count);
  annotation.xs = std::move(xs);
  annotation.ys = std::move(ys);
  // Same fallback as AddPlot: an unknown id or the X axis means the first Y axis.
  annotation.yAxis = FindAxis(yAxis) != nullptr && yAxis != kXAxis ? yAxis : kFirstYAxis;
  annotation.color = color;
  annotations_.push_back(std::move(annotation));
  Changed();
  return annotations_.back().id;
}

void ChartModel::RemoveAnnotation(int annotation) {
  if (EraseById(annotations_, annotation)) Changed();
}

void ChartModel::ClearAnnotations() {
  annotations_.clear();
  Changed();
}

void ChartModel::SetTrackingMode(TrackingMode mode) {
  trackingMode_ = mode;
  Changed(ChartChange::kCursors);
}

void ChartModel::SetBarStyle(bool on) {
  barStyle_ = on;
  // Bar style changes autoscaled Y ranges, since Rescale then widens them to zero.
  Rescale();
  Changed();
}

void ChartModel::ClearData() {
  // Rescale then finds no extent and leaves every range as it was.
  for (ChartPlot& plot : plots_) plot.series.Clear();
  Rescale();
  Changed();
}

void ChartModel::SetBackgroundColor(Rgb color) {
  background_ = color;
  Changed();
}

void ChartModel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed();
}

}  // namespace orv::ui
