/*
 * Checks ActiveCradlesModel, which opens on a set of cradle flags and shows either an "all" choice
 * or a text list of ids 1 to 200. On Accept it turns the user's choice back into flags. Each test
 * builds the model on a fresh ScriptedPrompt, so prompt.shown() holds only the messages raised by
 * that test's calls.
 */
#include "ui/ActiveCradlesModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

// Sets every slot, including slot 0, so this is also exactly what Accept returns for the "all"
// choice.
CradleFlags AllActive() {
  CradleFlags flags;
  flags.fill(1);
  return flags;
}

// Sets just the listed ids; ids index the array directly, so they must stay below its size.
CradleFlags Only(std::initializer_list<int> ids) {
  CradleFlags flags{};
  for (int id : ids) flags[static_cast<std::size_t>(id)] = 1;
  return flags;
}

TEST(ActiveCradlesModel, OpensOnAllOnlyWhenEveryCradleIsActive) {
  CradleFlags withoutZero = AllActive();
  withoutZero[0] = 0;
  CradleFlags without200 = AllActive();
  without200[200] = 0;
  struct Case {
    const char* name;
    CradleFlags flags;
    bool all;
    const char* text;
  };
  // Flag 0 plays no part in the "all" decision, but clearing flag 200 alone drops to the list
  // "1-199". Lists collapse three or more consecutive ids into a range and keep pairs apart: 3,4,5
  // becomes "3-5" while 8,9 stays "8,9". With no flag set the box is empty and still in list mode.
  const Case cases[] = {
      {"every flag", AllActive(), true, ""},
      {"flag 0 clear", withoutZero, true, ""},
      {"200 off", without200, false, "1-199"},
      {"some", Only({3, 4, 5, 8, 9, 12}), false, "3-5,8,9,12"},
      {"none", Only({}), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedPrompt prompt;
    const ActiveCradlesModel m(prompt, c.flags);
    EXPECT_EQ(m.allChecked(), c.all);
    EXPECT_EQ(m.textEnabled(), !c.all);
    EXPECT_EQ(m.text(), c.text);
  }
}

TEST(ActiveCradlesModel, RadioButtonsSwitchTheBoxAndKeepItsText) {
  platform::ScriptedPrompt prompt;
  ActiveCradlesModel m(prompt, Only({2, 9}));
  m.SetAll(true);
  EXPECT_TRUE(m.allChecked());
  EXPECT_FALSE(m.textEnabled());
  EXPECT_EQ(m.text(), "2,9");
  m.SetAll(false);
  EXPECT_TRUE(m.textEnabled());
  EXPECT_EQ(m.text(), "2,9");
}

TEST(ActiveCradlesModel, OkWithAllActivatesEveryFlagWhateverTheBoxHolds) {
  platform::ScriptedPrompt prompt;
  ActiveCradlesModel m(prompt, Only({5}));
  m.SetText("not a list");
  m.SetAll(true);
  EXPECT_EQ(m.Accept(), AllActive());
  EXPECT_TRUE(prompt.shown().empty());
}

TEST(ActiveCradlesModel, OkWithCustomTakesTheParsedList) {
  platform::ScriptedPrompt prompt;
  ActiveCradlesModel m(prompt, AllActive());
  m.SetAll(false);
  m.SetText("1-4,7,13,22-33,56");
  CradleFlags expected = Only({1, 2, 3, 4, 7, 13, 56});
  for (int id = 22; id <= 33; ++id) expected[static_cast<std::size_t>(id)] = 1;
  EXPECT_EQ(m.Accept(), expected);
  EXPECT_TRUE(prompt.shown().empty());
}

// A typed "1-200" leaves flag 0 clear, unlike the "all" choice, yet reopening on that result still
// selects "all" with an empty box.
TEST(ActiveCradlesModel, TypedFullRangeClearsFlagZeroAndReopensOnAll) {
  platform::ScriptedPrompt prompt;
  ActiveCradlesModel m(prompt, Only({1}));
  m.SetText("1-200");
  const std::optional<CradleFlags> flags = m.Accept();
  ASSERT_TRUE(flags.has_value());
  CradleFlags expected = AllActive();
  expected[0] = 0;
  EXPECT_EQ(*flags, expected);

  const ActiveCradlesModel reopened(prompt, *flags);
  EXPECT_TRUE(reopened.allChecked());
  EXPECT_EQ(reopened.text(), "");
}

TEST(ActiveCradlesModel, MalformedListShowsTheInputErrorAndGivesNothing) {
  // Rejected inputs cover ids outside 1 to 200, ranges whose end is not above their start,
  // dangling dashes or commas, letters and an empty box. Each gives one OK message and no flags,
  // and leaves the typed text and list mode as they were.
  for (const char* typed : {"0", "201", "5-3", "5-5", "-5", "5-", "1,,2", "1,", "a", ""}) {
    SCOPED_TRACE(typed);
    platform::ScriptedPrompt prompt;
    ActiveCradlesModel m(prompt, Only({8}));
    m.SetText(typed);
    EXPECT_FALSE(m.Accept().has_value());
    ASSERT_EQ(prompt.shown().size(), 1u);
    EXPECT_EQ(prompt.shown()[0].text, "Input error.\nInput example: 1-4,7,13,22-33,56");
    EXPECT_EQ(prompt.shown()[0].type, platform::MessageType::kOk);
    EXPECT_EQ(m.text(), typed);
    EXPECT_FALSE(m.allChecked());
  }
}

}  // namespace
}  // namespace orv::ui
