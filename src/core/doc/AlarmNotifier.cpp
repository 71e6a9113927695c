/*
 * The notifier tracks one alarm flag and one data-set name per unit identifier. UnitOnline records
 * the name, and UnitEvaluated turns each evaluation result into a flag change. SetAlarm is the
 * single place the in-alarm count moves, which keeps the count equal to the number of set flags.
 * Identifiers outside 0 .. 200 are ignored everywhere.
 */
#include "doc/AlarmNotifier.h"

#include <utility>

namespace orv::doc {

AlarmNotifier::AlarmNotifier(Ports ports) : p_(std::move(ports)) {}

void AlarmNotifier::UnitOnline(int unit, const storage::DataSetRecord& group) {
  if (Valid(unit)) names_[static_cast<std::size_t>(unit)] = group.name;
}

void AlarmNotifier::UnitEvaluated(int unit, int result) {
  if (!Valid(unit)) return;
  // Only result 1 counts as alarm; every other result clears it.
  const bool alarm = result == 1;
  // The start is detected before SetAlarm stores the new state. In the other order, every alarm
  // would look as if it was already running.
  const bool started = alarm && !alarm_[static_cast<std::size_t>(unit)];
  SetAlarm(unit, alarm);
  // SetAlarm runs before the enabled check, which is how counting continues while notices are
  // switched off.
  if (!started || !enabled_ || !p_.notify) return;
  Notice notice;
  notice.unit = unit;
  notice.offline = p_.isOffline && p_.isOffline(unit);
  const std::string& name = names_[static_cast<std::size_t>(unit)];
  const std::string id = "Unit " + std::to_string(unit);
  notice.title = name.empty() ? id : name;
  notice.text = id + (notice.offline ? " stopped sending." : " is in alarm.");
  p_.notify(notice);
}

void AlarmNotifier::UnitRemoved(int unit) {
  if (!Valid(unit)) return;
  // Clearing through SetAlarm lowers the count if the removed unit was in alarm, and the cleared
  // name makes a later notice fall back to "Unit N".
  SetAlarm(unit, false);
  names_[static_cast<std::size_t>(unit)].clear();
}

void AlarmNotifier::SetAlarm(int unit, bool alarm) {
  bool& was = alarm_[static_cast<std::size_t>(unit)];
  // Repeated evaluations with the same result leave the count and the callback untouched.
  if (was == alarm) return;
  was = alarm;
  inAlarm_ += alarm ? 1 : -1;
  if (p_.alarmCountChanged) p_.alarmCountChanged(inAlarm_);
}

}  // namespace orv::doc
