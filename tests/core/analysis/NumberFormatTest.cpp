#include "analysis/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv::analysis {
namespace {

TEST(NumberFormatTest, FormatTrimmedNumberDropsZeroDecimals) {
  struct Case {
    double value;
    int decimals;
    bool withSign;
    const char* expected;
  };
  const Case cases[] = {
      {25.456, 2, false, "25.46"},
      {25.5, 2, false, "25.5"},
      {25.0, 2, false, "25"},
      {25.5, 0, false, "26"},
      {-25.5, 2, false, "-25.5"},
      {-25.5, 3, true, "-25.5"},
      {25.5, 2, true, "+25.5"},
      {0.0, 2, true, "+0"},
      {0.05, 1, false, "0"},
      {1234.5678, 4, false, "1234.5678"},
      // The decimals kept are decided on the truncated value, the text is rounded.
      {0.999, 2, false, "1.00"},
      // Scaled values beyond 32 bits still trim instead of converting out of range.
      {30000000.0, 2, false, "30000000"},
      {21474836.48, 2, false, "21474836.48"},
      {-300000.0, 4, false, "-300000"},
      {1.0e15, 4, false, "1000000000000000.0000"},  // beyond 64 bits: every decimal kept
      // Decimals outside 0 .. 15 are clamped.
      {2.5, -3, false, "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " / " << c.decimals);
    EXPECT_EQ(FormatTrimmedNumber(c.value, c.decimals, c.withSign), c.expected);
  }
  EXPECT_EQ(FormatTrimmedNumber(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(FormatTrimmedNumber(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
}

TEST(NumberFormatTest, FormatFixedRoundsLikeTheCLocale) {
  EXPECT_EQ(FormatFixed(39195.0, 12), "39195.000000000000");
  EXPECT_EQ(FormatFixed(60 * 0.000011574074074074073, 12), "0.000694444444");
  EXPECT_EQ(FormatFixed(-1.25, 1), "-1.2");  // the binary value is exactly halfway: to even
  EXPECT_EQ(FormatFixed(2.675, 2), "2.67");  // 2.675 is stored just below
}

TEST(NumberFormatTest, FahrenheitDisplay) {
  EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(100.0), 212.0);
  EXPECT_DOUBLE_EQ(CelsiusToFahrenheit(-40.0), -40.0);
  EXPECT_DOUBLE_EQ(FahrenheitToCelsius(32.0), 0.0);
  EXPECT_DOUBLE_EQ(FahrenheitToCelsius(212.0), 99.999990);
}

}  // namespace
}  // namespace orv::analysis
