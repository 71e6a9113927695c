/*
 * Tests the mail alert filter model. It is built from stored MailSettings and reports which
 * switches and delay-list entries are on and enabled. It takes edits through setters, and Accept
 * turns them into a MailFilterChoice, which the static Apply writes back into settings. A choice
 * holds, in order, the sensor-alarm, lost-connection and low-battery flags and the delay.
 */
#include "ui/MailFilterModel.h"

#include <gtest/gtest.h>

namespace orv::ui {
namespace {

// Builds settings with only the sensor-alarm flag and the delay set; every other field keeps its
// default.
settings::MailSettings With(std::int32_t sensorAlarm, std::int16_t delay) {
  settings::MailSettings m;
  m.alertOnSensorAlarm = sensorAlarm;
  m.alertDelay = delay;
  return m;
}

TEST(MailFilterModel, TheCyclesListShowsTheDelayPlusOne) {
  EXPECT_EQ(MailFilterModel::EntryText(0), "2");
  EXPECT_EQ(MailFilterModel::EntryText(MailFilterModel::kEntryCount - 1), "100");
  struct Case {
    std::int16_t delay;
    bool onlyAfter;
    int selected;
    const char* shown;
  };
  // A stored delay d selects entry d-1, whose text is d+1: delay 3 picks entry 2, "4". Zero and
  // negative delays leave the box unchecked with nothing selected, and 250 is held at the last
  // entry, 98.
  const Case cases[] = {
      {0, false, MailFilterModel::kNoEntry, nullptr},
      {1, true, 0, "2"},
      {3, true, 2, "4"},
      {99, true, 98, "100"},
      {250, true, 98, "100"},  // out of range in a damaged file
      {-2, false, MailFilterModel::kNoEntry, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    const MailFilterModel m(With(1, c.delay));
    EXPECT_TRUE(m.onlyAfterEnabled());
    EXPECT_EQ(m.onlyAfter(), c.onlyAfter);
    EXPECT_EQ(m.listEnabled(), c.onlyAfter);
    EXPECT_EQ(m.selected(), c.selected);
    if (c.shown != nullptr) {
      EXPECT_EQ(MailFilterModel::EntryText(m.selected()), c.shown);
    }
  }
}

TEST(MailFilterModel, WithSensorAlarmOffTheDelayIsNotOfferedAndOkClearsIt) {
  settings::MailSettings mail = With(0, 3);
  mail.alertOnLostConnection = 1;
  const MailFilterModel m(mail);
  EXPECT_FALSE(m.sensorAlarm());
  EXPECT_FALSE(m.onlyAfterEnabled());
  EXPECT_FALSE(m.listEnabled());
  EXPECT_FALSE(m.onlyAfter());
  // With the sensor alarm off the delay comes back as 0 although 3 was stored; the low-battery 1
  // comes from the settings as built.
  EXPECT_EQ(m.Accept(), (MailFilterChoice{0, 1, 1, 0}));
}

TEST(MailFilterModel, TheSwitchesChainAndOkGivesTheFlagsAndDelay) {
  MailFilterModel m(With(1, 0));
  m.SetOnlyAfter(true);
  EXPECT_TRUE(m.listEnabled());
  EXPECT_EQ(m.selected(), 0);
  // Entry 2 gives delay 3, since Accept returns the entry index plus one.
  m.Select(2);
  m.Select(MailFilterModel::kEntryCount);  // not an entry: ignored
  EXPECT_EQ(m.Accept().alertDelay, 3);
  // Checking again starts over at "2".
  m.SetOnlyAfter(false);
  EXPECT_FALSE(m.listEnabled());
  EXPECT_EQ(m.Accept().alertDelay, 0);
  // Checking the box again resets the selection to entry 0, so the delay is 1, not the 3 chosen
  // before.
  m.SetOnlyAfter(true);
  EXPECT_EQ(m.Accept().alertDelay, 1);

  m.SetSensorAlarm(false);
  EXPECT_FALSE(m.onlyAfterEnabled());
  m.SetSensorAlarm(true);
  EXPECT_TRUE(m.onlyAfterEnabled());
  m.SetLostConnection(true);
  m.SetLowBattery(false);
  // Turning the sensor alarm off and on again keeps the checked box and entry 0, so the delay
  // stays 1.
  EXPECT_EQ(m.Accept(), (MailFilterChoice{1, 1, 0, 1}));

  settings::MailSettings mail;
  MailFilterModel::Apply({0, 1, 0, 42}, mail);
  EXPECT_EQ(mail.alertOnSensorAlarm, 0);
  EXPECT_EQ(mail.alertOnLostConnection, 1);
  EXPECT_EQ(mail.alertOnLowBattery, 0);
  EXPECT_EQ(mail.alertDelay, 42);
}

}  // namespace
}  // namespace orv::ui
