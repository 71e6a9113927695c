/*
 * These tests check the model of the infrared print dialog against a scripted prompt. Open refuses
 * with a single OK message when its first argument is true. Otherwise it takes the reported format
 * and line count, clamping the count to 1..127, and enables the line field only when format 1 is
 * not chosen. FieldFocusChanged and Ok both read the typed text through the same clamping as
 * LimitLines. FieldFocusChanged reports whether the field's text must be rewritten, and Ok returns
 * the chosen format and count as an IrPrintRequest.
 */
#include "ui/IrPrintModel.h"

#include <gtest/gtest.h>

#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

TEST(IrPrintModel, ShortStatusLayoutRefusesWithTheProMessage) {
  platform::ScriptedPrompt prompt;
  IrPrintModel m(prompt);
  EXPECT_FALSE(m.Open(true, false, 40));
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0].text,
            "This is a Tessadyn Pro feature.\nPlease connect Tessadyn Pro and try again.");
  EXPECT_EQ(prompt.shown()[0].type, platform::MessageType::kOk);
}

TEST(IrPrintModel, OpensOnTheReportedSettingsWithTheCountLimited) {
  struct Case {
    bool format1;
    int reported;
    const char* text;
    int lines;
  };
  // A reported count above 127 becomes 127, and a count of zero or less becomes 1. This clamping
  // applies even when format 1 disables the field.
  const Case cases[] = {
      {true, 20, "20", 20},     {false, 20, "20", 20},   {false, 0, "1", 1},
      {false, 127, "127", 127}, {true, 200, "127", 127}, {false, -3, "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.format1 << " " << c.reported);
    platform::ScriptedPrompt prompt;
    IrPrintModel m(prompt);
    ASSERT_TRUE(m.Open(false, c.format1, c.reported));
    EXPECT_TRUE(prompt.shown().empty());
    EXPECT_EQ(m.format1(), c.format1);
    EXPECT_EQ(m.linesEnabled(), !c.format1);
    EXPECT_EQ(m.linesText(), c.text);
    EXPECT_EQ(m.lines(), c.lines);
  }
}

TEST(IrPrintModel, FocusChangeLimitsTheCountAndSaysWhenToRewrite) {
  struct Case {
    const char* typed;
    int lines;
    bool rewrite;
  };
  // The leading number is read and clamped, so "12abc" gives 12, and "abc" or "" give 0, clamped
  // to 1. An overlong number gives 127. The field must be rewritten whenever its text differs from
  // the plain digits of the result, such as a leading space, a leading zero, a plus sign or
  // trailing letters.
  const Case cases[] = {
      {"50", 50, false},
      {"1", 1, false},
      {"127", 127, false},
      {"128", 127, true},
      {"0", 1, true},
      {"-5", 1, true},
      {"abc", 1, true},
      {"", 1, true},
      {" 12", 12, true},
      {"012", 12, true},
      {"12abc", 12, true},
      {"+9", 9, true},
      {"99999999999999999999", 127, true},
  };
  platform::ScriptedPrompt prompt;
  IrPrintModel m(prompt);
  ASSERT_TRUE(m.Open(false, false, 64));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(m.FieldFocusChanged(c.typed), c.rewrite);
    EXPECT_EQ(m.lines(), c.lines);
    EXPECT_EQ(m.linesText(), std::to_string(c.lines));
    // The static LimitLines must agree with what the focus change stored.
    EXPECT_EQ(IrPrintModel::LimitLines(c.typed), c.lines);
  }
}

TEST(IrPrintModel, RadiosSwitchTheFieldAndOkReturnsTheChoice) {
  platform::ScriptedPrompt prompt;
  IrPrintModel m(prompt);
  ASSERT_TRUE(m.Open(false, true, 30));
  EXPECT_FALSE(m.linesEnabled());
  m.SelectFormat1(false);
  EXPECT_TRUE(m.linesEnabled());
  // Typed and confirmed without leaving the field.
  EXPECT_EQ(m.Ok("300"), (IrPrintRequest{false, 127}));
  EXPECT_EQ(m.linesText(), "127");

  m.SelectFormat1(true);
  EXPECT_FALSE(m.linesEnabled());
  // With format 1 chosen, the typed count is still read and returned.
  EXPECT_EQ(m.Ok("45"), (IrPrintRequest{true, 45}));
}

}  // namespace
}  // namespace orv::ui
