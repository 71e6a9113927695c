#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "doc/MonitorPorts.h"

namespace orv::doc {

// Passes what online monitoring tells the views on to every view that listens (the meters, the
// cradle map, the multiple graphs), in the order they were added.
class MonitorFanOut final : public MonitorViews {
 public:
  void Add(MonitorViews& views) { views_.push_back(&views); }
  void Remove(MonitorViews& views) { std::erase(views_, &views); }

  void UnitOnline(int unit, const storage::DataSetRecord& group) override {
    for (MonitorViews* v : views_) v->UnitOnline(unit, group);
  }
  void UnitMarked(int unit, bool marked) override {
    for (MonitorViews* v : views_) v->UnitMarked(unit, marked);
  }
  void UnitReadings(int unit, const std::string& timeText) override {
    for (MonitorViews* v : views_) v->UnitReadings(unit, timeText);
  }
  void UnitEvaluated(int unit, int result) override {
    for (MonitorViews* v : views_) v->UnitEvaluated(unit, result);
  }
  void UnitRemoved(int unit) override {
    for (MonitorViews* v : views_) v->UnitRemoved(unit);
  }

 private:
  std::vector<MonitorViews*> views_;
};

}  // namespace orv::doc
