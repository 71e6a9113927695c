#pragma once

#include <array>
#include <functional>
#include <string>

#include "doc/MonitorPorts.h"

namespace orv::doc {

// What the desktop is told about alarms: one notice when a unit's alarm starts, none again
// while the unit stays in alarm, and how many units are in alarm (the tray icon's state).
// Listens to online monitoring as one of its views. Switched off, it sends no notices but keeps
// counting, so that the count is right when it is switched on again; an alarm that started
// while it was off is not announced afterwards.
class AlarmNotifier final : public MonitorViews {
 public:
  static constexpr int kUnitCount = 201;  // identifiers 0 .. 200

  struct Notice {
    int unit = 0;
    bool offline = false;  // the unit stopped sending, rather than a reading or its battery
    std::string title;     // the unit's data-set name, or "Unit N"
    std::string text;
  };

  struct Ports {
    std::function<void(const Notice&)> notify;
    // Told whenever the number of units in alarm changes.
    std::function<void(int unitsInAlarm)> alarmCountChanged;
    // Whether the unit is offline; empty: never.
    std::function<bool(int unit)> isOffline;
  };

  explicit AlarmNotifier(Ports ports);

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  [[nodiscard]] bool enabled() const { return enabled_; }
  [[nodiscard]] int unitsInAlarm() const { return inAlarm_; }

  void UnitOnline(int unit, const storage::DataSetRecord& group) override;
  void UnitMarked(int, bool) override {}
  void UnitReadings(int, const std::string&) override {}
  void UnitEvaluated(int unit, int result) override;
  void UnitRemoved(int unit) override;

 private:
  void SetAlarm(int unit, bool alarm);
  [[nodiscard]] static bool Valid(int unit) { return unit >= 0 && unit < kUnitCount; }

  Ports p_;
  bool enabled_ = true;
  int inAlarm_ = 0;
  std::array<bool, kUnitCount> alarm_{};
  std::array<std::string, kUnitCount> names_{};
};

}  // namespace orv::doc
