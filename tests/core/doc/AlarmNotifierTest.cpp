// When the desktop hears of alarms: once as each unit's alarm starts, not again while it lasts,
// and the count of units in alarm that the tray icon shows.
#include "doc/AlarmNotifier.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace orv::doc {
namespace {

struct Rig {
  std::vector<AlarmNotifier::Notice> notices;
  std::vector<int> counts;
  std::set<int> offline;
  AlarmNotifier notifier{{
      [this](const AlarmNotifier::Notice& n) { notices.push_back(n); },
      [this](int count) { counts.push_back(count); },
      [this](int unit) { return offline.count(unit) != 0; },
  }};

  // The units noticed, in order.
  [[nodiscard]] std::vector<int> Noticed() const {
    std::vector<int> units;
    for (const auto& n : notices) units.push_back(n.unit);
    return units;
  }
};

TEST(AlarmNotifier, OneNoticePerAlarmStartAndTheCountFollowsEveryUnit) {
  struct Step {
    int unit;
    int result;  // of UnitEvaluated; 9: the unit is removed
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<int> noticed;
    std::vector<int> counts;
  };
  const Case cases[] = {
      {"readings in alarm repeat no notice", {{3, 0}, {3, 1}, {3, 1}, {3, 1}}, {3}, {1}},
      {"an alarm that ends and starts again is new", {{3, 1}, {3, 0}, {3, 1}}, {3, 3}, {1, 0, 1}},
      {"not monitored ends an alarm too", {{3, 1}, {3, -1}, {3, 1}}, {3, 3}, {1, 0, 1}},
      {"units are told apart", {{3, 1}, {4, 1}, {3, 1}, {4, 0}}, {3, 4}, {1, 2, 1}},
      {"a removed unit leaves the count and starts afresh",
       {{7, 1}, {7, 9}, {7, 1}},
       {7, 7},
       {1, 0, 1}},
      {"no alarm and unknown units tell nothing",
       {{3, 0}, {3, -1}, {-1, 1}, {201, 1}, {5, 9}},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    for (const Step& s : c.steps) {
      if (s.result == 9) {
        r.notifier.UnitRemoved(s.unit);
      } else {
        r.notifier.UnitEvaluated(s.unit, s.result);
      }
    }
    EXPECT_EQ(r.Noticed(), c.noticed);
    EXPECT_EQ(r.counts, c.counts);
    EXPECT_EQ(r.notifier.unitsInAlarm(), c.counts.empty() ? 0 : c.counts.back());
  }
}

TEST(AlarmNotifier, NoticesNameTheUnitAndSayWhetherItStoppedSending) {
  Rig r;
  storage::DataSetRecord group;
  group.name = "Freezer 2 (12)";
  r.notifier.UnitOnline(12, group);
  r.notifier.UnitEvaluated(12, 1);
  r.offline.insert(13);
  r.notifier.UnitEvaluated(13, 1);
  ASSERT_EQ(r.notices.size(), 2u);
  EXPECT_EQ(r.notices[0].title, "Freezer 2 (12)");
  EXPECT_EQ(r.notices[0].text, "Unit 12 is in alarm.");
  EXPECT_FALSE(r.notices[0].offline);
  EXPECT_EQ(r.notices[1].title, "Unit 13");
  EXPECT_EQ(r.notices[1].text, "Unit 13 stopped sending.");
  EXPECT_TRUE(r.notices[1].offline);
  // A removed unit's name is forgotten with it.
  r.notifier.UnitRemoved(12);
  r.notifier.UnitEvaluated(12, 1);
  EXPECT_EQ(r.notices.back().title, "Unit 12");
}

TEST(AlarmNotifier, SwitchedOffItKeepsCountingButAnnouncesNothingAfterwards) {
  Rig r;
  r.notifier.SetEnabled(false);
  r.notifier.UnitEvaluated(3, 1);
  EXPECT_TRUE(r.notices.empty());
  EXPECT_EQ(r.notifier.unitsInAlarm(), 1);
  r.notifier.SetEnabled(true);
  // Still the same alarm: switching on does not announce it late.
  r.notifier.UnitEvaluated(3, 1);
  EXPECT_TRUE(r.notices.empty());
  r.notifier.UnitEvaluated(4, 1);
  EXPECT_EQ(r.Noticed(), std::vector<int>{4});
  EXPECT_EQ(r.counts, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace orv::doc
