/*
 * Keeps one plot's samples as parallel X and Y arrays, with their extents, an ascending flag and a
 * MinMaxPyramid over Y, all updated as samples are appended. Decimate turns the samples inside a
 * ColumnGrid into per-column runs. When X ever went back it uses a linear scan; otherwise it walks
 * or gallops to each column's end and reads the run's extremes from the pyramid. LowerBound,
 * RunEnd and the ascending branch of NearestIndex depend on the sorted X that ascending_ records.
 */
#include "ui/chart/PlotSeries.h"

#include <algorithm>
#include <cmath>

namespace orv::ui {

void PlotSeries::SetData(std::span<const float> xs, std::span<const float> ys) {
  Clear();
  Append(xs, ys);
}

void PlotSeries::Append(std::span<const float> xs, std::span<const float> ys) {
  const std::size_t count = std::min(xs.size(), ys.size());
  // Returning here on an empty append keeps Extend from seeding the extents out of xs_[0] of a
  // possibly empty series.
  if (count == 0) return;
  const std::size_t from = xs_.size();
  xs_.insert(xs_.end(), xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(count));
  ys_.insert(ys_.end(), ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(count));
  Extend(from);
}

void PlotSeries::Clear() {
  xs_.clear();
  ys_.clear();
  pyramid_.Clear();
  ascending_ = true;
}

void PlotSeries::Extend(std::size_t from) {
  // The fields keep stale values after Clear, so the first sample reseeds them; later appends only
  // widen them.
  if (from == 0) {
    xMin_ = xMax_ = xs_[0];
    yMin_ = yMax_ = ys_[0];
  }
  for (std::size_t i = from; i < xs_.size(); ++i) {
    // Written as !(>=) so that a NaN X also clears ascending_, which stays cleared until Clear.
    if (i > 0 && !(xs_[i] >= xs_[i - 1])) ascending_ = false;
    xMin_ = std::min(xMin_, xs_[i]);
    xMax_ = std::max(xMax_, xs_[i]);
    yMin_ = std::min(yMin_, ys_[i]);
    yMax_ = std::max(yMax_, ys_[i]);
  }
  pyramid_.Extend(ys_);
}

std::optional<std::pair<double, double>> PlotSeries::XExtent() const {
  if (empty()) return std::nullopt;
  return std::pair<double, double>{xMin_, xMax_};
}

std::optional<std::pair<double, double>> PlotSeries::YExtent() const {
  if (empty()) return std::nullopt;
  return std::pair<double, double>{yMin_, yMax_};
}

std::size_t PlotSeries::LowerBound(double x) const {
  return static_cast<std::size_t>(
      std::partition_point(xs_.begin(), xs_.end(), [x](float v) { return v < x; }) - xs_.begin());
}

void PlotSeries::Decimate(const ColumnGrid& grid, std::vector<SampleRun>& runs) const {
  runs.clear();
  const std::size_t n = size();
  if (grid.columns <= 0 || !(grid.xMax > grid.xMin)) return;
  if (!ascending_) {
    // Any order: one pass, cutting a run wherever the column changes.
    for (std::size_t i = 0; i < n; ++i) {
      const int column = grid.ColumnOf(xs_[i]);
      if (column < 0 || column >= grid.columns) continue;
      // A run grows only while both the column and the sample index carry on, so a column that is
      // revisited later starts a new run.
      if (!runs.empty() && runs.back().column == column && runs.back().last + 1 == i) {
        SampleRun& run = runs.back();
        run.last = i;
        run.min = std::min(run.min, ys_[i]);
        run.max = std::max(run.max, ys_[i]);
      } else {
        runs.push_back({column, i, i, ys_[i], ys_[i]});
      }
    }
    return;
  }
  auto columnAt = [&](std::size_t i) { return grid.ColumnOf(xs_[i]); };
  std::size_t i = static_cast<std::size_t>(
      std::partition_point(xs_.begin(), xs_.end(), [&](float v) { return grid.ColumnOf(v) < 0; }) -
      xs_.begin());
  // Neighbouring columns hold about as many samples, so each run's end is first looked for a
  // few samples either side of where the last run's length puts it: that reads one or two
  // cache lines where a bisection over the whole plot would miss the cache at every step.
  constexpr std::size_t kWalk = 32;
  std::size_t guess = 1;
  while (i < n) {
    const int column = columnAt(i);
    if (column >= grid.columns) break;
    // Example: samples every 0.5 with 10 columns over [0, 10]. The first run starts with guess 1,
    // and the forward walk moves end from 1 to 2, stopping at the sample in column 1. Later runs
    // start with guess 2 and land on their end without a step.
    std::size_t end = std::min(n, i + guess);
    std::size_t walked = 0;
    while (end > i + 1 && columnAt(end - 1) > column && ++walked < kWalk) --end;
    while (end < n && columnAt(end) <= column && ++walked < kWalk) ++end;
    // After kWalk steps the guess counts as wrong and RunEnd searches from i. A walk that stopped
    // sooner already sits on the first sample past the column.
    if (walked >= kWalk) end = RunEnd(grid, i, column);
    const auto [lowest, highest] = pyramid_.MinMax(ys_, i, end);
    runs.push_back({column, i, end - 1, lowest, highest});
    guess = end - i;
    i = end;
  }
}

std::size_t PlotSeries::RunEnd(const ColumnGrid& grid, std::size_t first, int column) const {
  // Gallop to bracket the end, then bisect.
  const std::size_t n = size();
  // Gallop: high visits first + 1, 3, 5, 9, 17, … until it reaches n or a later column. Every
  // index before low is known to be in `column`, so the bisection only covers [low, high), and the
  // result is at least first + 1.
  std::size_t low = first + 1;
  std::size_t high = low;
  for (std::size_t step = 1; high < n && grid.ColumnOf(xs_[high]) <= column; step *= 2) {
    low = high + 1;
    high = std::min(n, first + 1 + step * 2);
  }
  return static_cast<std::size_t>(
      std::partition_point(xs_.begin() + static_cast<std::ptrdiff_t>(low),
                           xs_.begin() + static_cast<std::ptrdiff_t>(high),
                           [&](float v) { return grid.ColumnOf(v) <= column; }) -
      xs_.begin());
}

std::optional<std::size_t> PlotSeries::NearestIndex(double x) const {
  if (empty()) return std::nullopt;
  auto distance = [&](std::size_t i) { return std::fabs(static_cast<double>(xs_[i]) - x); };
  std::size_t best = 0;
  if (ascending_) {
    const std::size_t above = LowerBound(x);
    if (above == size()) return size() - 1;
    best = above;
    // The first of equal X values below is the nearer one on a tie.
    if (above > 0) {
      // below is the first of the equal X values just under x, and `<=` gives it the tie. Example:
      // with X 1, 2, 2, 4 and x = 3, above = 3 and below = 1 are both 1 away, so 1 is returned.
      const std::size_t below = LowerBound(xs_[above - 1]);
      if (distance(below) <= distance(above)) best = below;
    }
    return best;
  }
  // Unsorted X needs a full scan; the strict < keeps the first of equally near samples.
  for (std::size_t i = 1; i < size(); ++i) {
    if (distance(i) < distance(best)) best = i;
  }
  return best;
}

}  // namespace orv::ui
