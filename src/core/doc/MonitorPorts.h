#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "notify/AlertQueue.h"
#include "storage/DataSetRecord.h"

namespace orv::doc {

// What the meters, the cradle map and the multiple graphs are told about online units.
class MonitorViews {
 public:
  // A unit's group was made for its first online readings.
  virtual void UnitOnline(int unit, const storage::DataSetRecord& group) = 0;
  // The unit's mark (alarm or offline) on the meters, map and multiple graphs.
  virtual void UnitMarked(int unit, bool marked) = 0;
  // The unit's latest readings and their time, as text for the meters and the map.
  virtual void UnitReadings(int unit, const std::string& timeText) = 0;
  // The result of evaluating the unit: -1 not monitored, 0 no alarm, 1 alarm.
  virtual void UnitEvaluated(int unit, int result) = 0;
  virtual void UnitRemoved(int unit) = 0;

 protected:
  ~MonitorViews() = default;
};

using notify::AlertQueue;

// The stored-data folder: day files of the online units.
class DayStore {
 public:
  // Restores today's readings of the unit from its day file; false when there was none (the
  // unit's day then starts afresh: nothing of it counts as stored).
  virtual bool ContinueToday(storage::DataSetRecord& group,
                             const std::vector<storage::DataSetRecord*>& channels) = 0;
  // Writes the group's day file (or its backup copy); false when nothing was written.
  virtual bool StoreGroup(std::uint32_t groupId, bool midnight, bool toBackup) = 0;
  // Writes every group's day file; midnight: the last store of the day.
  virtual void StoreAll(bool midnight) = 0;
  // Writes the group to the unit's backup folder.
  virtual void StoreToBackup(std::uint32_t groupId) = 0;

 protected:
  ~DayStore() = default;
};

// Views and stores that do nothing: the program before its views exist, and tools.
class NoMonitorViews final : public MonitorViews {
 public:
  void UnitOnline(int, const storage::DataSetRecord&) override {}
  void UnitMarked(int, bool) override {}
  void UnitReadings(int, const std::string&) override {}
  void UnitEvaluated(int, int) override {}
  void UnitRemoved(int) override {}
};

}  // namespace orv::doc
