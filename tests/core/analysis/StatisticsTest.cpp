// Sample ranges, minimum/maximum/average and the mean kinetic temperature.
#include "analysis/Statistics.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <vector>

namespace orv::analysis {
namespace {

TEST(StatisticsTest, NormalizeSampleRangeSwapsAndClampsEachEnd) {
  struct Case {
    std::ptrdiff_t first, last;
    std::size_t count;
    std::ptrdiff_t wantFirst, wantLast;
  };
  const Case cases[] = {
      {-1, -1, 5, 0, 4},  // the whole data set
      {3, 1, 5, 1, 3},    // reversed
      {2, 7, 5, 2, 4},    // last beyond the samples
      {-3, 2, 5, 0, 2},   // first before them
      {5, 5, 5, 0, 4},    // both beyond: each end is put back on its own
      {4, -1, 5, 0, 4},   // swapped first, then the -1 becomes 0
      {0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    std::ptrdiff_t first = c.first;
    std::ptrdiff_t last = c.last;
    NormalizeSampleRange(first, last, c.count);
    EXPECT_EQ(first, c.wantFirst) << c.first << ".." << c.last;
    EXPECT_EQ(last, c.wantLast) << c.first << ".." << c.last;
  }
}

TEST(StatisticsTest, SampleIndexAtXTakesTheFirstSampleAtOrAfterTheWholeBound) {
  const std::vector<float> positions = {0.0F, 0.5F, 1.5F, 3.0F, 10.0F};
  struct Case {
    double x;
    std::ptrdiff_t want;
  };
  const Case cases[] = {
      {-5.0, 0}, {0.0, 0},   {0.9, 0},  // 0.9 counts as 0, as does the sample at 0.5
      {1.0, 2},  {1.9, 2},   {2.0, 3},  // between samples: the next one
      {2.7, 3},  {3.0, 3},   {10.0, 4},   {10.5, 4}, {11.0, 5},  // beyond every sample: the count
      {-0.9, 0}, {1e300, 5}, {-1e300, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SampleIndexAtX(positions, c.x), c.want) << c.x;
  EXPECT_EQ(SampleIndexAtX({}, 3.0), 0);
}

TEST(StatisticsTest, MinMaxAverageOverRanges) {
  const std::vector<float> v = {3.0F, -1.0F, 7.0F, 2.0F};
  struct Case {
    std::ptrdiff_t first, last;
    MinMaxAverageResult want;
  };
  const Case cases[] = {
      {-1, -1, {-1.0, 7.0, 2.75}}, {0, 2, {-1.0, 7.0, 3.0}}, {2, 0, {-1.0, 7.0, 3.0}},  // reversed
      {1, 1, {-1.0, -1.0, -1.0}},  {3, 9, {2.0, 2.0, 2.0}},  // last beyond the samples
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MinMaxAverage(v, c.first, c.last), c.want) << c.first << ".." << c.last;
  }
  EXPECT_EQ(MinMaxAverage({}, -1, -1), (MinMaxAverageResult{0.0, 0.0, 0.0}));
  const std::vector<float> constant(1000, 21.5F);
  EXPECT_EQ(MinMaxAverage(constant, -1, -1), (MinMaxAverageResult{21.5, 21.5, 21.5}));
}

TEST(StatisticsTest, RangeFromBoundsBetweenAndBeyondSamples) {
  const std::vector<float> positions = {0.0F, 2.0F, 4.0F, 6.0F, 8.0F};
  const std::vector<float> values = {10.0F, 20.0F, 30.0F, 40.0F, 50.0F};
  // A right bound between samples takes the sample after it; beyond the end, the last one.
  auto average = [&](double left, double right) {
    return MinMaxAverage(values, SampleIndexAtX(positions, left), SampleIndexAtX(positions, right))
        .average;
  };
  EXPECT_DOUBLE_EQ(average(2.0, 5.0), 30.0);   // samples 1..3
  EXPECT_DOUBLE_EQ(average(5.0, 2.0), 30.0);   // cursors the other way round
  EXPECT_DOUBLE_EQ(average(6.0, 99.0), 45.0);  // samples 3..4
}

TEST(StatisticsTest, MeanKineticTemperature) {
  const std::vector<float> constant(100, 25.0F);
  EXPECT_NEAR(MeanKineticTemperature(constant, -1, -1, 100.0, 0.0, 30.0), 25.0, 1e-9);
  // Worked out by hand: dH / R = 10000 K over 20 and 30 °C.
  const std::vector<float> two = {20.0F, 30.0F};
  EXPECT_NEAR(MeanKineticTemperature(two, -1, -1, 83.144, 0.0, 40.0), 26.259886916, 1e-6);
  const std::vector<float> four = {2.0F, 8.0F, 25.0F, 5.0F};
  EXPECT_NEAR(MeanKineticTemperature(four, -1, -1, 100.0, 0.0, 30.0), 16.221868717, 1e-6);
  // Reversed ranges and a sub-range.
  EXPECT_NEAR(MeanKineticTemperature(four, 3, 0, 100.0, 0.0, 30.0), 16.221868717, 1e-6);
  EXPECT_NEAR(MeanKineticTemperature(four, 1, 1, 100.0, 0.0, 30.0), 8.0, 1e-9);
}

TEST(StatisticsTest, MeanKineticTemperatureMarkers) {
  struct Case {
    std::vector<float> values;
    std::ptrdiff_t first, last;
    double want;
  };
  std::vector<float> longSeries(2000, 10.0F);
  longSeries[700] = 25.0F;  // far beyond the first block of samples
  longSeries[1500] = -5.0F;
  const Case cases[] = {
      {{}, -1, -1, kMktNoData},
      {{0.0F}, -1, -1, kMktBelowLimit},                 // equal to the low limit
      {{20.0F}, -1, -1, kMktAboveLimit},                // equal to the high limit
      {{10.0F, 25.0F, -5.0F}, -1, -1, kMktAboveLimit},  // the first offending sample decides
      {{10.0F, -5.0F, 25.0F}, -1, -1, kMktBelowLimit},
      {longSeries, -1, -1, kMktAboveLimit},
      {longSeries, 701, 1999, kMktBelowLimit},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeanKineticTemperature(c.values, c.first, c.last, 100.0, 0.0, 20.0), c.want)
        << c.values.size() << " samples from " << c.first;
  }
  // Limits are compared with the samples exactly, also where a limit is no float: 0.1F lies a
  // little above 0.1, and 0.2F a little above 0.2 but below 0.20000001.
  const std::vector<float> tenth = {0.1F};
  EXPECT_NEAR(MeanKineticTemperature(tenth, -1, -1, 100.0, 0.1, 20.0), 0.1, 1e-6);
  EXPECT_EQ(MeanKineticTemperature(tenth, -1, -1, 100.0, 0.1000001, 20.0), kMktBelowLimit);
  const std::vector<float> fifth = {0.2F};
  EXPECT_EQ(MeanKineticTemperature(fifth, -1, -1, 100.0, 0.0, 0.2), kMktAboveLimit);
  EXPECT_NEAR(MeanKineticTemperature(fifth, -1, -1, 100.0, 0.0, 0.20000001), 0.2, 1e-6);
  // Limits beyond the range of floats.
  const std::vector<float> ten = {10.0F};
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_NEAR(MeanKineticTemperature(ten, -1, -1, 100.0, -1e300, 1e300), 10.0, 1e-9);
  EXPECT_NEAR(MeanKineticTemperature(ten, -1, -1, 100.0, -inf, inf), 10.0, 1e-9);
  EXPECT_EQ(MeanKineticTemperature(ten, -1, -1, 100.0, 1e300, inf), kMktBelowLimit);
  EXPECT_EQ(MeanKineticTemperature(ten, -1, -1, 100.0, -inf, -1e300), kMktAboveLimit);
  // The offending sample outside the range does not count.
  const std::vector<float> outside = {10.0F, 25.0F};
  EXPECT_NEAR(MeanKineticTemperature(outside, 0, 0, 100.0, 0.0, 20.0), 10.0, 1e-9);
}

TEST(StatisticsTest, MeanKineticTemperatureText) {
  EXPECT_EQ(MeanKineticTemperatureText(kMktNoData), "N/A");
  EXPECT_EQ(MeanKineticTemperatureText(kMktBelowLimit), "Below Limit");
  EXPECT_EQ(MeanKineticTemperatureText(kMktAboveLimit), "Above Limit");
  EXPECT_EQ(MeanKineticTemperatureText(25.456), "25.46");
  EXPECT_EQ(MeanKineticTemperatureText(25.0), "25");
  EXPECT_EQ(MeanKineticTemperatureText(-3.5), "-3.5");
}

}  // namespace
}  // namespace orv::analysis
