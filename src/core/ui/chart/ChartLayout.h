#pragma once

#include <vector>

#include "ui/chart/ChartPoint.h"

namespace orv::ui {

// The sizes a chart's parts need, measured by whoever draws the text.
struct ChartLayoutInput {
  double width = 0.0;
  double height = 0.0;
  double titleHeight = 0.0;        // 0 without a caption
  double xAxisHeight = 0.0;        // ticks, labels and caption under the plot area; 0 when hidden
  double xLabelOverhang = 0.0;     // half the widest X label, which sticks out past the plot's ends
  double yLabelOverhang = 0.0;     // half a label's height, above the top and below the bottom tick
  std::vector<double> leftWidths;  // each Y axis left of the plot area, innermost first
  std::vector<double> rightWidths;  // and right of it
};

// Where the plot area and the Y axis lines go: the axes stand side by side outwards from the
// plot area's edges, and the plot area takes what is left, on whole pixels (never less than a
// few pixels).
struct ChartLayout {
  static constexpr double kMargin = 6.0;
  static constexpr double kSmallestPlot = 8.0;

  PixelRect plot;
  std::vector<double> leftLines;   // x of each left axis line, as leftWidths
  std::vector<double> rightLines;  // x of each right axis line, as rightWidths

  [[nodiscard]] static ChartLayout Compute(const ChartLayoutInput& input);
};

}  // namespace orv::ui
