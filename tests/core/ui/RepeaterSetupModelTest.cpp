/*
 * Checks RepeaterSetupModel, the form for a repeater's id, temperature unit, beeper and
 * transmissions. The constructor fills the form from an id, a firmware version and a settings
 * byte, and the setters change it. Send then returns a RepeaterSetupRequest. For an id that is not
 * a whole number from 0 to 255, Send instead shows RepeaterSetupModel::kBadId through the
 * ScriptedPrompt and returns nothing.
 */
#include "ui/RepeaterSetupModel.h"

#include <gtest/gtest.h>

#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

TEST(RepeaterSetupModel, OpensOnTheLastReply) {
  struct Case {
    int id;
    double version;
    std::uint8_t settings;
    const char* versionText;
    bool celsius;
    bool beeperOn;
    bool checked;
    bool enabled;
  };
  // Each of the byte's low three bits turns one setting off, as the rows show: 0x05 sets bits 0
  // and 2, giving Fahrenheit and transmissions off with the beeper still on. 30 × 0.1 reads "3"
  // with no trailing zero, while 2.25 keeps both decimals and still counts as below 2.3.
  const Case cases[] = {
      {7, 23 * 0.1, 0x00, "2.3", true, true, true, true},
      {12, 22 * 0.1, 0x00, "2.2", true, true, false, false},
      {1, 25 * 0.1, 0x07, "2.5", false, false, false, true},
      {255, 30 * 0.1, 0x05, "3", false, true, false, true},
      {0, 23 * 0.1, 0x02, "2.3", true, false, true, true},
      // Bits above the three settings are the repeater's own business.
      {9, 23 * 0.1, 0xF8, "2.3", true, true, true, true},
      // Transmissions off is not offered below 2.3, whatever the byte says.
      {4, 1 * 0.1, 0x00, "0.1", true, true, false, false},
      // The version as a float (2.29999995) still counts as 2.3 (its text is not at issue).
      {3, static_cast<float>(23 * 0.1f), 0x00, nullptr, true, true, true, true},
      {5, 2.25, 0x00, "2.25", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.version);
    platform::ScriptedPrompt prompt;
    RepeaterSetupModel m(prompt, c.id, c.version, c.settings);
    EXPECT_EQ(m.idText(), std::to_string(c.id));
    if (c.versionText != nullptr) {
      EXPECT_EQ(m.versionText(), c.versionText);
    }
    EXPECT_EQ(m.celsius(), c.celsius);
    EXPECT_EQ(m.beeperOn(), c.beeperOn);
    EXPECT_EQ(m.transmissionsChecked(), c.checked);
    EXPECT_EQ(m.transmissionsEnabled(), c.enabled);
  }
}

TEST(RepeaterSetupModel, SendReturnsTheChosenSettings) {
  platform::ScriptedPrompt prompt;
  RepeaterSetupModel m(prompt, 7, 2.4, 0x00);
  // Version 2.4 with byte 0x00 opens with every setting on, so a Send before any edit returns them
  // unchanged.
  EXPECT_EQ(m.Send(), (RepeaterSetupRequest{7, true, true, true}));
  m.SetIdText("42");
  m.SetCelsius(false);
  m.SetBeeperOn(false);
  m.SetTransmissions(false);
  EXPECT_EQ(m.Send(), (RepeaterSetupRequest{42, false, false, false}));
  // Neither valid send shows a message.
  EXPECT_TRUE(prompt.shown().empty());

  // Below 2.3 the check box is disabled and stays clear.
  RepeaterSetupModel old(prompt, 2, 2.2, 0x00);
  old.SetTransmissions(true);
  EXPECT_FALSE(old.transmissionsChecked());
  EXPECT_EQ(old.Send(), (RepeaterSetupRequest{2, true, true, false}));
}

TEST(RepeaterSetupModel, IdMustBeAWholeNumberThatFitsAByte) {
  struct Case {
    const char* typed;
    int id;  // -1: refused
  };
  // Only plain digits with optional surrounding spaces pass, and leading zeros are allowed. Any
  // sign including "+", a fraction, trailing letters, blank text, a value above 255 and even a
  // number too large for an int are refused.
  const Case cases[] = {{"0", 0},    {"255", 255}, {" 17 ", 17},       {"007", 7}, {"256", -1},
                        {"-1", -1},  {"+3", -1},   {"abc", -1},        {"", -1},   {"  ", -1},
                        {"1.5", -1}, {"12a", -1},  {"99999999999", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    platform::ScriptedPrompt prompt;
    RepeaterSetupModel m(prompt, 1, 2.3, 0x00);
    m.SetIdText(c.typed);
    const std::optional<RepeaterSetupRequest> sent = m.Send();
    // A refused id keeps the typed text in the box, while an accepted one is rewritten in plain
    // form, so " 17 " reads "17" and "007" reads "7".
    if (c.id < 0) {
      EXPECT_FALSE(sent.has_value());
      ASSERT_EQ(prompt.shown().size(), 1u);
      EXPECT_EQ(prompt.shown()[0].text, RepeaterSetupModel::kBadId);
      EXPECT_EQ(m.idText(), c.typed);
    } else {
      ASSERT_TRUE(sent.has_value());
      EXPECT_EQ(sent->unitId, c.id);
      EXPECT_EQ(m.idText(), std::to_string(c.id));
      EXPECT_TRUE(prompt.shown().empty());
    }
  }
}

}  // namespace
}  // namespace orv::ui
