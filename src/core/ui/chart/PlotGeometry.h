#pragma once

#include <span>
#include <vector>

#include "ui/chart/AxisMap.h"
#include "ui/chart/ChartPoint.h"
#include "ui/chart/PlotSeries.h"

namespace orv::ui {

// A vertical stroke down one pixel column, in pixels (top <= bottom).
struct ColumnSpan {
  double x = 0.0;
  double top = 0.0;
  double bottom = 0.0;
  friend bool operator==(const ColumnSpan&, const ColumnSpan&) = default;
};

// What draws a plot's line: pieces of polyline and column spans.
struct PlotStrokes {
  std::vector<ChartPoint> points;  // the pieces one after the other
  std::vector<int> lengths;        // the number of points of each piece
  std::vector<ColumnSpan> spans;
};

// The pixel polyline that draws a plot over the grid's columns: in each column the first, the
// lowest, the highest and the last of its samples (all of them when there are four or fewer),
// plus the samples just outside the range so that the line runs on to the edges. It has at most
// about four points per column however many samples the plot holds. `runs` is scratch space
// kept by the caller so that repaints do not allocate.
void BuildPolyline(const PlotSeries& series, const ColumnGrid& grid, const AxisMap& xMap,
                   const AxisMap& yMap, std::vector<SampleRun>& runs,
                   std::vector<ChartPoint>& points);

// The same line as BuildPolyline, drawn so that no pixel is stepped over twice: a column with
// more than four samples becomes one span from its lowest to its highest sample, and the
// polyline only joins it at its first sample and leaves it at its last. A join between two
// neighbouring dense columns whose pixels both spans already cover is left out. A dense column
// so costs a fill of its height instead of line steps over about twice its height.
void BuildStrokes(const PlotSeries& series, const ColumnGrid& grid, const AxisMap& xMap,
                  const AxisMap& yMap, std::vector<SampleRun>& runs, PlotStrokes& strokes);

// Cuts a polyline to the rectangle. The pieces inside are appended to `pieces` one after the
// other, with their point counts appended to `lengths`, so that far-off points never reach the
// painter.
void ClipPolyline(std::span<const ChartPoint> points, const PixelRect& rect,
                  std::vector<ChartPoint>& pieces, std::vector<int>& lengths);
// Cuts strokes to the rectangle, into `clipped`.
void ClipStrokes(const PlotStrokes& strokes, const PixelRect& rect, PlotStrokes& clipped);

// The bars of a histogram: bar k spans from sample k - 1's X to sample k's X and rises from zero
// (or from the nearer end of the Y range when zero lies outside it) to sample k's value. Only
// bars overlapping the X range are built, each cut to `clip`.
void BuildBars(const PlotSeries& series, const AxisMap& xMap, const AxisMap& yMap,
               const PixelRect& clip, std::vector<PixelRect>& bars);

}  // namespace orv::ui
