#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "doc/DataSetList.h"
#include "doc/MonitorPorts.h"
#include "link/CTessadyn.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/TimerHost.h"
#include "settings/Settings.h"

namespace orv::doc {

// Monitoring state of one unit identifier.
struct UnitState {
  static constexpr std::int16_t kNotMonitored = -1;
  static constexpr std::int16_t kOnline = 0;
  static constexpr std::int16_t kInAlarm = 1;
  static constexpr std::int16_t kOffline = 2;

  std::int16_t linkState = kNotMonitored;
  std::int32_t alarmShown = 0;
  std::array<std::uint8_t, 3> channelAlarm{};
  std::uint8_t contactAlarm = 0;
  std::uint8_t lowBattery = 0;
  std::uint8_t offline = 0;
  std::uint32_t groupId = 0;
  // Sample numbers of the link's record plus this give the group's positions (a day file
  // continued after a restart starts the group earlier than the link's record).
  double positionOffset = 0.0;
};

// Online monitoring: one group per unit with a channel per sensor, fed by the link's online
// records; each reading is evaluated for alarms, which become marks on the views, the siren
// and e-mail alerts; units that stop sending go offline; the day files are stored every
// 15 minutes and at midnight.
class OnlineMonitor final : private platform::TimerClient {
 public:
  static constexpr int kUnitCount = 201;
  static constexpr int kStoreTickMs = 60'000;
  static constexpr int kOfflineCheckMs = 1'000;
  static constexpr int kOfflineIntervals = 5;
  static constexpr double kLowBatteryVolts = 3.0;

  struct Ports {
    link::CTessadyn& link;
    DataSetList& data;
    settings::CSettings& settings;
    platform::TimerHost& timers;
    platform::Clock& clock;
    platform::SoundPlayer& siren;
    AlertQueue& alerts;
    MonitorViews& views;
    DayStore& store;
  };

  explicit OnlineMonitor(const Ports& ports);
  ~OnlineMonitor();
  OnlineMonitor(const OnlineMonitor&) = delete;
  OnlineMonitor& operator=(const OnlineMonitor&) = delete;

  // The link's notifications 2000, 1999 and 233; others are ignored.
  void OnLinkMessage(link::LinkMessage message, int first, int second);

  void OnOnlineData(int unit);
  void OnUnitUpdated(int unit, bool keepState);
  int EvaluateUnit(int unit);
  [[nodiscard]] bool AlarmTriggerAllows(int unit) const;
  void CheckStoppedUnits();
  void UpdateSiren();
  // "Enable alarm".
  void ToggleSiren();
  // Timer 5144: stores when 15 minutes have passed or midnight is near.
  void PeriodicStore();
  // Forgets the unit: its group, its online record and its state (after its data were stored).
  void ForgetUnit(int unit);

  [[nodiscard]] const UnitState& state(int unit) const { return units_.at(Clamp(unit)); }
  UnitState& state(int unit) { return units_.at(Clamp(unit)); }
  [[nodiscard]] bool sirenEnabled() const { return sirenEnabled_; }
  [[nodiscard]] bool sirenPlaying() const { return sirenPlaying_; }
  [[nodiscard]] int lowestUnit() const { return lowest_; }
  [[nodiscard]] int highestUnit() const { return highest_; }

 private:
  void OnTimer(int id) override;
  void AppendLatest(int unit);
  void Queue(bool filter, const std::string& subject);
  [[nodiscard]] bool Active(int unit) const;
  [[nodiscard]] std::string StateText(const DataSetRecord& channel, float value) const;
  [[nodiscard]] static std::size_t Clamp(int unit) {
    return static_cast<std::size_t>(unit < 0 || unit >= kUnitCount ? 0 : unit);
  }

  Ports p_;
  std::array<UnitState, kUnitCount> units_{};
  bool sirenEnabled_ = true;
  bool sirenPlaying_ = false;
  int lowest_ = 200;
  int highest_ = 1;
  std::int64_t lastStoreTicks_ = 0;
};

}  // namespace orv::doc
