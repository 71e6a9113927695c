// Scripted receiver units: silences, low battery, alarms and setup changes, as they show on the
// line and in the receiver's counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SimTestSupport.h"
#include "sim/WirelessDevice.h"

namespace orv::sim::test {
namespace {

constexpr std::size_t kUnitFrame = 78;  // a receiver unit frame: 3 lead bytes, 75 body bytes
// Offset of the body within a unit frame, used by the accessors below.
constexpr std::size_t kBody = 3;

// One unit frame and the whole second of line time in which it arrived.
struct Seen {
  int second = 0;
  Bytes frame;
  [[nodiscard]] int unit() const { return frame[kBody + 0]; }
  // The interval is big-endian at body offsets 4 and 5.
  [[nodiscard]] int interval() const { return frame[kBody + 4] << 8 | frame[kBody + 5]; }
  [[nodiscard]] int battery() const { return frame[kBody + 58]; }
  // Ten bits: the top two come from bits 2 to 3 of body 64 and the low eight from body 66.
  [[nodiscard]] unsigned temperature() const {
    return ((frame[kBody + 64] >> 2) & 3u) << 8 | frame[kBody + 66];
  }
};

// Reads the line second by second up to `seconds` and cuts what came into unit frames.
std::vector<Seen> Watch(VirtualLine& v, int seconds) {
  std::vector<Seen> out;
  for (int s = 1; s <= seconds; ++s) {
    // Each Collect covers one second of virtual time, so a frame sent at 1 s is counted in second
    // 2, as the expectations below show.
    const Bytes got = v.Collect(1000);
    // Each second must hold whole frames; a frame split across a boundary fails here and is not
    // cut out.
    EXPECT_EQ(got.size() % kUnitFrame, 0u) << "second " << s;
    for (std::size_t at = 0; at + kUnitFrame <= got.size(); at += kUnitFrame) {
      Seen seen{s, Bytes(got.begin() + static_cast<std::ptrdiff_t>(at),
                         got.begin() + static_cast<std::ptrdiff_t>(at + kUnitFrame))};
      EXPECT_EQ(seen.frame.back(), SumBeforeLast(seen.frame));
      out.push_back(std::move(seen));
    }
  }
  return out;
}

// The seconds in which unit's frames arrived.
std::vector<int> SecondsOf(const std::vector<Seen>& seen, int unit) {
  std::vector<int> out;
  for (const Seen& s : seen) {
    if (s.unit() == unit) out.push_back(s.second);
  }
  return out;
}

WirelessDevice& Receiver(VirtualLine& v) {
  // Device 0 must be a WirelessDevice; the reference dynamic_cast throws std::bad_cast otherwise.
  return dynamic_cast<WirelessDevice&>(v.line().device(0));
}

TEST(UnitScriptTest, SilentUnitSkipsItsSpanAndGoesOnAtItsInterval) {
  // Unit 1 sends at 1, 11, 21, ... s; unit 2 half a second later.
  VirtualLine v("receiver:units=2,interval=10,silent=1@15-45/1@70-80");
  const std::vector<Seen> seen = Watch(v, 95);
  // Unit 1's slots at 21, 31, 41 and 71 s fall in its silent spans, leaving 6 of 10 sent, 4 held
  // and 2 spans counted. Script unit numbers are 1-based while counts() is 0-based.
  EXPECT_EQ(SecondsOf(seen, 1), (std::vector<int>{2, 12, 52, 62, 82, 92}));
  EXPECT_EQ(SecondsOf(seen, 2).size(), 10u);
  const WirelessDevice& r = Receiver(v);
  EXPECT_EQ(r.counts(0).sent, 6);
  EXPECT_EQ(r.counts(0).held, 4);
  EXPECT_EQ(r.counts(0).silences, 2);
  EXPECT_EQ(r.counts(1).sent, 10);
  EXPECT_EQ(r.counts(1).held, 0);
  EXPECT_EQ(r.counts(1).silences, 0);
  EXPECT_EQ(r.transmissions(), 16);
}

TEST(UnitScriptTest, LowBatteryFromItsMomentOn) {
  VirtualLine v("receiver:units=2,interval=10,lowbattery=2@20");
  const std::vector<Seen> seen = Watch(v, 40);
  std::vector<int> unit2;
  for (const Seen& s : seen) {
    if (s.unit() == 1) {
      EXPECT_EQ(s.battery(), 102);  // 3.0 V
    } else {
      unit2.push_back(s.battery());
    }
  }
  // 1.5 and 11.5 s before, 21.5 and 31.5 s after: 1.2 / 110 × 255 = 2.78 V.
  EXPECT_EQ(unit2, (std::vector<int>{102, 102, 110, 110}));
  // Only unit 2's two frames after 20 s count as low-battery sends.
  EXPECT_EQ(Receiver(v).counts(1).lowBatterySent, 2);
  EXPECT_EQ(Receiver(v).counts(0).lowBatterySent, 0);
}

TEST(UnitScriptTest, AlarmSpanPushesTemperaturesPastTheHighLimit) {
  VirtualLine v("receiver:units=1,interval=10,alarm=1@20-40");
  const unsigned low = Receiver(v).units()[0].cradle.limits[kTempLow];
  const unsigned high = Receiver(v).units()[0].cradle.limits[kTempHigh];
  std::vector<bool> outside;
  for (const Seen& s : Watch(v, 60)) {
    outside.push_back(s.temperature() > high);
    if (!outside.back()) {
      EXPECT_GE(s.temperature(), low);
      EXPECT_LE(s.temperature(), high);
    }
  }
  // Sent at 1, 11, 21, 31, 41 and 51 s.
  EXPECT_EQ(outside, (std::vector<bool>{false, false, true, true, false, false}));
  // The frames at 21 and 31 s fall in the 20 to 40 s span, so two alarms are counted.
  EXPECT_EQ(Receiver(v).counts(0).alarmSent, 2);
}

TEST(UnitScriptTest, SetupChangeSendsAtOnceAndThenAtTheNewInterval) {
  VirtualLine v("receiver:units=2,interval=10,setup=1@25:30");
  const std::vector<Seen> seen = Watch(v, 100);
  // Unit 1 sends at 1, 11 and 21 s, at once on the setup change at 25 s, then every 30 s at 55 and
  // 85. Each is seen one second later.
  EXPECT_EQ(SecondsOf(seen, 1), (std::vector<int>{2, 12, 22, 26, 56, 86}));
  for (const Seen& s : seen) {
    // Unit 1 frames after second 25 carry the new interval 30; all others carry 10.
    const int interval = s.unit() == 1 && s.second > 25 ? 30 : 10;
    EXPECT_EQ(s.interval(), interval) << "unit " << s.unit() << " at " << s.second;
  }
  EXPECT_EQ(Receiver(v).counts(0).setupChanges, 1);
  EXPECT_EQ(Receiver(v).counts(0).sent, 6);
  EXPECT_EQ(Receiver(v).counts(1).setupChanges, 0);
}

TEST(UnitScriptTest, ScriptedOptionsTellEachTransmissionButNotTheHeldOnes) {
  auto o = WirelessDevice::Defaults(WirelessRole::kReceiver, 2, 10);
  // Script spans are in milliseconds while atUs is in microseconds. units[1] is the second unit,
  // which sends at 1.5 s and every 10 s after.
  o.units[1].script.silent.push_back({5'000, 25'000});
  o.units[1].script.alarm.push_back({30'000, 40'000});
  o.units[1].script.alarmShift = -30.0;  // below the low limit this time
  std::vector<Transmission> told;
  o.onTransmit = [&told](const Transmission& t) { told.push_back(t); };
  auto device = std::make_unique<WirelessDevice>(std::move(o));
  WirelessDevice* receiver = device.get();
  std::vector<std::unique_ptr<Device>> devices;
  devices.push_back(std::move(device));
  LineEngine line(std::move(devices));
  line.AdvanceTo(45'000'000);

  std::vector<std::int64_t> unit2;
  for (const Transmission& t : told) {
    if (t.unit == 1) unit2.push_back(t.atUs / 1000);
    // Each reported sample matches SampleAt for the same unit and time.
    EXPECT_EQ(t.sample.temperature, receiver->SampleAt(t.unit, t.atUs).temperature);
  }
  // The sends at 11.5 and 21.5 s fall in the 5 to 25 s silence and are held, so onTransmit hears
  // only 1.5, 31.5 and 41.5 s.
  EXPECT_EQ(unit2, (std::vector<std::int64_t>{1'500, 31'500, 41'500}));
  EXPECT_EQ(static_cast<int>(told.size()), receiver->transmissions());
  const unsigned low = receiver->units()[1].cradle.limits[kTempLow];
  // The 30 to 40 s alarm span with shift −30 drops the 31.5 s sample below the low limit; by 41.5
  // s it is back at or above it.
  EXPECT_LT(receiver->SampleAt(1, 31'500'000).temperature, low);
  EXPECT_GE(receiver->SampleAt(1, 41'500'000).temperature, low);
}

}  // namespace
}  // namespace orv::sim::test
