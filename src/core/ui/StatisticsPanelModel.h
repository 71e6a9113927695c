#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

namespace orv::ui {

// One plot of the graph as the statistics panel sees it.
struct StatisticsPlot {
  std::string name;
  int kind = 0;  // sensor kind of the data set
  std::span<const float> positions;
  std::span<const float> values;  // temperatures in °C
};

// Where the graph and the panel's five columns go in the view's client area.
struct StatisticsLayout {
  int graphHeight = 0;  // the graph keeps the area above the panel
  int panelTop = 0;
  int panelHeight = 0;
  std::array<int, 5> columnLeft{};  // Name, Min, Max, Average, MKT
  std::array<int, 5> columnWidth{};
};

// The statistics panel under the graph: for each plot its name, minimum, maximum, average and
// mean kinetic temperature over the X range, one text per column with one line per plot.
class StatisticsPanelModel {
 public:
  enum Column : std::size_t { kName = 0, kMin = 1, kMax = 2, kAverage = 3, kMkt = 4 };
  static constexpr std::size_t kColumnCount = 5;
  static constexpr int kRowHeight = 14;  // pixels per plot

  // Rebuilds the texts for the plots in slot order over [left, right] (in either order). The
  // contact kinds are left out. Temperature kinds show in °F unless celsius, except the MKT,
  // which is always °C. parameters are the settings' function parameters.
  void Refresh(std::span<const StatisticsPlot> plots, double left, double right, bool celsius,
               const std::array<double, 8>& parameters);

  [[nodiscard]] const std::string& text(Column column) const { return columns_[column]; }
  // The plots included by the last Refresh: the panel's row count.
  [[nodiscard]] int rows() const { return rows_; }

  // The graph keeps the client area above rows x 14 pixels; the columns split the width at
  // 9, 14, 19 and 26 thirty-seconds.
  [[nodiscard]] static StatisticsLayout Layout(int clientWidth, int clientHeight, int rows);

 private:
  std::array<std::string, kColumnCount> columns_;
  int rows_ = 0;
};

}  // namespace orv::ui
