/*
 * Builds the statistics panel's five column texts and its layout. Refresh clears the texts, then
 * for each non-contact plot takes the samples between the X positions left and right, computes
 * minimum, maximum and average (in °F for temperatures unless celsius), adds the MKT for
 * temperatures, and appends one line to every column, so the columns stay row-aligned. Layout is
 * static and sizes the graph and columns from the row count that Refresh leaves in rows_.
 */
#include "ui/StatisticsPanelModel.h"

#include <algorithm>

#include "analysis/NumberFormat.h"
#include "analysis/Statistics.h"
#include "sensors/SensorTypes.h"
#include "settings/Settings.h"

namespace orv::ui {
namespace {

using Parameter = settings::CSettings::FunctionParameter;

// Column splits in thirty-seconds of the width.
constexpr std::array<int, 4> kColumnSplits = {9, 14, 19, 26};

// For example "Min: 21.50" followed by a newline.
std::string ValueLine(const char* label, double value) {
  return std::string(label) + " " + analysis::FormatFixed(value, 2) + "\n";
}

}  // namespace

void StatisticsPanelModel::Refresh(std::span<const StatisticsPlot> plots, double left, double right,
                                   bool celsius, const std::array<double, 8>& parameters) {
  // Cleared first, so repeated refreshes do not pile up lines.
  for (std::string& column : columns_) column.clear();
  rows_ = 0;
  for (const StatisticsPlot& plot : plots) {
    if (sensors::IsContactType(plot.kind)) continue;
    const std::ptrdiff_t first = analysis::SampleIndexAtX(plot.positions, left);
    const std::ptrdiff_t last = analysis::SampleIndexAtX(plot.positions, right);
    analysis::MinMaxAverageResult r = analysis::MinMaxAverage(plot.values, first, last);
    const bool temperature = sensors::IsTemperatureDataSet(plot.kind);
    if (temperature && !celsius) {
      r.min = analysis::CelsiusToFahrenheit(r.min);
      r.max = analysis::CelsiusToFahrenheit(r.max);
      r.average = analysis::CelsiusToFahrenheit(r.average);
    }
    columns_[kName] += " " + plot.name + ":\n";
    columns_[kMin] += ValueLine("Min:", r.min);
    columns_[kMax] += ValueLine("Max:", r.max);
    columns_[kAverage] += ValueLine("Average:", r.average);
    if (temperature) {
      // Computed from the unconverted plot values, so the MKT stays in °C whatever the display
      // unit.
      const double mkt = analysis::MeanKineticTemperature(
          plot.values, first, last, parameters[Parameter::kActivationEnergy],
          parameters[Parameter::kMktLowLimit], parameters[Parameter::kMktHighLimit]);
      columns_[kMkt] += "MKT: " + analysis::MeanKineticTemperatureText(mkt) + "\n";
    } else {
      // An empty line keeps the MKT column aligned with the other columns' rows.
      columns_[kMkt] += "\n";
    }
    ++rows_;
  }
}

StatisticsLayout StatisticsPanelModel::Layout(int clientWidth, int clientHeight, int rows) {
  StatisticsLayout layout;
  // Negative row counts count as zero; three plots take 42 pixels.
  layout.panelHeight = std::max(rows, 0) * kRowHeight;
  layout.graphHeight = std::max(clientHeight - layout.panelHeight, 0);
  layout.panelTop = layout.graphHeight;
  // Width 640 gives a unit of 20 and edges 0, 180, 280, 380, 520, 640; the last column takes the
  // remainder of the division.
  const int unit = std::max(clientWidth, 0) / 32;
  std::array<int, kColumnCount + 1> edges = {0, 0, 0, 0, 0, std::max(clientWidth, 0)};
  for (std::size_t i = 0; i < kColumnSplits.size(); ++i) edges[i + 1] = unit * kColumnSplits[i];
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    layout.columnLeft[c] = edges[c];
    layout.columnWidth[c] = edges[c + 1] - edges[c];
  }
  return layout;
}

}  // namespace orv::ui
