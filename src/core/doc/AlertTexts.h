#pragma once

#include <string>

namespace orv::doc {

// The subjects of the e-mail alerts. prefix is the user's subject prefix (may be empty: the
// subject then starts with a blank); unit the unit's name; sensor and units the channel's.
struct AlertTexts {
  [[nodiscard]] static std::string StoppedSending(const std::string& prefix,
                                                  const std::string& unit);
  [[nodiscard]] static std::string BackOnline(const std::string& prefix, const std::string& unit);
  [[nodiscard]] static std::string LowBattery(const std::string& prefix, const std::string& unit);
  [[nodiscard]] static std::string BatteryOk(const std::string& prefix, const std::string& unit);
  // high: above the high level, else below the low level.
  [[nodiscard]] static std::string SensorAlarm(const std::string& prefix, const std::string& unit,
                                               const std::string& sensor, bool high, double value,
                                               const std::string& units);
  [[nodiscard]] static std::string InputAlarm(const std::string& prefix, const std::string& unit,
                                              const std::string& sensor,
                                              const std::string& stateText);
  [[nodiscard]] static std::string AlarmOff(const std::string& prefix, const std::string& unit,
                                            const std::string& sensor);
};

}  // namespace orv::doc
