/*
 * Turns the link's online records into one data group per unit, with a channel for each of the
 * unit's sensors, and watches those units for alarms. Link messages create the group on a unit's
 * first record, then append each new reading and evaluate it. Two timers drive the rest: a
 * one-second check marks units offline once they stop sending, and a one-minute tick stores the
 * day files. Evaluation results become marks on the views, e-mail alerts and the siren. The
 * per-unit state in units_, together with lowest_ and highest_, ties these paths together;
 * ForgetUnit is the only path that clears a unit and shrinks the range.
 */
#include "doc/OnlineMonitor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "analysis/DateTimeFormat.h"
#include "analysis/DateTimeSpan.h"
#include "doc/AlertTexts.h"

namespace orv::doc {
namespace {

namespace timer_id = platform::timer_id;
using analysis::kTicksPerSecond;
// PeriodicStore runs on a 60 s tick, so a store happens on the first tick at or after these 15
// minutes.
constexpr std::int64_t kStoreEverySeconds = 15 * 60;
constexpr std::int64_t kDaySeconds = 86'400;
constexpr std::uint8_t kCradleContact = 3;
constexpr std::uint8_t kExternalContact = 5;

// The code treats these two sensor types as on/off inputs; their alarm tests compare for equality
// with the limits instead of testing a range.
bool IsContact(std::uint16_t type) { return type == kCradleContact || type == kExternalContact; }

// Removes leading and trailing spaces only, so " Freezer " gives "Freezer". Empty or all-space
// text gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Sensor ids 1 to 3 get fixed line colours; any other id gets 0.
std::uint32_t LineColourOf(std::uint8_t sensorId) {
  switch (sensorId) {
    case 1:
      return 0x0000FF;
    case 2:
      return 0xFF0000;
    case 3:
      return 0xDD22BC;
    default:
      return 0;
  }
}

// The second modulo keeps the result within 0..86399 for negative ticks too. For example, -10 s
// gives -10 % 86400 = -10, then (-10 + 86400) % 86400 = 86390.
std::int64_t SecondsOfDay(std::int64_t ticks) {
  const std::int64_t seconds = ticks / kTicksPerSecond;
  return ((seconds % kDaySeconds) + kDaySeconds) % kDaySeconds;
}

}  // namespace

OnlineMonitor::OnlineMonitor(const Ports& ports) : p_(ports) {}

// Both timers were started with *this as their client, so they are stopped before the object goes
// away.
OnlineMonitor::~OnlineMonitor() {
  p_.timers.Stop(timer_id::kPeriodicStore);
  p_.timers.Stop(timer_id::kOfflineCheck);
}

void OnlineMonitor::OnTimer(int id) {
  if (id == timer_id::kPeriodicStore) PeriodicStore();
  if (id == timer_id::kOfflineCheck) CheckStoppedUnits();
}

// Units outside 0..200 count as inactive instead of indexing past the settings' array.
bool OnlineMonitor::Active(int unit) const {
  return unit >= 0 && unit < kUnitCount &&
         p_.settings.activeCradles[static_cast<std::size_t>(unit)] != 0;
}

// A false filter drops the alert. Each queued mail also restarts the pump.
void OnlineMonitor::Queue(bool filter, const std::string& subject) {
  if (!filter) return;
  p_.alerts.QueueMail(subject);
  p_.alerts.StartMailPump();
}

void OnlineMonitor::OnLinkMessage(link::LinkMessage message, int first, int /*second*/) {
  switch (message) {
    case link::LinkMessage::kOnlineRecordStarted:
      if (units_[Clamp(first)].groupId == 0) OnOnlineData(first);
      break;
    case link::LinkMessage::kOnlineSampleStored:
      // Only unit identifiers 1..200 are monitored; unit 0 is the slot that Clamp uses for bad
      // ids.
      if (first < 1 || first > 200) return;
      // A sample can arrive before its record-started message, so the group is made here if it is
      // still missing.
      if (units_[Clamp(first)].groupId == 0) OnOnlineData(first);
      AppendLatest(first);
      OnUnitUpdated(first, false);
      break;
    case link::LinkMessage::kCradleSetupChanged: {
      // The cradle was set up anew: what it recorded so far goes to the backup folder.
      const int unit = p_.link.cradleRecord().CradleID;
      const UnitState& s = units_[Clamp(unit)];
      if (s.groupId != 0) {
        p_.store.StoreToBackup(s.groupId);
        ForgetUnit(unit);
      }
      break;
    }
    default:
      break;
  }
}

// The first unit to come online starts the store timer and sets lastStoreTicks_ to now, so its
// first ordinary store follows 15 minutes later.
void OnlineMonitor::OnOnlineData(int u) {
  if (u < 1 || u > 200) return;
  if (!p_.timers.IsRunning(timer_id::kPeriodicStore)) {
    (void)p_.timers.Start(timer_id::kPeriodicStore, kStoreTickMs, *this);
    lastStoreTicks_ = p_.clock.NowLocalTicks();
  }
  const link::OnlineCollector& online = p_.link.online();
  const link::OnlineRecord& record = online.Record(u);
  const std::string name = Trimmed(record.comment);
  // The group is named from the trimmed logger comment plus the unit, for example comment "
  // Freezer " and unit 7 give "Freezer(7)". If no group can be made, the unit stays unmonitored.
  DataSetRecord* group = p_.data.AddGroup(name + "(" + std::to_string(u) + ")");
  if (group == nullptr) return;
  UnitState& s = units_[static_cast<std::size_t>(u)];
  // The state is reset before use, so flags from an earlier session of this unit do not carry
  // over.
  s = {};
  s.groupId = group->id;
  s.linkState = UnitState::kOnline;
  group->comment = name;
  group->startTime = online.FirstSampleTime(u);
  group->interval = static_cast<std::uint16_t>(online.Interval(u));
  group->serialNumber = record.loggerSerial;
  group->batteryVoltage = static_cast<float>(record.battery);
  group->secondVoltage = static_cast<float>(record.secondVoltage);
  group->unitIdentifier = static_cast<std::uint8_t>(u);
  const std::uint32_t groupId = group->id;
  for (int k = 0; k < online.ChannelCount(u); ++k) {
    const link::OnlineChannelInfo info = online.OnlineChannel(u, k);
    DataSetRecord* c = p_.data.AddChannel(
        groupId, {}, {}, info.name, static_cast<std::uint16_t>(online.Interval(u)), info.unit,
        online.FirstSampleTime(u), -1, info.userIndex, info.sensorId);
    // A channel that could not be added is skipped, which leaves the group with fewer channels
    // than the link reports.
    if (c == nullptr) continue;
    c->batteryVoltage = static_cast<float>(record.battery);
    c->secondVoltage = static_cast<float>(record.secondVoltage);
    c->unitIdentifier = static_cast<std::uint8_t>(u);
    c->comment = name;
    c->serialNumber = record.loggerSerial;
    c->lowAlarm = static_cast<float>(info.alarmLow);
    c->highAlarm = static_cast<float>(info.alarmHigh);
    c->lineColour = LineColourOf(info.sensorId);
    c->outOfRangeCount = 0;
    c->alertSent = 0;
  }
  group = p_.data.FindRecord(groupId);
  p_.views.UnitOnline(u, *group);
  // The lowest_ and highest_ range bounds the loop in CheckStoppedUnits.
  lowest_ = std::min(lowest_, u);
  highest_ = std::max(highest_, u);
  // Without today's file the store starts the unit's day afresh.
  (void)p_.store.ContinueToday(*group, p_.data.ChannelsOf(groupId));
  // A day file continued from earlier starts the group before the link's record.
  if (group->interval > 0) {
    // This converts the gap between the link's first sample and the group's start into intervals.
    // For example, a day file starting 10 h earlier with a 60 s interval gives 36000 / 60 = 600,
    // so sample 0 is placed at position 600. While the start time is still the link's first
    // sample, the shift is 0.
    const double shift =
        static_cast<double>(online.FirstSampleTime(u).ticks - group->startTime.ticks) /
        kTicksPerSecond / group->interval;
    s.positionOffset = std::round(shift);
  }
  if (!p_.timers.IsRunning(timer_id::kOfflineCheck)) {
    (void)p_.timers.Start(timer_id::kOfflineCheck, kOfflineCheckMs, *this);
  }
}

// Only the newest value of each link channel is taken. Link channels and group channels are paired
// by index, up to the smaller of the two counts.
void OnlineMonitor::AppendLatest(int u) {
  const UnitState& s = units_[static_cast<std::size_t>(u)];
  DataSetRecord* group = p_.data.FindRecord(s.groupId);
  if (group == nullptr) return;
  const link::OnlineRecord& record = p_.link.online().Record(u);
  group->batteryVoltage = static_cast<float>(record.battery);
  group->secondVoltage = static_cast<float>(record.secondVoltage);
  const std::vector<DataSetRecord*> channels = p_.data.ChannelsOf(s.groupId);
  const std::size_t n = std::min(channels.size(), static_cast<std::size_t>(record.channelCount));
  for (std::size_t k = 0; k < n; ++k) {
    const link::OnlineChannelData& from = record.channels[k];
    DataSetRecord& to = *channels[k];
    if (from.sampleNumbers.empty() || !to.positions || !to.values) continue;
    const auto position = static_cast<float>(from.sampleNumbers.back() + s.positionOffset);
    const auto value = static_cast<float>(from.values.back());
    // A position that is not past the last stored one is a repeat or out of order and is dropped.
    if (!to.positions->empty() && position <= to.positions->back()) continue;
    // The same window as the link keeps: one day and a minute of readings.
    if (!to.positions->empty() && group->interval > 0 &&
        (position - to.positions->front()) * group->interval >
            link::OnlineCollector::kWindowSeconds) {
      // At most one oldest point leaves for each reading appended.
      to.positions->erase(to.positions->begin());
      to.values->erase(to.values->begin());
    }
    to.positions->push_back(position);
    to.values->push_back(value);
    if (to.values->size() == 1) {
      to.minimum = to.maximum = value;
    } else {
      to.minimum = std::min(to.minimum, value);
      to.maximum = std::max(to.maximum, value);
    }
    to.batteryVoltage = group->batteryVoltage;
    to.secondVoltage = group->secondVoltage;
  }
}

// The last reading's time is rebuilt as the group start plus its last position times the interval.
void OnlineMonitor::OnUnitUpdated(int u, bool keepState) {
  if (u < 1 || u > 200) return;
  UnitState& s = units_[static_cast<std::size_t>(u)];
  const DataSetRecord* group = p_.data.FindRecord(s.groupId);
  std::int64_t lastTicks = 0;
  bool hasReading = false;
  if (group != nullptr) {
    const std::vector<DataSetRecord*> channels = p_.data.ChannelsOf(s.groupId);
    if (!channels.empty() && channels.front()->positions && !channels.front()->positions->empty()) {
      const std::int64_t seconds =
          static_cast<std::int64_t>(channels.front()->positions->back()) * group->interval;
      lastTicks = group->startTime.ticks + seconds * kTicksPerSecond;
      hasReading = true;
    }
  }
  // A receiver passes each reading on one interval late: the first frame after a silence
  // brings the last reading from before it, which does not make the unit online again.
  const bool fresh =
      hasReading && group->interval > 0 &&
      (p_.clock.NowLocalTicks() - lastTicks) / (std::int64_t{group->interval} * kTicksPerSecond) <
          kOfflineIntervals;
  // When keepState is true, the back-online mail is still queued, but the unit's state and mark
  // are left as they are.
  if (s.offline != 0 && Active(u) && fresh) {
    if (!keepState) {
      s.linkState = UnitState::kOnline;
      s.offline = 0;
      s.alarmShown = 0;
      p_.views.UnitMarked(u, false);
    }
    Queue(p_.settings.mail.alertOnLostConnection != 0,
          AlertTexts::BackOnline(p_.settings.mail.subjectPrefix, group->name));
  }
  if (hasReading) {
    p_.views.UnitReadings(u, analysis::FormatDateTime(analysis::DateTime::FromTicks(lastTicks),
                                                      p_.settings.dateFormat, false));
  }
  EvaluateUnit(u);
  UpdateSiren();
}

// Any nonzero value reads as closed. A sensor type beyond the catalogue falls back to the external
// contact's texts.
std::string OnlineMonitor::StateText(const DataSetRecord& channel, float value) const {
  const bool closed = value != 0.0F;
  const auto& entry =
      p_.settings.catalogue[channel.sensorType < sensors::kCatalogueSize ? channel.sensorType
                                                                         : kExternalContact];
  return closed ? entry.closeText : entry.openText;
}

// Returns -1 for a bad unit, or for a unit that is not monitored or has no channels, 0 when no
// group is found or nothing is in alarm, and 1 on any sensor, battery or offline alarm. A channel
// that is skipped still lifts the result from -1 to 0.
int OnlineMonitor::EvaluateUnit(int u) {
  if (u < 1 || u > 200) return -1;
  UnitState& s = units_[static_cast<std::size_t>(u)];
  DataSetRecord* group = p_.data.FindRecord(s.groupId);
  if (group == nullptr) return 0;
  const settings::MailSettings& mail = p_.settings.mail;
  const std::string& prefix = mail.subjectPrefix;
  const bool sensorAlerts = mail.alertOnSensorAlarm != 0;
  const int delay = mail.alertDelay;
  const bool allowed = AlarmTriggerAllows(u);
  int result = -1;
  const std::vector<DataSetRecord*> channels = p_.data.ChannelsOf(s.groupId);
  for (std::size_t k = 0; k < channels.size() && s.linkState != UnitState::kNotMonitored; ++k) {
    result = std::max(result, 0);
    DataSetRecord& c = *channels[k];
    if (!c.values || c.values->empty() || c.pairedByte != 0) continue;
    const float x = c.values->back();
    const float lo = c.lowAlarm;
    const float hi = c.highAlarm;
    // A measured value is in range including its limits. An external contact alarms when it equals
    // either limit, and a cradle contact only when it equals the low limit.
    bool inRange = lo <= x && x <= hi;
    if (c.sensorType == kExternalContact) inRange = x != lo && x != hi;
    if (c.sensorType == kCradleContact) inRange = x != lo;
    // The first three channels have their own flags. The cradle contact and any channel after the
    // third share contactAlarm.
    std::uint8_t& flag = c.sensorType == kCradleContact ? s.contactAlarm
                         : k < s.channelAlarm.size()    ? s.channelAlarm[k]
                                                        : s.contactAlarm;
    // An "alarm off" mail goes out only if an alarm mail was sent for this channel; the count and
    // the start mark are reset either way.
    if (inRange) {
      if (flag != 0) {
        if (sensorAlerts && c.alertSent != 0) {
          Queue(true, AlertTexts::AlarmOff(prefix, group->name, c.name));
          c.alertSent = 0;
        }
        flag = 0;
        if (c.sensorType == kCradleContact) p_.views.UnitMarked(u, false);
      }
      c.outOfRangeCount = 0;
      c.extraWord3 = 0;
      continue;
    }
    // A blocked trigger leaves the channel uncounted and unflagged, and it does not raise the
    // result.
    if (!allowed) continue;
    // The extraWord3 start mark ensures the cradle mark is set only once for each spell out of
    // range. With an alert delay of 3, the mail goes out on the third out-of-range evaluation.
    if (IsContact(c.sensorType)) {
      // Counted like a measured sensor, so that the alert delay holds for inputs too.
      c.outOfRangeCount = static_cast<std::uint16_t>(std::min(c.outOfRangeCount + 1, 0xFFFF));
      if (c.extraWord3 == 0) {
        c.extraWord3 = 1;
        flag = 1;
        if (c.sensorType == kCradleContact) p_.views.UnitMarked(u, true);
      }
      if (c.alertSent == 0 && c.outOfRangeCount >= delay && sensorAlerts) {
        Queue(true, AlertTexts::InputAlarm(prefix, group->name, c.name, StateText(c, x)));
        c.alertSent = 1;
      }
      result = 1;
      continue;
    }
    // Once the alarm has reached the delay, counting stops and no further mail is sent.
    if (flag != 0 && c.outOfRangeCount >= delay) {
      result = 1;
      continue;
    }
    // The count saturates at 0xFFFF instead of wrapping to 0, which would restart the delay.
    c.outOfRangeCount = static_cast<std::uint16_t>(std::min(c.outOfRangeCount + 1, 0xFFFF));
    c.extraWord3 = 1;
    flag = 1;
    if (sensorAlerts && c.outOfRangeCount >= delay && c.alertSent == 0) {
      Queue(true, AlertTexts::SensorAlarm(prefix, group->name, c.name, x > hi, x, c.unit));
      c.alertSent = 1;
    }
    result = 1;
  }
  if (s.linkState != UnitState::kNotMonitored) {
    const bool batteryAlerts = mail.alertOnLowBattery != 0;
    // Each crossing of 3.0 V queues a single mail, because the lowBattery flag records which side
    // the unit is on.
    if (group->batteryVoltage >= kLowBatteryVolts && s.lowBattery != 0) {
      s.lowBattery = 0;
      Queue(batteryAlerts, AlertTexts::BatteryOk(prefix, group->name));
    } else if (group->batteryVoltage < kLowBatteryVolts && s.lowBattery == 0) {
      group->extraWord3 = 1;
      s.lowBattery = 1;
      Queue(batteryAlerts, AlertTexts::LowBattery(prefix, group->name));
    }
    if (s.lowBattery != 0) result = 1;
    const bool lostAlerts = mail.alertOnLostConnection != 0;
    // CheckStoppedUnits sets kOffline; the offline flag makes the lost-connection mail go out once
    // per silence.
    if (s.linkState == UnitState::kOffline && s.offline == 0) {
      s.offline = 1;
      group->extraWord3 = 1;
      Queue(lostAlerts, AlertTexts::StoppedSending(prefix, group->name));
      result = 1;
    } else if (s.linkState != UnitState::kOffline && s.offline != 0) {
      s.offline = 0;
      Queue(lostAlerts, AlertTexts::BackOnline(prefix, group->name));
    }
    // An alarm lights the unit up and sounds the siren once as it begins; the user may put
    // the mark out while the alarm lasts.
    if (s.linkState != UnitState::kOffline) {
      if (result == 1 && s.linkState != UnitState::kInAlarm) {
        s.linkState = UnitState::kInAlarm;
        s.alarmShown = 1;
        p_.views.UnitMarked(u, true);
      } else if (result != 1 && s.linkState == UnitState::kInAlarm) {
        s.linkState = UnitState::kOnline;
        s.alarmShown = 0;
        p_.views.UnitMarked(u, false);
      }
    }
  }
  p_.views.UnitEvaluated(u, result);
  return result;
}

// When triggers are enabled, an alarm is allowed only if every selected kind has a channel and
// every such channel is out of its limits. A channel of a kind that is not selected lifts the
// restriction. Here a value equal to a limit counts as out.
bool OnlineMonitor::AlarmTriggerAllows(int u) const {
  const settings::AlarmTriggerSettings& t = p_.settings.alarmTriggers;
  if (t.enabled == 0) return true;
  const UnitState& s = units_[Clamp(u)];
  const std::vector<const DataSetRecord*> channels = std::as_const(p_.data).ChannelsOf(s.groupId);
  // Kinds: temperature, humidity, external, contact.
  std::array<bool, 4> present{};
  const std::array<bool, 4> selected = {t.internalTemperature != 0, t.internalHumidity != 0,
                                        t.externalSensor != 0, t.cradleContact != 0};
  bool allOut = true;
  for (const DataSetRecord* c : channels) {
    if (c->pairedByte != 0 || !c->values || c->values->empty()) continue;
    // Sensor type 1 is counted as temperature, 2 as humidity and 3 as contact; every other type,
    // type 5 included, is counted as external.
    const std::size_t kind = c->sensorType == 1                ? 0
                             : c->sensorType == 2              ? 1
                             : c->sensorType == kCradleContact ? 3
                                                               : 2;
    if (!selected[kind]) return true;
    present[kind] = true;
    const float x = c->values->back();
    const bool out = IsContact(c->sensorType) ? (x == c->lowAlarm || x == c->highAlarm)
                                              : (x <= c->lowAlarm || x >= c->highAlarm);
    allOut = allOut && out;
  }
  if (present != selected) return true;
  return allOut;
}

// Each second, a unit that was deactivated in the settings is stored and then forgotten. While
// lowest_ stays 200 and highest_ stays 1, the loop runs no times.
void OnlineMonitor::CheckStoppedUnits() {
  const std::int64_t now = p_.clock.NowLocalTicks();
  for (int u = lowest_; u <= highest_; ++u) {
    UnitState& s = units_[static_cast<std::size_t>(u)];
    if (s.groupId == 0) continue;
    if (!Active(u) && s.linkState != UnitState::kNotMonitored) {
      (void)p_.store.StoreGroup(s.groupId, false, false);
      ForgetUnit(u);
      continue;
    }
    const DataSetRecord* group = p_.data.FindRecord(s.groupId);
    const auto channels = p_.data.ChannelsOf(s.groupId);
    if (group == nullptr || group->interval == 0 || channels.empty() ||
        !channels.front()->positions || channels.front()->positions->empty()) {
      continue;
    }
    const std::int64_t last =
        group->startTime.ticks + static_cast<std::int64_t>(channels.front()->positions->back()) *
                                     group->interval * kTicksPerSecond;
    // The same rule as the fresh test: five whole intervals without a reading make the unit
    // offline.
    const std::int64_t intervals = (now - last) / (std::int64_t{group->interval} * kTicksPerSecond);
    if (intervals >= kOfflineIntervals) {
      if (s.linkState != UnitState::kOffline) {
        s.linkState = UnitState::kOffline;
        s.alarmShown = 1;
        p_.views.UnitMarked(u, true);
      }
      EvaluateUnit(u);
      UpdateSiren();
    }
  }
}

// The loop stops at the first unit whose alarm mark is still shown. sirenPlaying_ records the
// alarm even when the user has turned the siren off.
void OnlineMonitor::UpdateSiren() {
  bool alarm = false;
  for (int u = 1; u <= 200 && !alarm; ++u) {
    const UnitState& s = units_[static_cast<std::size_t>(u)];
    alarm = (s.linkState == UnitState::kInAlarm || s.linkState == UnitState::kOffline) &&
            s.alarmShown == 1;
  }
  sirenPlaying_ = alarm;
  if (alarm && sirenEnabled_) {
    if (!p_.siren.IsSirenPlaying()) p_.siren.StartSiren();
  } else if (p_.siren.IsSirenPlaying()) {
    p_.siren.StopSiren();
  }
}

void OnlineMonitor::ToggleSiren() {
  sirenEnabled_ = !sirenEnabled_;
  UpdateSiren();
}

void OnlineMonitor::PeriodicStore() {
  const std::int64_t now = p_.clock.NowLocalTicks();
  // The midnight window is the last 60 s of the day, for example 23:59:30 gives 86370 >= 86340. A
  // store there ignores the 15-minute wait and is flagged as the day's last.
  const bool midnight = SecondsOfDay(now) >= kDaySeconds - 60;
  if (!midnight && now - lastStoreTicks_ < kStoreEverySeconds * kTicksPerSecond) return;
  p_.store.StoreAll(midnight);
  lastStoreTicks_ = now;
}

// The group is removed before the views are told and before the link record is reset, so the views
// can still look the unit up by id.
void OnlineMonitor::ForgetUnit(int u) {
  if (u < 1 || u > 200) return;
  UnitState& s = units_[static_cast<std::size_t>(u)];
  if (s.groupId != 0) p_.data.RemoveGroup(s.groupId);
  p_.views.UnitRemoved(u);
  p_.link.online().ResetOnlineRecord(u);
  s = {};
  // The range of units seen online shrinks past units that no longer send.
  while (highest_ > lowest_ && !p_.link.online().Record(highest_).InUse() &&
         units_[static_cast<std::size_t>(highest_)].groupId == 0) {
    --highest_;
  }
  while (lowest_ < highest_ && !p_.link.online().Record(lowest_).InUse() &&
         units_[static_cast<std::size_t>(lowest_)].groupId == 0) {
    ++lowest_;
  }
  // A range reduced to one unit that has no group is reset to the empty 200..1, as at start.
  if (lowest_ == highest_ && units_[static_cast<std::size_t>(lowest_)].groupId == 0) {
    lowest_ = 200;
    highest_ = 1;
  }
  UpdateSiren();
}

}  // namespace orv::doc
