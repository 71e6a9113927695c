// Paging six cradles at a time through the monitored units, by hand and on the auto-scroll
// timer.
#include "ui/CradlePaging.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/FakeTimerHost.h"

namespace orv::ui {
namespace {

// Reports the units that have data. With an empty set the lowest unit is 200 and the highest is 1,
// so no range of units exists.
struct Units final : CradlePaging::Units {
  explicit Units(std::set<int> units) : set(std::move(units)) {}
  [[nodiscard]] int lowestUnit() const override { return set.empty() ? 200 : *set.begin(); }
  [[nodiscard]] int highestUnit() const override { return set.empty() ? 1 : *set.rbegin(); }
  [[nodiscard]] bool HasData(int unit) const override { return set.count(unit) != 0; }
  std::set<int> set;
};

std::set<int> AllUnits() {
  std::set<int> all;
  for (int u = 1; u <= 200; ++u) all.insert(u);
  return all;
}

// The listener records the first unit of each page moved to, and units and timers are declared
// before the paging that is built from them.
struct Fixture {
  explicit Fixture(std::set<int> units) : units(std::move(units)) {
    paging.AddListener([this](int first) { moves.push_back(first); });
  }
  Units units;
  platform::FakeTimerHost timers;
  CradlePaging paging{units, timers};
  std::vector<int> moves;
};

TEST(CradlePaging, PanelAndPageOfAUnit) {
  // Pages of six start at 1, 7, 13 and so on, so PageOf(u) is (u-1)/6×6+1 and PanelOf(u) is (u-1)
  // mod 6: unit 12 is panel 5, and unit 200 lies on page 199.
  EXPECT_EQ(CradlePaging::PanelOf(1), 0);
  EXPECT_EQ(CradlePaging::PanelOf(7), 0);
  EXPECT_EQ(CradlePaging::PanelOf(12), 5);
  EXPECT_EQ(CradlePaging::PageOf(6), 1);
  EXPECT_EQ(CradlePaging::PageOf(7), 7);
  EXPECT_EQ(CradlePaging::PageOf(200), 199);
  Fixture f({13});
  // The paging starts on page 1, units 1 to 6.
  EXPECT_TRUE(f.paging.Shows(6));
  EXPECT_FALSE(f.paging.Shows(7));
  // Listeners hear only actual page changes; unit 18 is on page 13 already.
  f.paging.ShowUnit(13);
  f.paging.ShowUnit(18);  // on the page already
  EXPECT_EQ(f.moves, std::vector<int>{13});

  // A listener taken out hears nothing more; the others still do.
  std::vector<int> second;
  // AddListener returns a number, and RemoveListener takes it back later.
  const int number = f.paging.AddListener([&second](int first) { second.push_back(first); });
  f.paging.ShowUnit(1);
  f.paging.RemoveListener(number);
  f.paging.ShowUnit(13);
  EXPECT_EQ(second, std::vector<int>{1});
  EXPECT_EQ(f.moves, (std::vector<int>{13, 1, 13}));
}

TEST(CradlePaging, ScrollingThroughTwoHundredUnitsStopsAtBothEnds) {
  Fixture f(AllUnits());
  // From page 1 to page 199 is 33 moves, and later forward calls change nothing; the second move
  // lands on 13. Scrolling back makes 33 more.
  for (int i = 0; i < 40; ++i) f.paging.ScrollForward();
  EXPECT_EQ(f.paging.first(), 199);  // the last page: units 199 and 200
  EXPECT_EQ(f.moves.size(), 33u);
  EXPECT_EQ(f.moves[1], 13);
  for (int i = 0; i < 40; ++i) f.paging.ScrollBack();
  EXPECT_EQ(f.paging.first(), 1);
  EXPECT_EQ(f.moves.size(), 66u);
}

TEST(CradlePaging, ScrollingPassesOverPagesWithoutData) {
  Fixture f({3, 40, 200});
  // Pages with no data in any of their units are skipped: with data in 3, 40 and 200, forward goes
  // 1, 37, 199.
  f.paging.ScrollForward();
  EXPECT_EQ(f.paging.first(), 37);
  f.paging.ScrollForward();
  EXPECT_EQ(f.paging.first(), 199);
  f.paging.ScrollBack();
  EXPECT_EQ(f.paging.first(), 37);
  f.paging.ScrollBack();
  f.paging.ScrollBack();
  EXPECT_EQ(f.paging.first(), 1);
  EXPECT_EQ(f.moves, (std::vector<int>{37, 199, 37, 1}));

  // Nothing beyond the highest unit seen online.
  Fixture few({2, 9});
  // Here the highest unit is 9, so page 7 is the last, and the second forward does nothing.
  few.paging.ScrollForward();
  few.paging.ScrollForward();
  EXPECT_EQ(few.moves, std::vector<int>{7});
}

TEST(CradlePaging, AutoScrollTurnsAPageEveryFiveSecondsAndStartsAgain) {
  Fixture f({3, 40, 200});
  // Auto-scroll turns one page every 5000 ms and wraps from page 199 back to 1; any manual scroll
  // stops it and its timer.
  f.paging.ToggleAutoScroll();
  EXPECT_TRUE(f.paging.autoScrolling());
  EXPECT_EQ(f.timers.IntervalOf(platform::timer_id::kAutoScroll), 5000);
  f.timers.AdvanceMs(4999);
  EXPECT_TRUE(f.moves.empty());
  f.timers.AdvanceMs(1);
  f.timers.AdvanceMs(5000);
  f.timers.AdvanceMs(5000);
  f.timers.AdvanceMs(5000);
  // The last page holds units 199 and 200, and after it the first comes again.
  EXPECT_EQ(f.moves, (std::vector<int>{37, 199, 1, 37}));
  // A scroll command stops it.
  f.paging.ScrollBack();
  EXPECT_FALSE(f.paging.autoScrolling());
  EXPECT_FALSE(f.timers.IsRunning(platform::timer_id::kAutoScroll));
  f.timers.AdvanceMs(20'000);
  EXPECT_EQ(f.paging.first(), 1);

  Fixture g({5});
  // With data on a single page, auto-scroll never moves, and toggling again stops its timer.
  g.paging.ToggleAutoScroll();
  g.timers.AdvanceMs(10'000);
  EXPECT_TRUE(g.moves.empty());  // one page only: it stays
  g.paging.ToggleAutoScroll();
  EXPECT_FALSE(g.timers.IsRunning(platform::timer_id::kAutoScroll));
}

}  // namespace
}  // namespace orv::ui
