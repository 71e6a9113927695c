/*
 * Tests how DisplayPropertiesModel clamps typed decimal counts to 0..4, its spin steps, and
 * Accept. Accept clamps the three decimal fields and takes the checked date order, or keeps the
 * stored one when no button is checked.
 */
#include "ui/DisplayPropertiesModel.h"

#include <gtest/gtest.h>

namespace orv::ui {
namespace {

TEST(DisplayPropertiesModel, TypedTextIsClampedToZeroToFour) {
  // A leading blank or sign is accepted and trailing junk is ignored, while text without a leading
  // number gives 0. "007" reads as 7 and becomes 4, and numbers far beyond the int range still
  // clamp instead of wrapping.
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},
      {"3", "3"},
      {"4", "4"},
      {"5", "4"},
      {"17", "4"},
      {"-1", "0"},
      {"", "0"},
      {"abc", "0"},
      {" 2", "2"},
      {"2x", "2"},
      {"+3", "3"},
      {"007", "4"},
      {"99999999999999999999", "4"},
      {"-99999999999999", "0"},
  };
  for (const auto& [typed, want] : cases) {
    EXPECT_EQ(DisplayPropertiesModel::ClampText(typed), want) << "typed '" << typed << "'";
  }
}

TEST(DisplayPropertiesModel, SpinStepsMoveByOneAndStopAtTheEnds) {
  EXPECT_EQ(DisplayPropertiesModel::Step(2, 1), 3);
  EXPECT_EQ(DisplayPropertiesModel::Step(2, -1), 1);
  EXPECT_EQ(DisplayPropertiesModel::Step(4, 1), 4);
  EXPECT_EQ(DisplayPropertiesModel::Step(0, -1), 0);
  // Step clamps the sum, so a step of 10 from 1 stops at 4.
  EXPECT_EQ(DisplayPropertiesModel::Step(1, 10), 4);
}

TEST(DisplayPropertiesModel, OkClampsEveryFieldAndTakesTheCheckedOrder) {
  const DisplaySettings defaults;
  EXPECT_EQ(defaults.temperatureDecimals, 2);
  EXPECT_EQ(defaults.humidityDecimals, 1);
  EXPECT_EQ(defaults.externalDecimals, 3);
  EXPECT_EQ(defaults.dateOrder, 2);

  const DisplayPropertiesModel model(defaults);
  // Temperature "9" becomes 4, humidity "-2" becomes 0, external stays 3, and the checked order 0
  // is taken.
  const DisplaySettings got = model.Accept("9", "-2", "3", 0);
  EXPECT_EQ(got, (DisplaySettings{4, 0, 3, 0}));
  // No radio button checked (a stored order outside 0..3) keeps the stored order.
  DisplaySettings odd = defaults;
  odd.dateOrder = 7;
  // CheckedDateOrder gives -1 for a stored order outside 0..3, and Accept with -1 keeps the stored
  // 7.
  EXPECT_EQ(DisplayPropertiesModel::CheckedDateOrder(7), -1);
  EXPECT_EQ(DisplayPropertiesModel(odd).Accept("1", "1", "1", -1).dateOrder, 7);
}

}  // namespace
}  // namespace orv::ui
