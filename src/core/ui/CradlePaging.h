#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/TimerHost.h"

namespace orv::ui {

// The page of six cradles that the meters and the multiple graphs show together: the first
// identifier F (1, 7, 13, ... 199) and the paging through the cradles that are monitored.
// Every view that shows the page listens to the one object, so they always agree.
class CradlePaging final : private platform::TimerClient {
 public:
  static constexpr int kPanelCount = 6;
  static constexpr int kLastUnit = 200;
  static constexpr int kAutoScrollMs = 5000;

  // The monitored units as the document knows them.
  class Units {
   public:
    // The lowest and highest identifier seen online (lowest > highest while there is none).
    [[nodiscard]] virtual int lowestUnit() const = 0;
    [[nodiscard]] virtual int highestUnit() const = 0;
    // Whether the document holds readings of the unit.
    [[nodiscard]] virtual bool HasData(int unit) const = 0;

   protected:
    ~Units() = default;
  };
  // Told the new first identifier after every move.
  using Listener = std::function<void(int first)>;

  CradlePaging(const Units& units, platform::TimerHost& timers);
  ~CradlePaging();
  CradlePaging(const CradlePaging&) = delete;
  CradlePaging& operator=(const CradlePaging&) = delete;

  // Returns the listener's number for RemoveListener.
  int AddListener(Listener listener);
  // A listener that goes before the paging takes itself out.
  void RemoveListener(int number);

  [[nodiscard]] int first() const { return first_; }
  [[nodiscard]] bool Shows(int unit) const { return unit >= first_ && unit < first_ + kPanelCount; }
  // The panel (0-5) of a unit, and the first identifier of the page that holds it.
  [[nodiscard]] static constexpr int PanelOf(int unit) { return (unit - 1) % kPanelCount; }
  [[nodiscard]] static constexpr int PageOf(int unit) {
    return (unit - 1) / kPanelCount * kPanelCount + 1;
  }

  // Goes to the page that holds the unit when it is not shown.
  void ShowUnit(int unit);
  // "Scroll forward" and "Scroll Back": stop auto scroll, then move a page, passing over pages
  // without data; nothing moves past the highest (lowest) unit seen online.
  void ScrollForward();
  void ScrollBack();
  // "Auto scroll": every five seconds one page further, from the last page back to the first.
  void ToggleAutoScroll();
  void StopAutoScroll();
  [[nodiscard]] bool autoScrolling() const { return autoScrolling_; }
  // One tick of auto scroll (timer 4941).
  void AutoStep();

 private:
  void OnTimer(int id) override;
  [[nodiscard]] bool PageHasData(int first) const;
  void MoveTo(int first);

  const Units& units_;
  platform::TimerHost& timers_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 0;
  int first_ = 1;
  bool autoScrolling_ = false;
};

}  // namespace orv::ui
