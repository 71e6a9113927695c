/*
 * Checks CalibrationPasswordModel, which holds one password and accepts only an exact,
 * case-sensitive match, showing an OK message on each refusal. It changes the password only when
 * the current one matches and both new entries agree.
 */
#include "ui/CalibrationPasswordModel.h"

#include <gtest/gtest.h>

#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

using Result = CalibrationPasswordModel::ChangeResult;

TEST(CalibrationPasswordModel, ComparesExactlyWithLetterCase) {
  platform::ScriptedPrompt prompt;
  const CalibrationPasswordModel digits("9573");
  EXPECT_TRUE(digits.Accept("9573", prompt));
  EXPECT_TRUE(prompt.shown().empty());
  // A trailing space fails too, so input is not trimmed.
  EXPECT_FALSE(digits.Accept("9573 ", prompt));

  const CalibrationPasswordModel word("Secret");
  for (const char* typed : {"secret", "SECRET", "sECRET", ""}) {
    EXPECT_FALSE(word.Accept(typed, prompt)) << typed;
  }
  // One message for "9573 " plus four for the case variants and the empty entry.
  ASSERT_EQ(prompt.shown().size(), 5U);
  EXPECT_EQ(prompt.shown().back().text, "Incorrect password. Passwords are case sensitive.");
  EXPECT_EQ(prompt.shown().back().type, platform::MessageType::kOk);
}

TEST(CalibrationPasswordModel, ChangeNeedsTheCurrentPasswordAndTwoEqualNewOnes) {
  platform::ScriptedPrompt prompt;
  CalibrationPasswordModel model("9573");
  EXPECT_EQ(model.Change("9574", "abc", "abc", prompt), Result::kWrongCurrent);
  EXPECT_EQ(model.Change("9573", "abc", "abd", prompt), Result::kNewPasswordsDiffer);
  // Neither failed change touches the stored password.
  EXPECT_EQ(model.password(), "9573");
  EXPECT_EQ(model.Change("9573", "abc", "abc", prompt), Result::kChanged);
  EXPECT_EQ(model.password(), "abc");
  EXPECT_TRUE(model.Accept("abc", prompt));
  // Only two messages appear across these four calls.
  EXPECT_EQ(prompt.shown().size(), 2U);
}

}  // namespace
}  // namespace orv::ui
