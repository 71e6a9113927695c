#include "ui/CradleList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <utility>

namespace orv::ui {
namespace {

// Flags with 1 for every ID in the given inclusive ranges and 0 elsewhere.
CradleFlags Active(std::initializer_list<std::pair<int, int>> ranges) {
  CradleFlags flags{};
  for (const auto& [first, last] : ranges) {
    for (int id = first; id <= last; ++id) flags[static_cast<std::size_t>(id)] = 1;
  }
  return flags;
}

// A pattern no parse would produce, to see that a failed parse writes nothing.
CradleFlags Untouched() {
  CradleFlags flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = static_cast<std::int32_t>(i % 3) - 1;
  return flags;
}

TEST(ParseCradleList, AcceptsNumbersAndRangesAndReplacesEveryFlag) {
  struct Case {
    const char* text;
    CradleFlags expected;
  };
  const Case cases[] = {
      {"1-4,7,13,22-33,56", Active({{1, 4}, {7, 7}, {13, 13}, {22, 33}, {56, 56}})},
      {" 7 ", Active({{7, 7}})},
      {"1 2", Active({{12, 12}})},  // blanks are skipped inside a number too
      {" 1 - 4 ,\t9", Active({{1, 4}, {9, 9}})},
      {"1", Active({{1, 1}})},
      {"200", Active({{200, 200}})},
      {"199-200", Active({{199, 200}})},
      {"007", Active({{7, 7}})},
      {"5,5,3-6,4", Active({{3, 6}})},  // repeats and overlaps are harmless
      {"1-200", Active({{1, 200}})},    // flag 0 is cleared, never set
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CradleFlags flags;
    flags.fill(1);
    ASSERT_TRUE(ParseCradleList(c.text, flags));
    EXPECT_EQ(flags, c.expected);
    EXPECT_EQ(flags[0], 0);
  }
}

TEST(ParseCradleList, RefusesMalformedListsAndLeavesTheFlagsAlone) {
  const char* const cases[] = {
      "",
      "0",
      "201",
      "5-3",
      "5-5",
      "-5",
      "5-",
      "1,,2",
      "1,",
      ",1",
      ",",
      "a",
      " ",
      "1-2-3",
      "5--6",
      "1a",
      "+5",
      "5.0",
      "1;2",
      "1-0",
      "0-5",
      "150-201",
      "1-4,0",
      "7 ,",
      "２",
      "1-",
      "1 2 - ",
      "4-2,1-",
      "1-4,",
      "1-4,x,5",
      "1\n2",
      "12-12",
      // Long digit strings stay out of range instead of wrapping around into it
      // (4294967301 is 2^32 + 5, 18446744073709551621 is 2^64 + 5).
      "4294967301",
      "18446744073709551621",
      "1-4294967301",
      "123456789012345678901234567890",
      "0000000000000000000000000000000000000201",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    CradleFlags flags = Untouched();
    EXPECT_FALSE(ParseCradleList(text, flags));
    EXPECT_EQ(flags, Untouched());
  }
}

TEST(FormatCradleList, WritesRunsOfThreeAsRangesAndShorterRunsAsIds) {
  CradleFlags nonZero = Active({{10, 12}});
  nonZero[11] = -1;  // any non-zero flag counts as active
  nonZero[12] = 2;
  CradleFlags onlyZero{};
  onlyZero[0] = 1;  // flag 0 belongs to no cradle
  struct Case {
    CradleFlags flags;
    const char* text;
  };
  const Case cases[] = {
      {Active({{3, 5}, {8, 9}, {12, 12}}), "3-5,8,9,12"},
      {Active({{1, 200}}), "1-200"},
      {Active({}), ""},
      {onlyZero, ""},
      {Active({{1, 1}, {200, 200}}), "1,200"},
      {Active({{198, 200}}), "198-200"},
      {Active({{1, 2}, {4, 7}, {199, 200}}), "1,2,4-7,199,200"},
      {nonZero, "10-12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatCradleList(c.flags), c.text);
  }
}

TEST(FormatCradleList, ParsesBackToTheSameFlags) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    CradleFlags flags{};
    // Vary the density so that long runs, short runs and gaps all occur.
    std::bernoulli_distribution active(round / 200.0);
    for (int id = 1; id <= kMaxCradleId; ++id) flags[static_cast<std::size_t>(id)] = active(random);
    const std::string text = FormatCradleList(flags);
    SCOPED_TRACE(text);
    if (text.empty()) continue;  // nothing active: the one set no list can name
    CradleFlags back;
    back.fill(1);
    ASSERT_TRUE(ParseCradleList(text, back));
    EXPECT_EQ(back, flags);
  }
}

}  // namespace
}  // namespace orv::ui
