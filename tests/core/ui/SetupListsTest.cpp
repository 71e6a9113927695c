/*
 * Checks the helpers behind the setup dialog's lists and rules: recording time from capacity and
 * interval, and the alarm delay and duration lists with how stored bytes select in them. It also
 * covers the logger and cradle firmware texts and the limits on cradle id, interval and comment.
 */
#include "ui/SetupLists.h"

#include <gtest/gtest.h>

namespace orv::ui::setup {
namespace {

TEST(SetupLists, RecordingTimeFollowsCapacityAndInterval) {
  struct Case {
    double firmware;
    int sensors;
    int interval;
    const char* text;
  };
  // The text counts weeks, days and hh:mm:ss, leaves out zero weeks or days, spells a count of one
  // as "One", and gives N/A for no sensors. For example, 16000 × 10 s = 160000 s, which is one day
  // plus 73600 s, shown as 20:26:40.
  const Case cases[] = {
      {6.0, 1, 10, "One Day, 20:26:40"},  // 16000 × 10 s
      {6.0, 0, 10, "N/A"},
      {5.0, 3, 10, "14:45:20"},                       // 5312 × 10 s: no weeks, no days
      {7.2, 2, 3600, "47 Weeks, One Day, 16:00:00"},  // 7936 h
      {9.9, 3, 60, "3 Days, 16:10:00"},               // 5290 min
      {10.0, 3, 60, "One Week, 4 Days, 02:40:00"},    // 16000 min
      {13.0, 1, 7200, "619 Weeks, 08:00:00"},         // 52000 × 2 h: no days
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordingTimeText(c.firmware, c.sensors, c.interval), c.text)
        << c.firmware << " " << c.sensors << " " << c.interval;
  }
}

TEST(SetupLists, AlarmDelayListAndItsSelection) {
  // The list holds 16 entries stepping by the interval from zero, so 600 s ends at 15 × 600 s =
  // 02:30:00 and 7200 s at 30:00:00. A stored delay n from 1 to 16 selects entry n − 1, and
  // anything else selects entry 0.
  const auto delays = AlarmDelayEntries(600);
  ASSERT_EQ(delays.size(), 16u);
  EXPECT_EQ(delays.front(), "00:00:00");
  EXPECT_EQ(delays[1], "00:10:00");
  EXPECT_EQ(delays.back(), "02:30:00");
  EXPECT_EQ(AlarmDelayEntries(7200).back(), "30:00:00");
  for (auto [stored, index] : {std::pair{0, 0}, {1, 0}, {5, 4}, {16, 15}, {17, 0}, {63, 0}}) {
    EXPECT_EQ(AlarmDelaySelection(stored), index) << stored;
  }
}

TEST(SetupLists, AlarmDurationListEndsWithTheIntervalWhileShort) {
  struct Case {
    int interval;
    std::size_t count;
    const char* last;
  };
  // Entries read mm:ss: 00:01, then 10-second steps below the interval. For example, 60 gives
  // 00:01, 00:10 to 00:50 and then 01:00, seven entries in all.
  const Case cases[] = {
      {60, 7, "01:00"},      // 00:01, 00:10 ... 00:50, then the interval
      {10, 2, "00:10"},      // only 00:01 and the interval
      {1790, 180, "29:50"},  // 178 steps: the interval still fits
      {1800, 180, "29:50"},  // 179 steps: the list is full
      {7200, 181, "30:00"},  // steps up to 30 minutes, no interval
  };
  for (const Case& c : cases) {
    const auto list = AlarmDurationEntries(c.interval);
    EXPECT_EQ(list.size(), c.count) << c.interval;
    EXPECT_EQ(list.front(), "00:01");
    EXPECT_EQ(list.back(), c.last) << c.interval;
  }
  // Unlike the delay, a stored duration selects its own index.
  EXPECT_EQ(AlarmDurationSelection(3, 7), 3);
  EXPECT_EQ(AlarmDurationSelection(9, 7), 6);    // past the list: the last entry
  EXPECT_EQ(AlarmDurationSelection(181, 7), 0);  // above 180 counts as 0
}

TEST(SetupLists, FirmwareTexts) {
  EXPECT_EQ(LoggerFirmwareText(10.0, false), "Pro v.1.0");
  EXPECT_EQ(LoggerFirmwareText(13.0, true), "Pro v.1.3 R");
  EXPECT_EQ(LoggerFirmwareText(7.2, false), "v.7.2");
  EXPECT_EQ(CradleFirmwareText(4, 41), "v.4.1");
  EXPECT_EQ(CradleFirmwareText(4, 40), "v.4");
  EXPECT_EQ(CradleFirmwareText(2, 50), "v.2");
}

TEST(SetupLists, IdIntervalAndCommentRules) {
  EXPECT_EQ(LimitedCradleId(0), 1);
  EXPECT_EQ(LimitedCradleId(-7), 1);
  EXPECT_EQ(LimitedCradleId(250), 200);
  EXPECT_EQ(LimitedCradleId(17), 17);
  EXPECT_EQ(MinimumInterval(false, 10), 10);
  EXPECT_EQ(MinimumInterval(true, 2), 10);  // 5 × 2 is not more than 10
  EXPECT_EQ(MinimumInterval(true, 4), 20);

  for (char c : std::string("/\"\\:*?<>|")) {
    EXPECT_TRUE(HasForbiddenCommentCharacter(std::string("Freezer ") + c)) << c;
  }
  EXPECT_FALSE(HasForbiddenCommentCharacter("Freezer 4 - room 12 (°C)"));
  // The comment is cut to 32 characters after trimming, and text of only spaces trims to empty.
  EXPECT_EQ(DeviceComment(std::string(40, 'x')), std::string(32, 'x'));
  EXPECT_EQ(DeviceComment("      "), "");
  EXPECT_EQ(DeviceComment("  Cold room  "), "Cold room");
  // Cut as the device stores it: "°" is one byte there.
  EXPECT_EQ(DeviceComment(std::string(31, 'a') + "°C"), std::string(31, 'a') + "°");
}

}  // namespace
}  // namespace orv::ui::setup
