/*
 * Checks AlarmTriggerModel, which maps an AlarmTriggerSettings value onto one trigger box and four
 * sensor boxes and maps them back on Accept. Going by the cases, the value holds the on flag
 * first, then temperature, humidity, external and contact. The sensor boxes can be used only while
 * the trigger is on, and turning it off clears them. While the trigger is on and fewer than two
 * sensors are checked, Accept refuses with kTooFew. Otherwise it returns the settings with every
 * field as 0 or 1.
 */
#include "ui/AlarmTriggerModel.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

using settings::AlarmTriggerSettings;
using Sensor = AlarmTriggerModel::Sensor;

// Text of the only refusal Accept shows in these tests, each time as an OK message.
constexpr const char* kTooFew =
    "Please select at least two sensors to enable the alarm triggering feature";

// The four boxes in dialog order: temperature, humidity, external, contact.
std::array<bool, 4> Boxes(const AlarmTriggerModel& m) {
  return {m.checked(Sensor::kInternalTemperature), m.checked(Sensor::kInternalHumidity),
          m.checked(Sensor::kExternalSensor), m.checked(Sensor::kCradleContact)};
}

TEST(AlarmTriggerModel, OpensOnTheStoredValues) {
  struct Case {
    const char* name;
    AlarmTriggerSettings stored;
    bool enabled;
    std::array<bool, 4> boxes;
  };
  // Any non-zero stored value counts as set, so 7 turns the trigger on and -1 checks temperature.
  // While stored off, the boxes still open on the stored checks; a default AlarmTriggerSettings
  // opens with temperature and humidity checked.
  const Case cases[] = {
      {"defaults: off, boxes kept", AlarmTriggerSettings{}, false, {true, true, false, false}},
      {"on", {1, 0, 1, 1, 0}, true, {false, true, true, false}},
      {"on, only the last", {1, 0, 0, 0, 1}, true, {false, false, false, true}},
      {"off, nothing", {0, 0, 0, 0, 0}, false, {false, false, false, false}},
      {"any non-zero counts", {7, -1, 0, 2, 0}, true, {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedPrompt prompt;
    const AlarmTriggerModel m(prompt, c.stored);
    EXPECT_EQ(m.enabled(), c.enabled);
    EXPECT_EQ(m.sensorsEnabled(), c.enabled);
    EXPECT_EQ(Boxes(m), c.boxes);
  }
}

TEST(AlarmTriggerModel, UncheckingTheTriggerClearsAndDisablesTheBoxes) {
  platform::ScriptedPrompt prompt;
  AlarmTriggerModel m(prompt, {1, 1, 1, 1, 1});
  m.SetEnabled(false);
  EXPECT_FALSE(m.sensorsEnabled());
  EXPECT_EQ(Boxes(m), (std::array<bool, 4>{}));
  // A disabled box cannot be checked.
  m.SetChecked(Sensor::kExternalSensor, true);
  EXPECT_FALSE(m.checked(Sensor::kExternalSensor));

  // Checking it again enables the boxes, still clear, and they follow clicks.
  m.SetEnabled(true);
  EXPECT_TRUE(m.sensorsEnabled());
  EXPECT_EQ(Boxes(m), (std::array<bool, 4>{}));
  m.SetChecked(Sensor::kCradleContact, true);
  m.SetChecked(Sensor::kInternalHumidity, true);
  m.SetChecked(Sensor::kInternalHumidity, false);
  EXPECT_EQ(Boxes(m), (std::array<bool, 4>{false, false, false, true}));
}

TEST(AlarmTriggerModel, OkNeedsTwoSensorsOnlyWhileTheTriggerIsOn) {
  struct Case {
    const char* name;
    AlarmTriggerSettings stored;
    bool accepted;
  };
  // The two-sensor rule applies only while the trigger is on: one sensor is refused then, while an
  // off trigger is accepted as stored even with one or four sensors checked.
  const Case cases[] = {
      {"on, none", {1, 0, 0, 0, 0}, false},      {"on, temperature", {1, 1, 0, 0, 0}, false},
      {"on, contact", {1, 0, 0, 0, 1}, false},   {"on, two", {1, 1, 1, 0, 0}, true},
      {"on, two others", {1, 0, 0, 1, 1}, true}, {"on, three", {1, 0, 1, 1, 1}, true},
      {"on, four", {1, 1, 1, 1, 1}, true},       {"off, none", {0, 0, 0, 0, 0}, true},
      {"off, one", {0, 0, 1, 0, 0}, true},       {"off, four", {0, 1, 1, 1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedPrompt prompt;
    AlarmTriggerModel m(prompt, c.stored);
    const std::optional<AlarmTriggerSettings> result = m.Accept();
    if (c.accepted) {
      EXPECT_EQ(result, c.stored);
      EXPECT_TRUE(prompt.shown().empty());
    } else {
      EXPECT_FALSE(result.has_value());
      ASSERT_EQ(prompt.shown().size(), 1u);
      EXPECT_EQ(prompt.shown()[0].text, kTooFew);
      EXPECT_EQ(prompt.shown()[0].type, platform::MessageType::kOk);
      // The choice survives the refusal, so the user can add a sensor and press OK again.
      EXPECT_TRUE(m.enabled());
    }
  }
}

TEST(AlarmTriggerModel, OkGivesWhatWasClickedAsZeroOrOne) {
  platform::ScriptedPrompt prompt;
  AlarmTriggerModel m(prompt, {0, 0, 0, 0, 0});
  // Temperature alone is refused with one message. Adding external makes two, so the second Accept
  // succeeds without a new message, leaving one in total.
  m.SetEnabled(true);
  m.SetChecked(Sensor::kInternalTemperature, true);
  EXPECT_FALSE(m.Accept().has_value());
  m.SetChecked(Sensor::kExternalSensor, true);
  EXPECT_EQ(m.Accept(), (AlarmTriggerSettings{1, 1, 0, 1, 0}));
  EXPECT_EQ(prompt.shown().size(), 1u);

  // Turning the trigger off stores it off with every sensor cleared.
  m.SetEnabled(false);
  EXPECT_EQ(m.Accept(), (AlarmTriggerSettings{0, 0, 0, 0, 0}));
}

TEST(AlarmTriggerModel, StoredChecksOfAnOffTriggerCountOnceItIsTurnedOn) {
  platform::ScriptedPrompt prompt;
  // An untouched off trigger keeps its stored checks but returns them as 1, here humidity from 5
  // and contact from 9. Turning it on keeps those two checks, which meet the two-sensor rule, so
  // Accept succeeds with no message.
  AlarmTriggerModel untouched(prompt, {0, 5, 0, 0, 9});
  EXPECT_EQ(untouched.Accept(), (AlarmTriggerSettings{0, 1, 0, 0, 1}));

  AlarmTriggerModel m(prompt, {0, 5, 0, 0, 9});
  m.SetEnabled(true);
  EXPECT_EQ(m.Accept(), (AlarmTriggerSettings{1, 1, 0, 0, 1}));
  EXPECT_TRUE(prompt.shown().empty());
}

}  // namespace
}  // namespace orv::ui
