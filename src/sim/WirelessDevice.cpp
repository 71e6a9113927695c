/*
 * Simulates a wireless receiver, repeater or transmitter on a line. Incoming bytes go through a
 * RequestReader, and Handle answers the requests it completes. OnTime drives each receiver unit's
 * timed transmissions and scripted setup changes. Readings from SampleAt follow an hourly wave
 * plus seeded noise around each unit's values, coded as ten- or eight-bit raw values. nextUs_,
 * nextSetup_, silentSpan_ and counts_ run parallel to o_.units. NextDueUs tells the line when
 * OnTime must next run.
 */
#include "sim/WirelessDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "sim/RawReadings.h"

namespace orv::sim {
namespace {

// Scrambles every bit of x, so neighbouring counters give unrelated results, while the same input
// always gives the same output.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Noise in [-0.5, 0.5) from a seed and two counters.
double Noise(std::uint64_t seed, std::uint64_t a, std::uint64_t b) {
  // The top 53 bits of the hash become a fraction in [0, 1), shifted down by 0.5. The same seed
  // and counters always give the same noise, so runs repeat exactly.
  const std::uint64_t h = Mix(seed ^ Mix(a * 0x100000001B3ull + b));
  return static_cast<double>(h >> 11) * 0x1.0p-53 - 0.5;
}

struct UnitPreset {
  const char* comment;
  double temperature;
  double humidity;
  bool external;
};

constexpr UnitPreset kPresets[] = {
    {"Cold room 4°C", 4.0, 70.0, false},
    {"Freezer -18°C", -18.0, 60.0, false},
    {"Office 21°C", 21.0, 40.0, true},
    {"Incubator 37°C", 37.0, 30.0, false},
};

}  // namespace

ReceiverUnit WirelessDevice::DefaultUnit(int index, int intervalSeconds) {
  // Presets repeat by index: index 4 reuses the cold room, and index 5 the freezer.
  const UnitPreset& p = kPresets[static_cast<std::size_t>(index) % std::size(kPresets)];
  ReceiverUnit u;
  CradleState& c = u.cradle;
  c.kind = 4;
  // The id is index + 1, held to 1..200.
  c.id = static_cast<std::uint8_t>(std::clamp(index + 1, 1, 200));
  c.tenBit = true;
  c.interval = static_cast<std::uint16_t>(std::clamp(intervalSeconds, 1, 65535));
  c.sensorByte = p.external ? 0x0F : 0x06;  // ten-bit coding: 8-15 adds the external probe
  c.loggerSerial = 20000001u + static_cast<std::uint32_t>(index);
  std::string comment = p.comment;
  // Units past the presets get a numbered prefix, so repeated presets stay distinct. For example,
  // index 4 becomes "Unit 5 Cold room 4°C".
  if (index >= static_cast<int>(std::size(kPresets))) {
    comment = "Unit " + std::to_string(index + 1) + " " + comment;
  }
  c.comment = EncodeDeviceText(comment);
  // The limits are the external probe's full range, humidity from 10 to 90, and temperature 8 °C
  // either side of the preset. For the 21 °C office, the temperature limits are codes 590 and 430.
  c.limits = {static_cast<std::uint16_t>(TenBitExternalRaw(110)),
              static_cast<std::uint16_t>(TenBitTemperatureRaw(p.temperature + 8)),
              static_cast<std::uint16_t>(TenBitHumidityRaw(90)),
              static_cast<std::uint16_t>(TenBitExternalRaw(-50)),
              static_cast<std::uint16_t>(TenBitTemperatureRaw(p.temperature - 8)),
              static_cast<std::uint16_t>(TenBitHumidityRaw(10))};
  u.temperature = p.temperature;
  u.humidity = p.humidity;
  u.external = 5.0;
  // First transmissions start at 1 s and are staggered 500 ms apart, so units do not all send at
  // the same moment.
  u.firstAtMs = 1000 + 500 * static_cast<std::int64_t>(index);
  return u;
}

WirelessDevice::Options WirelessDevice::Defaults(WirelessRole role, int units,
                                                 int intervalSeconds) {
  Options o;
  o.role = role;
  switch (role) {
    case WirelessRole::kReceiver:
      o.state = {23, 1, 0x80};
      for (int i = 0; i < units; ++i) o.units.push_back(DefaultUnit(i, intervalSeconds));
      break;
    case WirelessRole::kRepeater:
      o.state = {23, 2, 0x00};
      break;
    case WirelessRole::kTransmitter:
      o.state = {21, 3, 0x40};
      break;
  }
  return o;
}

WirelessDevice::WirelessDevice(Options options)
    : o_(std::move(options)), reader_(0xEB, 0x92, o_.timing) {
  // The bare two-byte request is taken only when answerUnitRequest is set.
  if (o_.answerUnitRequest) reader_.AllowBare(0x01);
  // Every role takes opcode 0x79, with nine bytes ending in a check byte; only a receiver also
  // takes 0xF0.
  std::vector<OpcodeRule> rules = {{0x79, {{9, true}}}};
  if (o_.role == WirelessRole::kReceiver) rules.push_back({0xF0, {{1, true}}});
  reader_.SetRules(std::move(rules));
  // Only a receiver keeps units, so the per-unit vectors stay empty for the other roles.
  if (o_.role != WirelessRole::kReceiver) o_.units.clear();
  for (ReceiverUnit& u : o_.units) {
    // A kind-1 body has no room for four sample bytes before its check byte.
    if (u.cradle.kind == 1) u.cradle.tenBit = false;
    // Sorting lets OnTime take setups in order by moving nextSetup_ forward. Being stable, it
    // keeps setups at the same moment in their given order.
    std::stable_sort(u.script.setups.begin(), u.script.setups.end(),
                     [](const UnitScript::SetupChange& a, const UnitScript::SetupChange& b) {
                       return a.atMs < b.atMs;
                     });
    nextUs_.push_back(u.firstAtMs * 1000);
  }
  counts_.resize(o_.units.size());
  nextSetup_.resize(o_.units.size(), 0);
  silentSpan_.resize(o_.units.size(), -1);
}

std::string WirelessDevice::Describe() const {
  const char* role = o_.role == WirelessRole::kReceiver   ? "receiver"
                     : o_.role == WirelessRole::kRepeater ? "repeater"
                                                          : "transmitter";
  char text[96];
  // The version is stored times ten, so 23 prints as 2.3.
  std::snprintf(text, sizeof text, "%s id %u version %.1f", role,
                static_cast<unsigned>(o_.state.unitId), o_.state.versionTimes10 / 10.0);
  std::string out = text;
  if (!o_.units.empty()) out += " with " + std::to_string(o_.units.size()) + " units";
  return out;
}

void WirelessDevice::Handle(const Request& r, Line& line) {
  // Replies fall replyDelayMs after the request's last byte, and that moment also stamps their
  // local time.
  const std::int64_t readyUs = r.atUs + std::int64_t{o_.timing.replyDelayMs} * 1000;
  if (r.family == 0x01) {
    Emit(line, WirelessReplyFrame(o_.state, line.LocalAt(readyUs)), readyUs);
    // With reportUnits, each unit's frame follows the reply, carrying the unit's battery state and
    // sample at that moment.
    if (o_.reportUnits) {
      for (std::size_t i = 0; i < o_.units.size(); ++i) {
        std::optional<CradleState> scratch;
        Emit(line,
             ReceiverUnitFrame(CradleAt(i, readyUs, scratch), line.LocalAt(readyUs),
                               SampleAt(i, readyUs), 7),
             readyUs);
      }
    }
  } else if (r.opcode == 0xF0) {
    Emit(line, ReceiverFixedReplyFrame(), readyUs);
  } else if (r.opcode == 0x79) {
    if (o_.ignoreOpcodes.count(r.opcode) == 0) {
      // The rule for this opcode gives nine bytes including the check byte, so args holds eight
      // here.
      o_.state.unitId = r.args[0];
      // Celsius and beeper on every unit, the repeater transmissions from version 2.3; the kind
      // bits and the rest stay the unit's own.
      const unsigned taken = o_.state.versionTimes10 <= 22 ? 0x03u : 0x07u;
      // Only the taken bits come from the request. For example, settings 0x80 and argument 0xFF at
      // version 23 give 0x87.
      o_.state.settings =
          static_cast<std::uint8_t>((r.args[1] & taken) | (o_.state.settings & ~taken));
    }
    Emit(line, WirelessReplyFrame(o_.state, line.LocalAt(readyUs)), readyUs);
  } else {
    // Other requests go unanswered and are not counted.
    return;
  }
  ++answered_;
}

void WirelessDevice::OnByte(std::uint8_t byte, std::int64_t atUs, Line& line) {
  if (auto r = reader_.Feed(byte, atUs)) Handle(*r, line);
}

OnlineSample WirelessDevice::SampleAt(std::size_t index, std::int64_t us) const {
  const ReceiverUnit& u = o_.units.at(index);
  const double seconds = static_cast<double>(us) / 1e6;
  const double wave =
      std::sin(2.0 * std::numbers::pi * seconds / 3600.0 + static_cast<double>(index));
  // The noise key changes each millisecond, and each reading uses its own index offset, so the
  // three readings vary independently.
  const auto k = static_cast<std::uint64_t>(us / 1000);
  const double shift = u.script.AlarmAt(us / 1000) ? u.script.alarmShift : 0.0;
  const double t = u.temperature + shift + u.swing * wave + 0.2 * Noise(o_.seed, index, k);
  const double h = u.humidity + 3.0 * u.swing * wave + Noise(o_.seed, index + 1000, k);
  const double e = u.external + u.swing * wave + 0.2 * Noise(o_.seed, index + 2000, k);
  // The low bit of sensorByte decides whether the external probe is read; without it, the external
  // code is 0.
  const bool external = (u.cradle.sensorByte & 0x01) != 0;
  OnlineSample s;
  if (u.cradle.tenBit) {
    s.temperature = TenBitTemperatureRaw(t);
    s.humidity = TenBitHumidityRaw(h);
    s.external = external ? TenBitExternalRaw(e) : 0;
  } else {
    s.temperature = EightBitTemperatureRaw(t);
    s.humidity = EightBitHumidityRaw(h);
    s.external = external ? EightBitExternalRaw(e) : 0;
  }
  // A contact input changes state every ten transmissions.
  s.digitalState = u.cradle.digitalInputPresent && (counts_.at(index).sent / 10) % 2 == 1;
  return s;
}

const CradleState& WirelessDevice::CradleAt(std::size_t index, std::int64_t atUs,
                                            std::optional<CradleState>& scratch) const {
  const ReceiverUnit& u = o_.units[index];
  // Low battery changes only a copy in scratch, so the unit's own cradle keeps its battery byte.
  // The reference returned is valid only while the caller's scratch is.
  if (!u.script.LowBatteryAt(atUs / 1000)) return u.cradle;
  scratch = u.cradle;
  scratch->batteryByte = u.script.lowBatteryByte;
  return *scratch;
}

void WirelessDevice::Transmit(std::size_t index, std::int64_t atUs, Line& line) {
  const ReceiverUnit& u = o_.units[index];
  const OnlineSample sample = SampleAt(index, atUs);
  const CivilTime now = line.LocalAt(atUs);
  std::optional<CradleState> scratch;
  const CradleState& state = CradleAt(index, atUs, scratch);
  Emit(line,
       state.kind == 4 ? ReceiverUnitFrame(state, now, sample, 5)
                       : CradleOnlineFrame(state, now, sample),
       atUs);
  UnitCounts& c = counts_[index];
  ++c.sent;
  c.alarmSent += u.script.AlarmAt(atUs / 1000) ? 1 : 0;
  c.lowBatterySent += u.script.LowBatteryAt(atUs / 1000) ? 1 : 0;
  ++transmissions_;
  if (o_.onTransmit) o_.onTransmit(Transmission{index, atUs, sample});
}

void WirelessDevice::Due(std::size_t index, std::int64_t atUs, Line& line) {
  // A transmission falling in a silent span is only counted as held. silentSpan_ remembers the
  // span, so each span adds to silences once, however many transmissions it holds back.
  const int span = o_.units[index].script.SilentSpanAt(atUs / 1000);
  int& current = silentSpan_[index];
  if (span < 0) {
    current = -1;
    Transmit(index, atUs, line);
    return;
  }
  UnitCounts& c = counts_[index];
  if (span != current) ++c.silences;
  current = span;
  ++c.held;
}

std::int64_t WirelessDevice::NextSetupUs(std::size_t index) const {
  const std::vector<UnitScript::SetupChange>& setups = o_.units[index].script.setups;
  return nextSetup_[index] < setups.size() ? setups[nextSetup_[index]].atMs * 1000 : kNever;
}

void WirelessDevice::OnTime(std::int64_t nowUs, Line& line) {
  if (auto r = reader_.Expire(nowUs)) Handle(*r, line);
  for (std::size_t i = 0; i < o_.units.size(); ++i) {
    for (;;) {
      const std::int64_t setupUs = NextSetupUs(i);
      // Handles every event due up to now in time order, so after a long gap between calls each
      // missed transmission is still made.
      if (std::min(setupUs, nextUs_[i]) > nowUs) break;
      // A setup wins a tie and moves the next transmission to its own time. Example: with a 5 s
      // interval, the next send due at 20 s, and a setup at 12 s to 60 s, the unit sends at 12 s
      // and then at 72 s.
      if (setupUs <= nextUs_[i]) {
        // Set up anew, the unit starts over: it sends at once, then at its new interval.
        const UnitScript::SetupChange& change = o_.units[i].script.setups[nextSetup_[i]++];
        CradleState& c = o_.units[i].cradle;
        if (change.interval > 0) c.interval = static_cast<std::uint16_t>(change.interval);
        if (change.sensorByte >= 0) c.sensorByte = static_cast<std::uint8_t>(change.sensorByte);
        ++counts_[i].setupChanges;
        nextUs_[i] = setupUs;
        continue;
      }
      Due(i, nextUs_[i], line);
      // The interval is read after Due, so a setup's new interval applies from the next step.
      nextUs_[i] += std::int64_t{o_.units[i].cradle.interval} * 1'000'000;
    }
  }
}

std::int64_t WirelessDevice::NextDueUs() const {
  // The earliest of the reader's deadline and each unit's next transmission and setup; kNever when
  // none is pending.
  std::int64_t due = reader_.DeadlineUs();
  for (std::size_t i = 0; i < nextUs_.size(); ++i) {
    due = std::min({due, nextUs_[i], NextSetupUs(i)});
  }
  return due;
}

}  // namespace orv::sim
