/*
 * Holds the first identifier of the shown page of six units and moves it on request, telling every
 * listener after each real move. It asks the Units interface which identifiers hold data and how
 * far the online range reaches. Auto scroll runs through the timer host, which calls OnTimer with
 * the timer's id, and the destructor stops that timer.
 */
#include "ui/CradlePaging.h"

#include <utility>
#include <vector>

namespace orv::ui {
namespace {

constexpr int kLastPage = CradlePaging::PageOf(CradlePaging::kLastUnit);  // 199: units 199, 200

}  // namespace

CradlePaging::CradlePaging(const Units& units, platform::TimerHost& timers)
    : units_(units), timers_(timers) {}

CradlePaging::~CradlePaging() { StopAutoScroll(); }

int CradlePaging::AddListener(Listener listener) {
  // Listener numbers only ever increase, so removing one listener never hits a later one.
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void CradlePaging::RemoveListener(int number) {
  std::erase_if(listeners_, [number](const auto& entry) { return entry.first == number; });
}

bool CradlePaging::PageHasData(int first) const {
  // The loop stops at 200, so the last page checks only units 199 and 200.
  for (int unit = first; unit < first + kPanelCount && unit <= kLastUnit; ++unit) {
    if (units_.HasData(unit)) return true;
  }
  return false;
}

void CradlePaging::MoveTo(int first) {
  // Listeners hear nothing when the page does not change.
  if (first == first_) return;
  first_ = first;
  for (const auto& [number, listener] : listeners_) listener(first_);
}

void CradlePaging::ShowUnit(int unit) {
  if (unit < 1 || unit > kLastUnit || Shows(unit)) return;
  MoveTo(PageOf(unit));
}

void CradlePaging::ScrollForward() {
  StopAutoScroll();
  // Steps through pages six at a time up to highestUnit and skips pages without data; if no page
  // qualifies, nothing moves.
  for (int f = first_ + kPanelCount; f <= units_.highestUnit(); f += kPanelCount) {
    if (PageHasData(f)) {
      MoveTo(f);
      return;
    }
  }
}

void CradlePaging::ScrollBack() {
  StopAutoScroll();
  // The condition f > 6 makes page 1 the last page that can be reached, and f > lowestUnit stops
  // before the lowest unit online is passed.
  for (int f = first_; f > kPanelCount && f > units_.lowestUnit();) {
    f -= kPanelCount;
    if (PageHasData(f)) {
      MoveTo(f);
      return;
    }
  }
}

void CradlePaging::AutoStep() {
  // Pages in turn after the present one; after the last page with a unit, the first again.
  int f = first_;
  // At most 34 tries, one for each page. For example, with first at 193 and highest at 196, 199
  // would pass the highest unit, so the next try wraps to 1.
  for (int tried = 0; tried <= kLastPage / kPanelCount; ++tried) {
    const bool last = f >= kLastPage || units_.highestUnit() < f + kPanelCount;
    f = last ? 1 : f + kPanelCount;
    if (PageHasData(f)) {
      MoveTo(f);
      return;
    }
  }
}

void CradlePaging::ToggleAutoScroll() {
  if (autoScrolling_) {
    StopAutoScroll();
    return;
  }
  // The flag takes what Start returns, so auto scroll stays off if the timer does not start.
  autoScrolling_ = timers_.Start(platform::timer_id::kAutoScroll, kAutoScrollMs, *this);
}

void CradlePaging::StopAutoScroll() {
  if (!autoScrolling_) return;
  timers_.Stop(platform::timer_id::kAutoScroll);
  autoScrolling_ = false;
}

void CradlePaging::OnTimer(int id) {
  // Other timer ids are ignored.
  if (id == platform::timer_id::kAutoScroll) AutoStep();
}

}  // namespace orv::ui
