#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ui/chart/MinMaxPyramid.h"

namespace orv::ui {

// The visible X range [xMin, xMax] cut into `columns` equal pixel columns.
struct ColumnGrid {
  ColumnGrid(double xMin, double xMax, int columns)
      : xMin(xMin), xMax(xMax), columns(columns), scale(columns / (xMax - xMin)) {}

  // The column of an X value: -1 left of the range, `columns` right of it. The right edge
  // itself belongs to the last column so that a sample there is drawn. Never decreases as x
  // grows, which is what lets the decimation search columns by bisection.
  [[nodiscard]] int ColumnOf(double x) const {
    if (!(x >= xMin)) return -1;
    if (x > xMax) return columns;
    const int column = static_cast<int>((x - xMin) * scale);
    return column < columns ? column : columns - 1;
  }

  double xMin;
  double xMax;
  int columns;
  double scale;  // columns per X unit
};

// Consecutive samples first .. last (inclusive) that fall into one column, with the smallest
// and largest of their values.
struct SampleRun {
  int column = 0;
  std::size_t first = 0;
  std::size_t last = 0;
  float min = 0.0F;
  float max = 0.0F;
  friend bool operator==(const SampleRun&, const SampleRun&) = default;
};

// One plot's samples (X positions and Y values) with the pyramid of its values. X is expected to
// ascend; a plot whose X goes back anywhere is still drawn right, by a linear pass instead of
// bisection. Values are expected to be finite.
class PlotSeries {
 public:
  // Replaces the samples; pairs beyond the shorter array are dropped.
  void SetData(std::span<const float> xs, std::span<const float> ys);
  // Adds samples at the end; the pyramid is extended, not rebuilt.
  void Append(std::span<const float> xs, std::span<const float> ys);
  void Clear();

  [[nodiscard]] std::size_t size() const { return xs_.size(); }
  [[nodiscard]] bool empty() const { return xs_.empty(); }
  [[nodiscard]] std::span<const float> xs() const { return xs_; }
  [[nodiscard]] std::span<const float> ys() const { return ys_; }
  [[nodiscard]] bool ascending() const { return ascending_; }
  [[nodiscard]] const MinMaxPyramid& pyramid() const { return pyramid_; }

  // Smallest and largest X and Y; empty without samples.
  [[nodiscard]] std::optional<std::pair<double, double>> XExtent() const;
  [[nodiscard]] std::optional<std::pair<double, double>> YExtent() const;

  // The runs of consecutive samples inside the grid's X range, in sample order, each with its
  // column and extremes. With ascending X every column holds at most one run, and the cost is a
  // bisection and a pyramid lookup per non-empty column, whatever the number of samples.
  void Decimate(const ColumnGrid& grid, std::vector<SampleRun>& runs) const;

  // The sample whose X is nearest to x (the first of equals); empty without samples.
  [[nodiscard]] std::optional<std::size_t> NearestIndex(double x) const;
  // With ascending X: the first sample whose X is not below x (size() when none).
  [[nodiscard]] std::size_t LowerBound(double x) const;

 private:
  void Extend(std::size_t from);
  // With ascending X: the first sample after `first` in a later column than `column`.
  [[nodiscard]] std::size_t RunEnd(const ColumnGrid& grid, std::size_t first, int column) const;

  std::vector<float> xs_;
  std::vector<float> ys_;
  MinMaxPyramid pyramid_;
  bool ascending_ = true;
  float xMin_ = 0.0F;
  float xMax_ = 0.0F;
  float yMin_ = 0.0F;
  float yMax_ = 0.0F;
};

}  // namespace orv::ui
