/*
 * Places the plot area inside a chart of the given size by taking off margins, the title, the X
 * axis band and the stacked Y axis widths, then lists the x of each Y axis line.
 */
#include "ui/chart/ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace orv::ui {

ChartLayout ChartLayout::Compute(const ChartLayoutInput& input) {
  const double leftAxes = std::accumulate(input.leftWidths.begin(), input.leftWidths.end(), 0.0);
  const double rightAxes = std::accumulate(input.rightWidths.begin(), input.rightWidths.end(), 0.0);
  ChartLayout layout;
  PixelRect& plot = layout.plot;
  // Each side reserves the larger of its axes' total width and half the widest X label: left
  // widths 40 and 30 with overhang 20 give max(76, 26) = 76.
  plot.left = std::max(kMargin + leftAxes, kMargin + input.xLabelOverhang);
  plot.right = input.width - std::max(kMargin + rightAxes, kMargin + input.xLabelOverhang);
  plot.top = kMargin + input.titleHeight + input.yLabelOverhang;
  plot.bottom =
      input.height - std::max(kMargin + input.xAxisHeight, kMargin + input.yLabelOverhang);
  // Whole pixels: the plot's columns then fall on device pixels at whole pixel ratios.
  plot.left = std::ceil(plot.left);
  plot.top = std::ceil(plot.top);
  // If too little is left, the area still keeps 8 pixels, even past the chart's edge.
  plot.right = std::max(std::floor(plot.right), plot.left + kSmallestPlot);
  plot.bottom = std::max(std::floor(plot.bottom), plot.top + kSmallestPlot);
  double x = plot.left;
  for (const double width : input.leftWidths) {
    layout.leftLines.push_back(x);
    // Lines step outwards: plot.left 76 with widths 40 and 30 puts lines at 76 and 36.
    x -= width;
  }
  x = plot.right;
  for (const double width : input.rightWidths) {
    layout.rightLines.push_back(x);
    x += width;
  }
  return layout;
}

}  // namespace orv::ui
