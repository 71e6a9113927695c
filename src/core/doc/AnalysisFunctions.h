#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "doc/DataSetList.h"
#include "platform/Prompt.h"
#include "settings/Settings.h"
#include "ui/GraphCursors.h"

namespace orv::doc {

// A plot of the graph and the samples of its data set an analysis covers.
struct PlotRange {
  std::uint32_t dataSetId = 0;
  std::ptrdiff_t first = 0;
  std::ptrdiff_t last = 0;
  friend bool operator==(const PlotRange&, const PlotRange&) = default;
};

// The document's analysis steps that make derived data sets: the F0 pasteurization curve and
// the histogram. They read the function parameters from the settings at every run and tell
// the user through the prompt why nothing was made.
class AnalysisFunctions {
 public:
  static constexpr const char* kSelectPlot = "Please first select a plot.";
  static constexpr const char* kF0NeedsTemperature =
      "FO Pasteurization function requires a Temperature plot.\nPlease select a Temperature plot "
      "and try again.";
  static constexpr const char* kF0NeedsInterval =
      "FO Pasteurization function requires a plot with a known sample interval.";
  static constexpr const char* kF0Name = "FO Pasteurization";
  static constexpr const char* kHistogramName = "Histogram";
  // F0 values are lethalities in equivalent minutes at the reference temperature.
  static constexpr const char* kF0Unit = "min";
  static constexpr std::uint8_t kF0Function = 1;
  static constexpr std::uint8_t kHistogramFunction = 2;

  AnalysisFunctions(DataSetList& data, const settings::CSettings& settings,
                    platform::Prompt& prompt);

  // The plot and samples the graph selects: the plot of cursor 1 (plot 0 without cursors) over
  // the cursors' span with two cursors, else over the visible X range. plots holds the data-set
  // id of each slot (0 for none). Several plots and no cursor give a message and nothing; a
  // slot without a data set gives nothing.
  [[nodiscard]] std::optional<PlotRange> ChoosePlot(const ui::GraphCursors& cursors,
                                                    std::span<const std::uint32_t> plots);

  // "FO Pasteurization" and "Histogram" on the graph's selection: the new (or refreshed) data
  // set, or null when none was made.
  DataSetRecord* RunF0(const ui::GraphCursors& cursors, std::span<const std::uint32_t> plots);
  DataSetRecord* RunHistogram(const ui::GraphCursors& cursors,
                              std::span<const std::uint32_t> plots);

  // Kinds 1, 4, 10 and 11 that are not themselves histograms.
  [[nodiscard]] static bool AcceptsF0(const DataSetRecord& source);

  // The F0 curve of the source's samples [first, last] as a new data set in the source's group.
  // A source F0 does not accept gives the message and null; one without samples gives null.
  DataSetRecord* ComputeF0(std::uint32_t sourceId, std::ptrdiff_t first, std::ptrdiff_t last);

  // The histogram of the samples [first, last] as a new data set in the source's group. When the
  // selected data set is a histogram, it is refilled from its own source over its stored range
  // instead, keeping its id. Unusable histogram settings give a message and null.
  DataSetRecord* ComputeHistogram(std::uint32_t selectedId, std::ptrdiff_t first,
                                  std::ptrdiff_t last);

 private:
  void Show(const char* text);

  DataSetList& data_;
  const settings::CSettings& settings_;
  platform::Prompt& prompt_;
};

}  // namespace orv::doc
