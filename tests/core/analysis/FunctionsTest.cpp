// The F0 lethality curve and the histogram bins.
#include "analysis/Functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace orv::analysis {
namespace {

std::vector<float> Steps(std::size_t n) {
  std::vector<float> p(n);
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<float>(i);
  return p;
}

// 121.5 is exact as a float, so a sample at the reference adds exactly one term of 1.
constexpr double kReference = 121.5;
constexpr double kZ = 10.0;

TEST(FunctionsTest, F0AtTheReferenceTemperatureWeighsEachSampleByItsInterval) {
  const std::vector<float> values(6, 121.5F);
  struct Case {
    const char* name;
    double intervalMinutes;
    double perSample;
  };
  const Case cases[] = {{"one minute", 1.0, 1.0}, {"ten seconds", 10.0 / 60.0, 1.0 / 6.0}};
  for (const Case& c : cases) {
    const Series f0 = F0Series(Steps(6), values, -1, -1, kReference, kZ, c.intervalMinutes);
    ASSERT_EQ(f0.values.size(), 6u) << c.name;
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_FLOAT_EQ(f0.values[i], static_cast<float>(c.perSample * double(i + 1))) << c.name;
    }
  }
  // One minute gives the plain numbers exactly.
  const Series minute = F0Series(Steps(6), values, -1, -1, kReference, kZ, 1.0);
  EXPECT_EQ(minute.values, (std::vector<float>{1.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F}));
}

TEST(FunctionsTest, F0StaysZeroUntilTheSumReachesAHundredth) {
  // Three z below the reference each sample adds 0.001.
  const std::vector<float> values = {91.5F, 91.5F, 91.5F, 121.5F, 91.5F};
  const Series f0 = F0Series(Steps(5), values, -1, -1, kReference, kZ, 1.0);
  ASSERT_EQ(f0.values.size(), 5u);
  EXPECT_EQ(f0.values[0], 0.0F);
  EXPECT_EQ(f0.values[1], 0.0F);
  EXPECT_EQ(f0.values[2], 0.0F);
  EXPECT_FLOAT_EQ(f0.values[3], 1.003F);
  EXPECT_FLOAT_EQ(f0.values[4], 1.004F);
  // Ten of them reach it (within the rounding of the sum).
  const std::vector<float> cool(12, 91.5F);
  const Series slow = F0Series(Steps(12), cool, -1, -1, kReference, kZ, 1.0);
  EXPECT_EQ(slow.values[8], 0.0F);
  EXPECT_NEAR(slow.values[11], 0.012F, 1e-6);
}

TEST(FunctionsTest, F0KeepsThePositionsOfItsRange) {
  const std::vector<float> positions = {0.0F, 1.0F, 2.5F, 4.0F};
  const std::vector<float> values(4, 121.5F);
  const Series f0 = F0Series(positions, values, 3, 1, kReference, kZ, 1.0);  // reversed
  EXPECT_EQ(f0.positions, (std::vector<float>{1.0F, 2.5F, 4.0F}));
  EXPECT_EQ(f0.values, (std::vector<float>{1.0F, 2.0F, 3.0F}));
  EXPECT_TRUE(F0Series({}, {}, -1, -1, kReference, kZ, 1.0).values.empty());
}

TEST(FunctionsTest, HistogramSettingsCheck) {
  using C = HistogramSettingsCheck;
  struct Case {
    double first, width, last;
    C want;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {-50.0, 10.0, 100.0, C::kUsable},       {0.0, 1.0, 0.0, C::kUsable},  // one bin
      {0.0, 0.0, 10.0, C::kWidthNotPositive}, {0.0, -1.0, 10.0, C::kWidthNotPositive},
      {10.0, 1.0, 0.0, C::kLastBelowFirst},   {0.0, 1e-6, 150.0, C::kTooManyBins},
      {0.0, 1.0, 99999.0, C::kUsable},  // 100000 bins
      {0.0, 1.0, 100000.0, C::kTooManyBins},  {nan, 1.0, 10.0, C::kNotNumbers},
      {0.0, INFINITY, 10.0, C::kNotNumbers},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckHistogramSettings(c.first, c.width, c.last), c.want)
        << c.first << " " << c.width << " " << c.last;
    EXPECT_EQ(std::string(HistogramSettingsMessage(c.want)).empty(), c.want == C::kUsable);
  }
  EXPECT_TRUE(HistogramBins(std::vector<float>{1.0F}, -1, -1, 0.0, 0.0, 10.0).values.empty());
}

TEST(FunctionsTest, HistogramBinsWithTheDefaultSettings) {
  const std::vector<float> values = {-60.0F, -50.0F, -40.0F, 20.0F, 20.5F, 99.5F, 100.0F, 150.0F};
  const Series h = HistogramBins(values, -1, -1, -50.0, 10.0, 100.0);
  // 16 bins and the leading point.
  ASSERT_EQ(h.positions.size(), 17u);
  ASSERT_EQ(h.values.size(), 17u);
  for (std::size_t k = 0; k < 16; ++k) {
    EXPECT_EQ(h.positions[k + 1], static_cast<float>(-50.0 + 10.0 * double(k))) << k;
  }
  const float share = 100.0F / 8.0F;
  std::vector<float> want(16, 0.0F);
  want[0] = 2 * share;   // -60 and -50: at or below the first bin
  want[1] = share;       // -40 on the edge of the bin whose X is -40
  want[7] = share;       // 20 in the bin whose X is 20
  want[8] = share;       // 20.5 in the bin whose X is 30
  want[15] = 3 * share;  // 99.5 below the last bin, 100 and 150 at or above it
  for (std::size_t k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(h.values[k + 1], want[k]) << k;
  // The leading point: X is the larger of the smallest value and first bin - width.
  EXPECT_EQ(h.positions[0], -60.0F);
  EXPECT_EQ(h.values[0], h.values[1]);
}

TEST(FunctionsTest, HistogramBinsFollowTheDivisionNearBinEdges) {
  // With width 0.7, 21 / 0.7 is 30.000000000000004 (bin 31) though 21 x (1 / 0.7) is exactly 30.
  const std::vector<float> values = {21.0F, 42.0F, 80.5F, 0.7F};
  const Series h = HistogramBins(values, -1, -1, 0.0, 0.7, 210.0);
  ASSERT_EQ(h.values.size(), 302u);  // 301 bins and the leading point
  std::vector<std::size_t> filled;
  for (std::size_t k = 0; k + 1 < h.values.size(); ++k) {
    if (h.values[k + 1] > 0.0F) filled.push_back(k);
  }
  // 0.7F lies a little below 0.7, inside the first width.
  EXPECT_EQ(filled, (std::vector<std::size_t>{1, 31, 61, 116}));
}

TEST(FunctionsTest, HistogramLeadingPointAndRange) {
  struct Case {
    std::vector<float> values;
    std::ptrdiff_t first, last;
    float leadX;
  };
  const Case cases[] = {
      {{-100.0F, 0.0F}, -1, -1, -60.0F},        // first bin - width
      {{-55.0F, 0.0F}, -1, -1, -55.0F},         // the smallest value
      {{-100.0F, -55.0F, 0.0F}, 1, 2, -55.0F},  // of the range only
  };
  for (const Case& c : cases) {
    const Series h = HistogramBins(c.values, c.first, c.last, -50.0, 10.0, 100.0);
    ASSERT_FALSE(h.positions.empty());
    EXPECT_EQ(h.positions[0], c.leadX) << c.values.front();
  }
}

TEST(FunctionsTest, HistogramWithTheFirstBinAboveEverySampleHasOneFullBin) {
  const std::vector<float> values = {10.0F, 20.0F, 30.0F};
  const Series h = HistogramBins(values, -1, -1, 50.0, 10.0, 100.0);
  EXPECT_EQ(h.positions, (std::vector<float>{40.0F, 50.0F}));
  EXPECT_EQ(h.values, (std::vector<float>{100.0F, 100.0F}));
}

TEST(FunctionsTest, HistogramPercentagesAddUpToAHundred) {
  std::vector<float> values(100003);
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = static_cast<float>(std::fmod(double(i) * 7.31, 173.0) - 60.0);
  }
  for (const double width : {10.0, 3.0, 0.7}) {
    const Series h = HistogramBins(values, -1, -1, -50.0, width, 100.0);
    ASSERT_GT(h.values.size(), 2u);
    const double sum = std::accumulate(h.values.begin() + 1, h.values.end(), 0.0);
    EXPECT_NEAR(sum, 100.0, 1e-3) << width;
  }
}

}  // namespace
}  // namespace orv::analysis
