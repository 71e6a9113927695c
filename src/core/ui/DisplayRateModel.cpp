/*
 * Works out the display rates offered when a group is opened and the choice that OK returns. The
 * constructor builds the list from the group's interval and sample count. It then selects the
 * stored rate if the list has it, or else the first rate. The two method flags start from the
 * stored method, and checking either one clears the other.
 */
#include "ui/DisplayRateModel.h"

#include <algorithm>

#include "analysis/DateTimeFormat.h"
#include "analysis/DateTimeSpan.h"

namespace orv::ui {

DisplayRateModel::DisplayRateModel(std::optional<Group> group, int storedRate, int storedMethod)
    : group_(group),
      average_(storedMethod == static_cast<int>(analysis::ResampleMethod::kAverage)),
      closeSample_(storedMethod == static_cast<int>(analysis::ResampleMethod::kCloseSample)) {
  // Without a group, rates_ stays empty and selected_ stays -1.
  if (!group_) return;
  rates_ = RatesFor(group_->interval, group_->sampleCount);
  // The list can be empty when even the group's own rate gives too many periods; selected_ then
  // stays -1.
  if (rates_.empty()) return;
  const auto stored = std::find(rates_.begin(), rates_.end(), storedRate);
  selected_ = stored == rates_.end() ? 0 : static_cast<int>(stored - rates_.begin());
}

std::vector<int> DisplayRateModel::RatesFor(int interval, std::size_t sampleCount) {
  // Returning early means the period check below never divides by zero or by a negative rate.
  if (interval <= 0) return {interval};
  std::vector<int> rates;
  for (const int candidate : kCandidateRates) {
    if (candidate >= interval) rates.push_back(candidate);
  }
  if (rates.empty()) {
    rates.push_back(interval);
  } else if (interval < rates.front()) {
    rates.insert(rates.begin(), interval);
  }
  // 64 bits: a year of readings times an interval of an hour overflows 32.
  const auto samples = static_cast<std::int64_t>(sampleCount);
  // Periods are samples × interval / rate. For 200000 samples at 10 s, rate 10 gives 200000
  // periods and is dropped, while 30 gives 66666 and is kept.
  std::erase_if(rates, [&](int rate) { return samples * interval / rate > kMostPeriods; });
  return rates;
}

std::string DisplayRateModel::RateText(int rate) {
  return analysis::FormatSpanTime(analysis::DateTimeSpan::FromParts(0, 0, 0, rate)) + kRateSuffix;
}

void DisplayRateModel::Select(int index) {
  if (index >= 0 && index < static_cast<int>(rates_.size())) selected_ = index;
}

void DisplayRateModel::CheckAverage() {
  average_ = true;
  closeSample_ = false;
}

void DisplayRateModel::CheckCloseSample() {
  average_ = false;
  closeSample_ = true;
}

DisplayRateChoice DisplayRateModel::Accept() const {
  DisplayRateChoice choice;
  choice.method =
      average_ ? analysis::ResampleMethod::kAverage : analysis::ResampleMethod::kCloseSample;
  // selected_ is 0 or more only when rates_ is non-empty, so the index is valid.
  if (selected_ >= 0) {
    choice.rate = rates_[static_cast<std::size_t>(selected_)];
  } else if (group_) {
    choice.rate = group_->interval;
  }
  return choice;
}

}  // namespace orv::ui
