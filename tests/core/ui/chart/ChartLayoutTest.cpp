// Where a chart's plot area and Y axes go.
#include "ui/chart/ChartLayout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orv::ui {
namespace {

TEST(ChartLayout, AxesStandOutwardsAndThePlotTakesTheRestOnWholePixels) {
  ChartLayoutInput input;
  input.width = 640.5;
  input.height = 400.0;
  input.titleHeight = 15.0;
  input.xAxisHeight = 40.0;
  input.xLabelOverhang = 30.0;
  input.yLabelOverhang = 7.5;
  input.leftWidths = {50.25};
  input.rightWidths = {40.0, 35.0};
  const ChartLayout layout = ChartLayout::Compute(input);
  EXPECT_EQ(layout.plot.left, 57.0);     // 6 + 50.25, up to a whole pixel
  EXPECT_EQ(layout.plot.right, 559.0);   // 640.5 - 6 - 75, down
  EXPECT_EQ(layout.plot.top, 29.0);      // 6 + 15 + 7.5, up
  EXPECT_EQ(layout.plot.bottom, 354.0);  // 400 - 6 - 40
  EXPECT_EQ(layout.leftLines, (std::vector<double>{57.0}));
  EXPECT_EQ(layout.rightLines, (std::vector<double>{559.0, 599.0}));  // the second further out

  // Without a right axis the last X label still needs room; a tiny chart keeps a plot area.
  input.rightWidths.clear();
  EXPECT_EQ(ChartLayout::Compute(input).plot.right, 604.0);  // 640.5 - 6 - 30, down
  input.width = 20.0;
  input.height = 20.0;
  const ChartLayout tiny = ChartLayout::Compute(input);
  EXPECT_EQ(tiny.plot.width(), ChartLayout::kSmallestPlot);
  EXPECT_EQ(tiny.plot.height(), ChartLayout::kSmallestPlot);
}

}  // namespace
}  // namespace orv::ui
