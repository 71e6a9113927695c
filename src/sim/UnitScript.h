#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace orv::sim {

// What one unit of a receiver is told to do besides sending its readings, in line time
// (milliseconds since the line was made): fall silent for a while, run its battery low, read
// outside its alarm limits for a while, be set up anew.
struct UnitScript {
  // [fromMs, toMs)
  struct Span {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    [[nodiscard]] bool Holds(std::int64_t ms) const { return ms >= fromMs && ms < toMs; }
  };
  // The unit set up anew: it takes the new setup at atMs, sends at once and from then on at its
  // new interval.
  struct SetupChange {
    std::int64_t atMs = 0;
    int interval = 0;     // seconds; 0 keeps the interval
    int sensorByte = -1;  // -1 keeps the sensors
  };
  // 1.2 / 110 × 255 = 2.78 V, under the 3.0 V a battery needs.
  static constexpr std::uint8_t kLowBatteryByte = 110;
  // Far enough for the default units, whose alarm limits lie 8 °C either side of their centre.
  static constexpr double kAlarmShift = 20.0;

  // Transmissions falling due in these spans are not sent; the unit goes on at its interval.
  std::vector<Span> silent;
  // From this moment on (-1: never) the battery byte is lowBatteryByte.
  std::int64_t lowBatteryFromMs = -1;
  std::uint8_t lowBatteryByte = kLowBatteryByte;
  // Temperatures sent in these spans are alarmShift °C from the unit's centre.
  std::vector<Span> alarm;
  double alarmShift = kAlarmShift;
  // In time order.
  std::vector<SetupChange> setups;

  // Index of the silent span holding ms, or -1.
  [[nodiscard]] int SilentSpanAt(std::int64_t ms) const {
    for (std::size_t i = 0; i < silent.size(); ++i) {
      if (silent[i].Holds(ms)) return static_cast<int>(i);
    }
    return -1;
  }
  [[nodiscard]] bool AlarmAt(std::int64_t ms) const {
    return std::any_of(alarm.begin(), alarm.end(), [ms](const Span& s) { return s.Holds(ms); });
  }
  [[nodiscard]] bool LowBatteryAt(std::int64_t ms) const {
    return lowBatteryFromMs >= 0 && ms >= lowBatteryFromMs;
  }
};

// What a unit did, for a test to hold against what the program made of it.
struct UnitCounts {
  int sent = 0;            // transmissions put on the line (faults of the line not counted)
  int held = 0;            // transmissions its silences held back
  int silences = 0;        // silent spans that held back at least one transmission
  int alarmSent = 0;       // transmissions read outside the alarm limits
  int lowBatterySent = 0;  // transmissions with the low battery byte
  int setupChanges = 0;    // setups taken
};

}  // namespace orv::sim
