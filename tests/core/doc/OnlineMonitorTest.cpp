// Online monitoring of units fed through the link's online records, in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/link/LinkRig.h"
#include "doc/OnlineMonitor.h"
#include "sensors/SensorCatalogue.h"

namespace orv::doc {
namespace {

using link::test::LinkRig;
using orv::test::Bytes;
// Not used by the tests below.
constexpr std::int64_t kSecond = 10'000'000;

// Keeps whether the monitor last started or stopped the siren, so tests can read that state after
// each reading or toggle.
struct Siren final : platform::SoundPlayer {
  void StartSiren() override { playing = true; }
  void StopSiren() override { playing = false; }
  [[nodiscard]] bool IsSirenPlaying() const override { return playing; }
  bool playing = false;
};

// Collects each queued mail subject in order; the pump does nothing, so every alert stays visible
// in subjects.
struct Alerts final : AlertQueue {
  void QueueMail(const std::string& subject) override { subjects.push_back(subject); }
  void StartMailPump() override {}
  std::vector<std::string> subjects;
};

// ContinueToday always reports nothing restored, and StoreAll logs only its midnight flag, so the
// monitor's storage calls can be checked without files.
struct Store final : DayStore {
  bool ContinueToday(storage::DataSetRecord&,
                     const std::vector<storage::DataSetRecord*>&) override {
    return false;
  }
  bool StoreGroup(std::uint32_t, bool, bool) override { return true; }
  void StoreAll(bool midnight) override { stores.push_back(midnight); }
  void StoreToBackup(std::uint32_t) override { ++backups; }
  std::vector<bool> stores;
  int backups = 0;
};

struct Views final : MonitorViews {
  void UnitOnline(int, const storage::DataSetRecord&) override {}
  // Logs each mark change as the unit number followed by "+" when set and "-" when cleared, e.g.
  // "5+".
  void UnitMarked(int unit, bool on) override {
    marks.push_back(std::to_string(unit) + (on ? "+" : "-"));
  }
  void UnitReadings(int, const std::string& time) override { lastTime = time; }
  void UnitEvaluated(int, int result) override { lastResult = result; }
  void UnitRemoved(int) override {}
  std::vector<std::string> marks;
  std::string lastTime;
  int lastResult = -2;
};

// Forwards the link's notifications to the monitor as the document does.
struct Forward final : link::LinkListener {
  void OnLinkMessage(link::LinkMessage m, int a, int b) override {
    // Notifications that arrive before a monitor is wired in are dropped instead of dereferencing
    // null.
    if (monitor != nullptr) monitor->OnLinkMessage(m, a, b);
  }
  OnlineMonitor* monitor = nullptr;
};

class OnlineMonitorTest : public ::testing::Test {
 protected:
  // The local clock starts at 08:00, lost-connection alerts are switched on, and the forwarder
  // gets its monitor before it is registered, so no link message arrives while it is unwired.
  OnlineMonitorTest() {
    rig.clock.SetLocalTicks(analysis::DateTime::FromFields(2026, 12, 13, 8, 0, 0).ticks);
    settings.mail.alertOnLostConnection = 1;
    forward.monitor = &monitor;
    rig.link.SetListener(&forward);
  }
  // The cradle of unit 5: ten-bit, temperature and humidity, battery byte b.
  void Cradle(std::uint8_t sensorByte = 0x06, std::uint8_t battery = 100) {
    // Sixty-four bytes, zero except those set below; the status is stamped with the current
    // virtual time.
    Bytes b(64, 0);
    b[0] = 5;
    b[1] = sensorByte;
    b[3] = 60;
    b[4] = 200, b[5] = 150, b[6] = 200, b[7] = 100, b[8] = 75, b[9] = 100;  // limits / 4
    b[10] = battery;
    b[12] = 0x20;
    const std::string comment = "Cradle 1";
    // The comment text lands from byte 13 on and shows up in alert subjects as "Cradle 1(5)".
    std::copy(comment.begin(), comment.end(), b.begin() + 13);
    b[56] = 77;
    rig.link.deviceStatus().TakeCradleStatus(0x25, 2, b, Now(), true);
  }
  analysis::DateTime Now() const {
    return analysis::DateTime::FromTicks(rig.clock.NowLocalTicks());
  }
  // One reading a minute; raw ten-bit codes of temperature and humidity.
  void Reading(int temperatureRaw, int humidityRaw = 600, int externalRaw = 0) {
    // Each reading first moves virtual time one minute, which also fires any timers due within
    // that minute before the sample arrives.
    rig.fakeTimers.AdvanceMs(60'000);
    // Byte 0 carries the top two bits of each ten-bit code (external in bits 0–1, temperature in
    // 2–3, humidity in 4–5) and bytes 1–3 their low eight bits; for temperature 500 (0x1F4) and
    // humidity 600 (0x258) byte 0 is 0x04 | 0x20 = 0x24, then 0x00, 0xF4, 0x58.
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(((externalRaw >> 8) & 3) | (((temperatureRaw >> 8) & 3) << 2) |
                                  (((humidityRaw >> 8) & 3) << 4)),
        static_cast<std::uint8_t>(externalRaw), static_cast<std::uint8_t>(temperatureRaw),
        static_cast<std::uint8_t>(humidityRaw)};
    rig.link.online().OnlineSample(bytes, false, Now());
  }
  // The k-th channel of the group the monitor made for unit 5; valid only after a first reading
  // has created that group.
  DataSetRecord& Channel(std::size_t k) { return *data.ChannelsOf(monitor.state(5).groupId)[k]; }
  // Scans codes from 1023 downwards for the first whose converted value is at or below the limit
  // and returns the code just above it; if 1023 itself is at or below the limit the result is
  // 1024, and 0 when no code is.
  int TemperatureRawAbove(double celsius) {
    for (int raw = 1023; raw >= 0; --raw) {
      if (rig.link.deviceStatus().cradleConverter().ConvertRaw(1, static_cast<std::int16_t>(raw)) <=
          celsius) {
        return raw + 1;
      }
    }
    return 0;
  }

  // The monitor is declared last because it holds references to the rig and every fake above,
  // which are therefore built before it and destroyed after it.
  LinkRig rig;
  settings::CSettings settings{"/tmp/", sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromFields(2026, 12, 13)};
  DataSetList data;
  Siren siren;
  Alerts alerts;
  Store store;
  Views views;
  Forward forward;
  OnlineMonitor monitor{
      {rig.link, data, settings, rig.timers, rig.clock, siren, alerts, views, store}};
};

// With a delay of three the alert is mailed only on the third consecutive high reading, is not
// repeated while the value stays high, and the first reading back in range mails the end of the
// alarm and stops the siren.
TEST_F(OnlineMonitorTest, AlertDelayCountsConsecutiveReadingsAndSendsOnce) {
  settings.mail.alertDelay = 3;
  Cradle();
  Reading(500);
  // A zero group id would mean the first reading created no group for unit 5.
  ASSERT_NE(monitor.state(5).groupId, 0u);
  DataSetRecord& t = Channel(0);
  const int high = TemperatureRawAbove(t.highAlarm);
  for (int i = 0; i < 2; ++i) Reading(high);
  EXPECT_TRUE(alerts.subjects.empty());
  Reading(high);
  ASSERT_EQ(alerts.subjects.size(), 1u);
  // rfind from position 0 checks that the subject starts with this text; whatever follows is not
  // compared.
  EXPECT_EQ(alerts.subjects[0].rfind(" Alarm : Cradle 1(5), Temperature - High : ", 0), 0u)
      << alerts.subjects[0];
  Reading(high);
  Reading(high);
  EXPECT_EQ(alerts.subjects.size(), 1u);
  EXPECT_TRUE(siren.playing);
  Reading(500);
  ASSERT_EQ(alerts.subjects.size(), 2u);
  EXPECT_EQ(alerts.subjects[1], " Alarm is off : Cradle 1(5), Temperature");
  EXPECT_FALSE(siren.playing);
  // One "5+" when the alarm began and one "5-" when it ended, nothing for the repeated high
  // readings.
  EXPECT_EQ(views.marks, (std::vector<std::string>{"5+", "5-"}));
}

// A value equal to the high limit is not an alarm; the next float above it is, and with no delay
// it mails at once.
TEST_F(OnlineMonitorTest, ALevelItselfIsInRange) {
  settings.mail.alertDelay = 0;
  Cradle();
  Reading(500);
  DataSetRecord& t = Channel(0);
  (*t.values).back() = t.highAlarm;
  EXPECT_EQ(monitor.EvaluateUnit(5), 0);
  (*t.values).back() = std::nextafter(t.highAlarm, 1000.0F);
  EXPECT_EQ(monitor.EvaluateUnit(5), 1);
  EXPECT_EQ(alerts.subjects.size(), 1u);
}

// With these triggers, temperature alone out of range neither allows the trigger nor raises the
// alarm; humidity out of range as well allows both.
TEST_F(OnlineMonitorTest, TriggerNeedsEverySelectedSensorOutOfRange) {
  settings.alarmTriggers = {1, 1, 1, 0, 0};
  Cradle();
  Reading(500);
  DataSetRecord& t = Channel(0);
  DataSetRecord& h = Channel(1);
  (*t.values).back() = t.highAlarm + 5;
  EXPECT_FALSE(monitor.AlarmTriggerAllows(5));
  EXPECT_EQ(monitor.EvaluateUnit(5), 0);
  (*h.values).back() = h.highAlarm + 5;
  EXPECT_TRUE(monitor.AlarmTriggerAllows(5));
  EXPECT_EQ(monitor.EvaluateUnit(5), 1);
}

// A third, external channel makes AlarmTriggerAllows true even though only the temperature is out
// of range.
TEST_F(OnlineMonitorTest, TriggerIsOffForAUnitWithAnUnselectedSensor) {
  settings.alarmTriggers = {1, 1, 1, 0, 0};
  Cradle(0x0F);  // temperature, humidity and an external probe
  Reading(500, 600, 300);
  ASSERT_EQ(data.ChannelsOf(monitor.state(5).groupId).size(), 3u);
  DataSetRecord& t = Channel(0);
  (*t.values).back() = t.highAlarm + 5;
  EXPECT_TRUE(monitor.AlarmTriggerAllows(5));
}

// The unit turns offline between four and a half and five and a half minutes after its last
// reading, and the lost-connection mail goes out once however long it stays away.
TEST_F(OnlineMonitorTest, UnitGoesOfflineOnceAfterFiveIntervals) {
  Cradle();
  Reading(500);
  rig.fakeTimers.AdvanceMs(4 * 60'000 + 30'000);
  EXPECT_NE(monitor.state(5).linkState, UnitState::kOffline);
  rig.fakeTimers.AdvanceMs(60'000);
  EXPECT_EQ(monitor.state(5).linkState, UnitState::kOffline);
  rig.fakeTimers.AdvanceMs(10 * 60'000);
  int stopped = 0;
  // Counts subjects holding the phrase over the fifteen quiet minutes.
  for (const auto& s : alerts.subjects)
    stopped += s.find("Stopped sending data") != std::string::npos;
  EXPECT_EQ(stopped, 1);
  EXPECT_TRUE(siren.playing);
  // Silenced while the unit stays away; back on, the siren sounds again.
  monitor.ToggleSiren();
  EXPECT_FALSE(siren.playing);
  monitor.ToggleSiren();
  EXPECT_TRUE(siren.playing);
  // The next reading brings it back.
  Reading(500);
  // A reading after the outage restores the online state, mails the return and stops the siren.
  EXPECT_EQ(monitor.state(5).linkState, UnitState::kOnline);
  EXPECT_NE(alerts.subjects.back().find("Cradle is back online"), std::string::npos);
  EXPECT_FALSE(siren.playing);
}

TEST_F(OnlineMonitorTest, LowBatteryIsAnAlarm) {
  Cradle(0x06, 160);  // 1.2 / 160 * 255 = 1.9 V
  Reading(500);
  // The battery alarm is the first subject queued after the first reading.
  ASSERT_FALSE(alerts.subjects.empty());
  EXPECT_EQ(alerts.subjects[0], " Alarm : Cradle 1(5) - Low battery level");
}

}  // namespace
}  // namespace orv::doc
