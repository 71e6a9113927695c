#pragma once

#include <QString>
#include <array>

class QPrinter;

namespace orv::gui {

class Chart;

// One print of the graph: the chart, and the statistics panel's five column texts (name, Min,
// Max, Average, MKT, one line per plot) when the panel is shown.
struct GraphPrintJob {
  Chart* chart = nullptr;
  bool statistics = false;
  std::array<QString, 5> statisticsTexts;
};

// Prints the graph on one page: the chart's picture with every Y axis shown, on white and
// without cursors, and the statistics band below it when the panel is shown. The chart looks
// as before afterwards. False when the printer could not start.
bool PrintGraphPage(QPrinter& printer, const GraphPrintJob& job);

}  // namespace orv::gui
