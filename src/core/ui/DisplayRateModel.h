#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Resample.h"

namespace orv::ui {

// What OK of "Advanced Open" hands to the open: the display rate and how to resample.
struct DisplayRateChoice {
  int rate = 0;  // seconds
  analysis::ResampleMethod method = analysis::ResampleMethod::kAverage;

  friend bool operator==(const DisplayRateChoice&, const DisplayRateChoice&) = default;
};

// The rules of the "Advanced Open" dialog: the display rates a group of stored data can be
// shown at, from its own rate up to an hour, as long as the result holds at most 99999 periods;
// the stored rate selected when it is offered; and the two methods, which matter only when a
// coarser rate than the first one is selected.
class DisplayRateModel {
 public:
  static constexpr const char* kCaption = "Advanced Open";
  static constexpr const char* kRateLabel = "Display rate:";
  static constexpr const char* kAverage = "Average";
  static constexpr const char* kCloseSample = "Close sample";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kRateSuffix = " (hh:mm:ss)";

  static constexpr std::array<int, 10> kCandidateRates = {10,  30,  60,   120,  300,
                                                          600, 900, 1200, 1800, 3600};
  // More periods than this would give the views no relief.
  static constexpr std::int64_t kMostPeriods = 99999;

  // The group being opened: its first channel's interval and number of samples.
  struct Group {
    int interval = 0;
    std::size_t sampleCount = 0;
  };

  // Without a group the dialog has nothing to offer and cancels itself. storedMethod 1 checks
  // "Average", 2 "Close sample", anything else neither.
  DisplayRateModel(std::optional<Group> group, int storedRate, int storedMethod);

  // The rates offered for data every `interval` seconds: the candidates from the interval up,
  // led by the interval itself when it is not a candidate (the interval alone when all
  // candidates are below it), without those that would give more than kMostPeriods periods.
  // A group without an interval (a damaged file) is offered its own rate only.
  [[nodiscard]] static std::vector<int> RatesFor(int interval, std::size_t sampleCount);
  // "00:10:00 (hh:mm:ss)".
  [[nodiscard]] static std::string RateText(int rate);

  [[nodiscard]] bool hasGroup() const { return group_.has_value(); }
  [[nodiscard]] const std::vector<int>& rates() const { return rates_; }
  // -1 when nothing is offered.
  [[nodiscard]] int selected() const { return selected_; }
  void Select(int index);

  [[nodiscard]] bool averageChecked() const { return average_; }
  [[nodiscard]] bool closeSampleChecked() const { return closeSample_; }
  void CheckAverage();
  void CheckCloseSample();
  // The first rate is the data's own (or the nearest candidate): there is nothing to choose.
  [[nodiscard]] bool methodsEnabled() const { return selected_ > 0; }

  // OK: the selected rate ("Close sample" unless "Average" is checked); with nothing offered,
  // the group's own interval, which leaves it as it is.
  [[nodiscard]] DisplayRateChoice Accept() const;

 private:
  std::optional<Group> group_;
  std::vector<int> rates_;
  int selected_ = -1;
  bool average_ = false;
  bool closeSample_ = false;
};

}  // namespace orv::ui
