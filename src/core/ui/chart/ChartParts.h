#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/chart/AxisLabelFormat.h"
#include "ui/chart/AxisTicks.h"
#include "ui/chart/PlotSeries.h"

namespace orv::ui {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

enum class LineStyle { kNone, kSolid, kDashed };
enum class MarkerStyle { kNone, kSolidCircle, kEmptySquare, kCross, kSolidDiamond };
// What a left-button drag in the plot area does: nothing but moving cursors, a rubber-band zoom,
// or panning.
enum class TrackingMode { kNormal, kZoomRectangle, kPan };

struct PlotAppearance {
  Rgb lineColor = 0xFF0000;
  LineStyle lineStyle = LineStyle::kSolid;
  int lineWidth = 1;  // pixels
  Rgb markerColor = 0x000000;
  MarkerStyle markerStyle = MarkerStyle::kNone;
  friend bool operator==(const PlotAppearance&, const PlotAppearance&) = default;
};

struct AxisFlags {
  bool ticks = true;      // tick marks on the axis line
  bool labels = true;     // the tick labels
  bool grid = false;      // grid lines across the plot area at the ticks
  bool opposite = false;  // a Y axis on the right of the plot area instead of the left
  friend bool operator==(const AxisFlags&, const AxisFlags&) = default;
};

struct ChartAxis {
  int id = 0;
  double min = 0.0;
  double max = 10.0;
  bool autoscale = true;
  bool visible = true;
  std::string caption;
  std::string formatText;  // as set; `format` is its parsed form
  AxisLabelFormat format;
  AxisFlags flags;
  Rgb color = 0x000000;               // the axis line and its ticks
  Rgb gridColor = 0xD0D0D0;           // its grid lines
  std::vector<AxisTick> valueLabels;  // when set, the only labels shown
};

struct ChartPlot {
  int id = 0;
  std::string name;
  int yAxis = 0;
  PlotAppearance appearance;
  PlotSeries series;
};

// A cursor stands at (x, y). Attached to a plot, it stands on that plot's sample pointIndex.
struct ChartCursor {
  int id = 0;
  int plot = -1;  // -1: free
  double x = 0.0;
  double y = 0.0;
  std::size_t pointIndex = 0;
  bool visible = true;
};

// A line through fixed coordinates (an alarm level across the whole X range).
struct ChartAnnotation {
  int id = 0;
  std::vector<double> xs;
  std::vector<double> ys;
  int yAxis = 0;
  Rgb color = 0x000000;
};

}  // namespace orv::ui
