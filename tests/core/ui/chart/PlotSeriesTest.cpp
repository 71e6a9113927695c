// The min/max pyramid and the decimation that draws a plot one pixel column at a time.
#include "ui/chart/PlotSeries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ui/chart/MinMaxPyramid.h"

namespace orv::ui {
namespace {

struct Samples {
  std::vector<float> xs;
  std::vector<float> ys;
};

// Ascending positions in steps of 1 with occasional jumps (a logger restarted), values a noisy
// walk; or, unsorted, positions thrown anywhere.
Samples RandomSamples(std::size_t count, unsigned seed, bool ascending) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> step(-1.0F, 1.0F);
  std::uniform_int_distribution<int> jump(0, 99);
  Samples s;
  float x = 0.0F;
  float y = 20.0F;
  for (std::size_t i = 0; i < count; ++i) {
    x += jump(random) == 0 ? 250.0F : 1.0F;
    y += step(random);
    s.xs.push_back(ascending ? x : std::uniform_real_distribution<float>(0.0F, 1000.0F)(random));
    s.ys.push_back(y);
  }
  return s;
}

// The runs as their definition says: consecutive samples in one column, scanned one by one.
std::vector<SampleRun> BruteForceRuns(const Samples& s, const ColumnGrid& grid) {
  std::vector<SampleRun> runs;
  for (std::size_t i = 0; i < s.xs.size(); ++i) {
    const int column = grid.ColumnOf(s.xs[i]);
    if (column < 0 || column >= grid.columns) continue;
    if (!runs.empty() && runs.back().column == column && runs.back().last + 1 == i) {
      runs.back().last = i;
      runs.back().min = std::min(runs.back().min, s.ys[i]);
      runs.back().max = std::max(runs.back().max, s.ys[i]);
    } else {
      runs.push_back({column, i, i, s.ys[i], s.ys[i]});
    }
  }
  return runs;
}

TEST(MinMaxPyramid, AnyRangeMatchesAScan) {
  const Samples s = RandomSamples(5'000, 7, true);
  MinMaxPyramid pyramid;
  pyramid.Extend(s.ys);
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> index(0, s.ys.size());
  for (int trial = 0; trial < 2'000; ++trial) {
    std::size_t first = index(random);
    std::size_t last = index(random);
    if (first > last) std::swap(first, last);
    if (first == last) continue;
    const auto [low, high] = std::minmax_element(s.ys.begin() + static_cast<std::ptrdiff_t>(first),
                                                 s.ys.begin() + static_cast<std::ptrdiff_t>(last));
    EXPECT_EQ(pyramid.MinMax(s.ys, first, last), std::make_pair(*low, *high))
        << first << ".." << last;
  }
}

TEST(MinMaxPyramid, GrowingByPiecesEqualsBuildingAtOnce) {
  const Samples s = RandomSamples(20'000, 3, true);
  MinMaxPyramid whole;
  whole.Extend(s.ys);
  MinMaxPyramid grown;
  std::mt19937 random(5);
  std::uniform_int_distribution<std::size_t> piece(1, 700);
  for (std::size_t size = 0; size < s.ys.size();) {
    size = std::min(s.ys.size(), size + piece(random));
    grown.Extend(std::span<const float>(s.ys).first(size));
    // The tail past the complete blocks is read one by one, so answers are right at every size.
    EXPECT_EQ(grown.MinMax(s.ys, 0, size).first,
              *std::min_element(s.ys.begin(), s.ys.begin() + static_cast<std::ptrdiff_t>(size)));
  }
  EXPECT_EQ(grown, whole);
  EXPECT_EQ(grown.covered(), s.ys.size() / MinMaxPyramid::kFanOut * MinMaxPyramid::kFanOut);
}

TEST(PlotSeries, DecimationGivesFirstMinMaxLastOfEachColumn) {
  // Sizes are not multiples of the fan-out so that ragged pyramid ends are met.
  const Samples sorted = RandomSamples(40'003, 17, true);
  const Samples unsorted = RandomSamples(40'003, 17, false);
  // Positions 0 .. 101 in ten columns: the last column holds one sample more than the one
  // before it, so its end is found by walking on to the plot's last sample.
  Samples even;
  for (int i = 0; i <= 101; ++i) {
    even.xs.push_back(static_cast<float>(i));
    even.ys.push_back(static_cast<float>((i * 37) % 11));
  }
  struct Case {
    const char* what;
    const Samples* samples;
    double xMin;
    double xMax;
    int columns;
  };
  const Case cases[] = {
      {"whole plot up to its last sample", &sorted, 0.0, sorted.xs.back(), 700},
      {"many samples per column", &sorted, 0.0, 60'000.0, 700},
      {"zoomed in, a few samples per column", &sorted, 1'234.5, 1'600.25, 1'000},
      {"zoomed into a jump, empty columns", &sorted, 0.0, 3'000.0, 1'920},
      {"range past both ends", &sorted, -500.0, 200'000.0, 333},
      {"even positions, longer last column", &even, 0.0, 101.0, 10},
      {"unsorted positions", &unsorted, 100.0, 900.0, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlotSeries series;
    series.SetData(c.samples->xs, c.samples->ys);
    ASSERT_EQ(series.ascending(), c.samples != &unsorted);
    const ColumnGrid grid(c.xMin, c.xMax, c.columns);
    std::vector<SampleRun> runs;
    series.Decimate(grid, runs);
    EXPECT_EQ(runs, BruteForceRuns(*c.samples, grid));
    EXPECT_FALSE(runs.empty());
  }
}

TEST(PlotSeries, AppendingEqualsSettingAllAtOnce) {
  const Samples s = RandomSamples(9'999, 23, true);
  PlotSeries whole;
  whole.SetData(s.xs, s.ys);
  PlotSeries grown;
  for (std::size_t at = 0; at < s.xs.size(); at += 37) {
    const std::size_t n = std::min<std::size_t>(37, s.xs.size() - at);
    grown.Append(std::span<const float>(s.xs).subspan(at, n),
                 std::span<const float>(s.ys).subspan(at, n));
  }
  EXPECT_EQ(grown.pyramid(), whole.pyramid());
  EXPECT_EQ(grown.YExtent(), whole.YExtent());
  const ColumnGrid grid(100.0, 9'000.0, 640);
  std::vector<SampleRun> fromGrown;
  std::vector<SampleRun> fromWhole;
  grown.Decimate(grid, fromGrown);
  whole.Decimate(grid, fromWhole);
  EXPECT_EQ(fromGrown, fromWhole);
}

TEST(PlotSeries, AnAppendThatGoesBackInXSwitchesToTheLinearPass) {
  PlotSeries series;
  series.SetData(std::vector<float>{0, 1, 2, 3}, std::vector<float>{5, 6, 7, 8});
  series.Append(std::vector<float>{1.5F}, std::vector<float>{-4.0F});
  EXPECT_FALSE(series.ascending());
  std::vector<SampleRun> runs;
  series.Decimate(ColumnGrid(0.0, 4.0, 4), runs);
  // Column 1 is visited twice, by samples 1 and 4.
  const std::vector<SampleRun> expected = {
      {0, 0, 0, 5, 5}, {1, 1, 1, 6, 6}, {2, 2, 2, 7, 7}, {3, 3, 3, 8, 8}, {1, 4, 4, -4, -4}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(series.XExtent(), (std::pair<double, double>{0.0, 3.0}));
  EXPECT_EQ(series.YExtent(), (std::pair<double, double>{-4.0, 8.0}));
}

TEST(PlotSeries, NearestIndex) {
  PlotSeries series;
  EXPECT_FALSE(series.NearestIndex(3.0));
  // Two samples share X = 10: the first of them is the answer.
  series.SetData(std::vector<float>{0, 2, 10, 10, 11, 500}, std::vector<float>(6, 1.0F));
  const std::pair<double, std::size_t> cases[] = {{-5.0, 0}, {0.9, 0},  {1.1, 1},  {6.0, 1},
                                                  {6.1, 2},  {10.0, 2}, {10.6, 4}, {1e6, 5}};
  for (const auto& [x, index] : cases) EXPECT_EQ(series.NearestIndex(x), index) << x;
}

TEST(ColumnGrid, EdgesBelongToTheRange) {
  const ColumnGrid grid(10.0, 20.0, 5);
  EXPECT_EQ(grid.ColumnOf(9.999), -1);
  EXPECT_EQ(grid.ColumnOf(10.0), 0);
  EXPECT_EQ(grid.ColumnOf(11.999), 0);
  EXPECT_EQ(grid.ColumnOf(12.0), 1);
  EXPECT_EQ(grid.ColumnOf(20.0), 4);  // the right edge is drawn in the last column
  EXPECT_EQ(grid.ColumnOf(20.001), 5);
}

}  // namespace
}  // namespace orv::ui
