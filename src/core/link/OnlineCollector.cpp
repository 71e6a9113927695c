/*
 * Gathers cradle transmissions into one rolling record per cradle ID, and decodes each against the
 * link's current cradle record. OnCradleFrame filters frames by cradle activity, sub-type and body
 * size. It hands sample bytes to OnlineSample directly for kinds below 4, and one frame late for
 * receiver frames. OnlineSample checks that a record in use still belongs to the same logger with
 * the same setup, and starts a record when none is in use. It then numbers the sample from its
 * time and the interval, drops the oldest sample once the window is exceeded, and converts every
 * channel. OnlineChannel builds the names, ranges and alarm limits the views show for one channel.
 */
#include "link/OnlineCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/DateTimeSpan.h"
#include "link/CTessadyn.h"

namespace orv::link {
namespace {

namespace st = sensors::sensor_type;
namespace os = online_sensor;
using analysis::kTicksPerSecond;
// Offset of the sample bytes inside a kind 0-3 body, indexed by kind.
constexpr std::size_t kShortSampleOffset[4] = {45, 57, 57, 57};
// The sample sits at offset 64, so its four raw bytes stay inside the 75-byte receiver frame.
constexpr std::size_t kReceiverSampleOffset = 64;
constexpr std::size_t kReceiverFrameLength = 75;

// Formats into a 200-byte buffer, so snprintf cuts a longer message short.
std::string Joined(const char* before, int id, const char* after) {
  char text[200];
  std::snprintf(text, sizeof text, "%s %d %s", before, id, after);
  return text;
}

}  // namespace

// Ids outside 0-200 get a shared empty record that is never written, instead of an index past the
// array.
const OnlineRecord& OnlineCollector::Record(int id) const {
  static const OnlineRecord kEmpty;
  return id >= 0 && id < kRecordCount ? records_[static_cast<std::size_t>(id)] : kEmpty;
}

void OnlineCollector::ResetOnlineRecord(int id) {
  if (id >= 0 && id < kRecordCount) records_[static_cast<std::size_t>(id)] = {};
}

// An invalid id answers with the link's current time, not a stored one.
analysis::DateTime OnlineCollector::FirstSampleTime(int id) const {
  if (!ValidId(id)) return link_.Now();
  return Record(id).firstSampleTime;
}

int OnlineCollector::Interval(int id) const { return ValidId(id) ? Record(id).interval : 0; }

int OnlineCollector::ChannelCount(int id) const {
  return ValidId(id) ? Record(id).channelCount : 0;
}

void OnlineCollector::OnCradleFrame(int kind, std::span<const std::uint8_t> body,
                                    const analysis::DateTime& now) {
  // Frames from cradle IDs the settings mark inactive are dropped before any decoding.
  const CradleStatusInfo& c = link_.cradleRecord();
  if (!link_.linkSettings().CradleActive(c.CradleID)) return;
  // Kinds 0-3 carry their own sample. Only sub-type 5 cradles are read, taking four bytes with the
  // ten-bit flag and three without, and a body too short for that span is ignored.
  if (kind < 4) {
    if (c.SubType() != 5) return;
    const std::size_t at = kShortSampleOffset[kind];
    const std::size_t size = c.tenBit ? 4 : 3;
    if (body.size() < at + size) return;
    OnlineSample(body.subspan(at, size), c.digitalState, now);
    return;
  }
  // Ordinary 131-byte statuses of kind 4 carry no sample; a receiver's unit frame carries one
  // when it announces any. Its sample is held until the unit's next one arrives.
  if (body.size() != kReceiverFrameLength || !link_.ReceiverMode() || c.NumberOfSamples == 0) {
    return;
  }
  if (c.SubType() != 5) return;
  // The new transmission joins the queue, and every entry but the newest is stored, so exactly one
  // waits after each frame. A unit's first frame therefore stores nothing. The waiting sample is
  // later decoded with the cradle record current at that later time.
  OnlineRecord& r = records_[c.CradleID];
  PendingTransmission t;
  // All four raw bytes are copied whatever the ten-bit flag; the span handed on later takes three
  // or four of them.
  std::copy_n(body.begin() + kReceiverSampleOffset, t.raw.size(), t.raw.begin());
  t.digitalState = c.digitalState;
  t.time = now;
  r.pending.push_back(t);
  while (r.pending.size() > 1) {
    const PendingTransmission oldest = r.pending.front();
    r.pending.pop_front();
    OnlineSample(std::span<const std::uint8_t>(oldest.raw.data(), c.tenBit ? 4 : 3),
                 oldest.digitalState, oldest.time);
  }
}

// Counts the channels the sensor byte switches on, plus one digital channel when the cradle
// reports digital input and its kind is not 0. StartRecord builds the same list.
int OnlineCollector::ExpectedChannelCount() const {
  const CradleStatusInfo& c = link_.cradleRecord();
  return c.channels.count + (c.digitalInputPresent && c.kind != 0 ? 1 : 0);
}

// Ids below 4 never use a user slot, and neither do ids 4-14 from a cradle at version 10 or above.
// Any other id takes the slot named in the logger record.
std::uint8_t OnlineCollector::UserIndexFor(std::uint8_t sensorId) const {
  if (sensorId < 4) return sensors::kNoUserSlot;
  if (link_.cradleRecord().version >= 10.0 && sensorId <= 14) return sensors::kNoUserSlot;
  return link_.loggerRecord().userSensorIndex;
}

// The setup counts as changed when the interval, the channel count, or any switched-on channel's
// sensor id or user slot differs from the cradle record. The trailing digital channel is covered
// only by the count.
bool OnlineCollector::SetupChanged(const OnlineRecord& r) const {
  const CradleStatusInfo& c = link_.cradleRecord();
  if (r.interval != c.interval || r.channelCount != ExpectedChannelCount()) return true;
  for (int k = 0; k < c.channels.count; ++k) {
    const OnlineChannelData& ch = r.channels[static_cast<std::size_t>(k)];
    const std::uint8_t id = c.channels.ids[static_cast<std::size_t>(k)];
    if (ch.sensorId != id || ch.userIndex != UserIndexFor(id)) return true;
  }
  return false;
}

// The status text is set first, so it is already in place when the three link-state notifications
// go out.
void OnlineCollector::Conflict(const std::string& message) {
  link_.SetStatusText(message);
  link_.Notify(LinkMessage::kLinkState, link_state::kStarted, 0);
  link_.Notify(LinkMessage::kLinkState, link_state::kStatusTextChanged, 0);
  link_.Notify(LinkMessage::kLinkState, link_state::kDeviceIdentified, 0);
}

// Replaces the record with a fresh one stamped from the cradle record at the given time. Channels
// follow the cradle's recording order, with the digital channel last.
void OnlineCollector::StartRecord(OnlineRecord& r, const analysis::DateTime& time) {
  const CradleStatusInfo& c = link_.cradleRecord();
  // Transmissions still held for this cradle belong to the new record.
  std::deque<PendingTransmission> pending = std::move(r.pending);
  r = {};
  r.pending = std::move(pending);
  r.comment = c.Comment;
  r.loggerSerial = c.loggerSerial;
  r.firstSampleTime = time;
  r.interval = c.interval;
  r.battery = c.battery;
  r.secondVoltage = c.secondVoltage;
  for (int k = 0; k < c.channels.count; ++k) {
    OnlineChannelData& ch = r.channels[static_cast<std::size_t>(r.channelCount++)];
    ch.sensorId = c.channels.ids[static_cast<std::size_t>(k)];
    ch.userIndex = UserIndexFor(ch.sensorId);
  }
  if (c.digitalInputPresent && c.kind != 0) {
    OnlineChannelData& ch = r.channels[static_cast<std::size_t>(r.channelCount++)];
    ch.sensorId = os::kDigital;
    ch.userIndex = sensors::kNoUserSlot;
  }
}

// The digital channel's value is its state, 0 or 1. Every other id goes through the cradle
// converter with the raw code narrowed to 16 bits. The result is then mapped through the user
// definitions only for external, non-logger-defined sensors whose slot is below the slot count,
// and only when those definitions exist.
double OnlineCollector::ConvertChannel(std::uint8_t sensorId, std::uint8_t userIndex, int raw,
                                       bool digitalState) const {
  if (sensorId == os::kDigital) return digitalState ? 1.0 : 0.0;
  const sensors::SensorConverter& converter = link_.deviceStatus().cradleConverter();
  double value = converter.ConvertRaw(sensorId, static_cast<std::int16_t>(raw));
  const sensors::CSensorsDefinition* users = link_.deviceStatus().sources().userSensors;
  if (sensorId != os::kTemperature && sensorId != os::kHumidity &&
      userIndex < sensors::kUserSlotCount && sensorId != st::kLoggerDefined && users != nullptr) {
    value = users->MapBaseValue(userIndex, value);
  }
  return value;
}

void OnlineCollector::OnlineSample(std::span<const std::uint8_t> bytes, bool digitalState,
                                   const analysis::DateTime& time) {
  const CradleStatusInfo& c = link_.cradleRecord();
  const int id = c.CradleID;
  // Ids outside 1-200 are dropped without notice.
  if (!ValidId(id)) return;
  OnlineRecord& r = records_[static_cast<std::size_t>(id)];
  // A record in use must belong to the same logger serial. A changed setup sends the setup-changed
  // notice, resets the record and drops this sample. A transmission from another logger under this
  // ID is dropped and the record is kept.
  if (r.InUse()) {
    if (r.loggerSerial == c.loggerSerial) {
      if (SetupChanged(r)) {
        link_.Notify(LinkMessage::kCradleSetupChanged, 0, 0);
        Conflict(Joined("The setup of Cradle ID", id,
                        "has been changed.\nThe data that was recorded until now is saved "
                        "under a backup folder."));
        ResetOnlineRecord(id);
        return;
      }
    } else {
      Conflict(Joined("A transmission from one or more Tessadyns with the same ID as Cradle ID", id,
                      "has been discarded."));
      return;
    }
  }
  // A unit without an interval gives its samples no place in time.
  if (c.interval == 0) return;
  // If the new record ends up with no channels it stays unused: no start notice is sent, and the
  // next sample tries again.
  if (!r.InUse()) {
    StartRecord(r, time);
    if (r.channelCount == 0) return;
    link_.Notify(LinkMessage::kOnlineRecordStarted, id, 0);
  }
  // Raw readings: external, temperature, humidity; with the ten-bit flag the first byte
  // holds the top two bits of each.
  int raw[3] = {0, 0, 0};
  // Ten-bit example: a first byte of 0x27 gives top bits 3, 1 and 2, so a second byte of 0x10
  // yields raw[0] = 0x310 = 784. Fewer than three bytes drop the sample.
  if (c.tenBit && bytes.size() >= 4) {
    raw[0] = ((bytes[0] & 0x03) << 8) | bytes[1];
    raw[1] = (((bytes[0] >> 2) & 0x03) << 8) | bytes[2];
    raw[2] = (((bytes[0] >> 4) & 0x03) << 8) | bytes[3];
  } else if (bytes.size() >= 3) {
    raw[0] = bytes[0];
    raw[1] = bytes[1];
    raw[2] = bytes[2];
  } else {
    return;
  }
  // Battery readings are refreshed before the repeat check, so even a repeated transmission
  // updates them.
  r.battery = c.battery;
  r.secondVoltage = c.secondVoltage;

  // The sample number is the elapsed time in intervals, rounded to a whole number: with a 60 s
  // interval, 125 s after the first sample gives k = 2.
  const double elapsed =
      static_cast<double>(time.ticks - r.firstSampleTime.ticks) / kTicksPerSecond;
  const double k = std::round(elapsed / r.interval);
  const OnlineChannelData& first = r.channels[0];
  bool window = false;
  // Channel 0's numbers stand for all channels, because the loop below appends to and trims every
  // channel together. A k not above the last stored one is a repeat. With a 60 s interval and a
  // first kept number of 0, k = 1442 spans 86,520 s, which is over 86,460 s. Each channel then
  // drops its oldest sample, and only one is dropped per new sample.
  if (!first.sampleNumbers.empty()) {
    if (k <= first.sampleNumbers.back()) return;  // a repeat
    window = (k - first.sampleNumbers.front()) * r.interval > kWindowSeconds;
  }
  for (int i = 0; i < r.channelCount; ++i) {
    OnlineChannelData& ch = r.channels[static_cast<std::size_t>(i)];
    if (window && !ch.sampleNumbers.empty()) {
      ch.sampleNumbers.erase(ch.sampleNumbers.begin());
      ch.values.erase(ch.values.begin());
    }
    // Temperature reads raw[1] and humidity raw[2]. External and digital channels read raw[0],
    // which the digital conversion ignores.
    int code = raw[0];
    if (ch.sensorId == os::kTemperature) code = raw[1];
    if (ch.sensorId == os::kHumidity) code = raw[2];
    ch.sampleNumbers.push_back(k);
    ch.values.push_back(ConvertChannel(ch.sensorId, ch.userIndex, code, digitalState));
  }
  link_.Notify(LinkMessage::kOnlineSampleStored, id, 0);
}

// An out-of-range channel index falls back to channel 0. The data field points at the stored
// channel, so it reflects later samples and resets of that record.
OnlineChannelInfo OnlineCollector::OnlineChannel(int id, int k) const {
  OnlineChannelInfo info;
  if (!ValidId(id)) return info;
  const OnlineRecord& r = Record(id);
  if (k < 0 || k >= r.channelCount) k = 0;
  const OnlineChannelData& ch = r.channels[static_cast<std::size_t>(k)];
  info.data = &ch;
  info.sensorId = ch.sensorId;
  info.userIndex = ch.userIndex;
  const DeviceStatus& status = link_.deviceStatus();
  const CradleStatusInfo& c = link_.cradleRecord();
  const sensors::CSensorsDefinition* users = status.sources().userSensors;
  // Names and ranges come from the first case that matches. A defined user slot on an id above 3
  // uses its base type's range, mapped through the slot. A logger-defined sensor on a ten-bit
  // cradle whose logger external type lies outside 4-14 uses the cradle's definition. Any other
  // channel uses the catalogue.
  if (users != nullptr && users->IsDefined(ch.userIndex) && ch.sensorId > 3) {
    const auto& slot = users->slot(ch.userIndex);
    info.name = slot.name;
    info.unit = slot.unit;
    const auto range = status.Range(slot.baseType);
    info.rangeLow = users->MapBaseValue(ch.userIndex, range.low);
    info.rangeHigh = users->MapBaseValue(ch.userIndex, range.high);
  } else if (c.tenBit && ch.sensorId == st::kLoggerDefined &&
             !(status.logger().channels.externalType >= 4 &&
               status.logger().channels.externalType <= 14)) {
    info.name = c.definition.name;
    info.unit = c.definition.unit;
    info.rangeLow = c.definition.Coefficient1();
    // E.g. coefficients -10 and 0.1 give a range of -10 to 78.4.
    info.rangeHigh = c.definition.Coefficient2() * 884 + c.definition.Coefficient1();
  } else {
    // Ids past the catalogue borrow entry 4's unit, short name and range, but show the name
    // SetupAgain.
    const std::uint8_t shown = ch.sensorId < sensors::kCatalogueSize ? ch.sensorId : 4;
    const auto& entry = status.catalogue()[shown];
    info.name = ch.sensorId < sensors::kCatalogueSize ? entry.displayName : "SetupAgain";
    info.unit = entry.unit;
    info.secondName = entry.shortName;
    // Ten-bit cradles use fixed ranges for catalogue entries 1 and 4 instead of the status range.
    if (c.tenBit && shown == 1) {
      info.rangeLow = -40;
      info.rangeHigh = 80;
    } else if (c.tenBit && shown == 4) {
      info.rangeLow = -50;
      info.rangeHigh = 110;
    } else {
      const auto range = status.Range(shown);
      info.rangeLow = range.low;
      info.rangeHigh = range.high;
    }
  }
  // Alarm limits come from the cradle's converted limits by channel kind. Every channel that is
  // not temperature, humidity or digital, logger-defined ones included, uses the external pair.
  const Limits& l = c.alarmLimits;
  if (ch.sensorId == os::kTemperature) {
    info.alarmLow = l[kTemperatureLow];
    info.alarmHigh = l[kTemperatureHigh];
  } else if (ch.sensorId == os::kHumidity) {
    info.alarmLow = l[kHumidityLow];
    info.alarmHigh = l[kHumidityHigh];
  } else if (ch.sensorId == os::kDigital) {
    info.alarmLow = !c.furtherFlags[0] ? -1.0 : (c.furtherFlags[1] ? 1.0 : 0.0);
    info.hasHighAlarm = false;
  } else {
    info.alarmLow = l[kExternalLow];
    info.alarmHigh = l[kExternalHigh];
  }
  return info;
}

}  // namespace orv::link
