/*
 * The e-mail subjects are built by joining fixed words with the caller's strings, with no escaping
 * or trimming. The unit events share the shape "prefix word : unit - event"; for example prefix
 * "Lab" and unit "U3" give "Lab Alarm : U3 - Stopped sending data". The channel alarms name the
 * sensor after a comma instead.
 */
#include "doc/AlertTexts.h"

#include <charconv>

namespace orv::doc {
namespace {

std::string UnitEvent(const std::string& prefix, const char* alarm, const std::string& unit,
                      const char* event) {
  // The blank after prefix is always inserted, so an empty prefix leaves the subject starting with
  // a space.
  return prefix + " " + alarm + " : " + unit + " - " + event;
}

}  // namespace

std::string AlertTexts::StoppedSending(const std::string& prefix, const std::string& unit) {
  return UnitEvent(prefix, "Alarm", unit, "Stopped sending data");
}

std::string AlertTexts::BackOnline(const std::string& prefix, const std::string& unit) {
  return UnitEvent(prefix, "Alarm", unit, "Cradle is back online");
}

// A battery running low is an alarm, not the end of one.
std::string AlertTexts::LowBattery(const std::string& prefix, const std::string& unit) {
  return UnitEvent(prefix, "Alarm", unit, "Low battery level");
}

std::string AlertTexts::BatteryOk(const std::string& prefix, const std::string& unit) {
  // This is the only unit event that uses "Alarm is off", because it marks an alarm ending.
  return UnitEvent(prefix, "Alarm is off", unit, "Battery is OK");
}

std::string AlertTexts::SensorAlarm(const std::string& prefix, const std::string& unit,
                                    const std::string& sensor, bool high, double value,
                                    const std::string& units) {
  // Always a point as decimal mark, whatever locale the program runs in.
  char number[64];
  // The fixed format with precision 2 always writes two decimals; 25.456 becomes "25.46" and 25
  // becomes "25.00".
  const auto end =
      std::to_chars(number, number + sizeof number, value, std::chars_format::fixed, 2);
  // units follows the number with no blank. For example, sensor "Probe", high, 25.456 and "°C"
  // give "Lab Alarm : U3, Probe - High : 25.46°C".
  return prefix + " Alarm : " + unit + ", " + sensor + " - " + (high ? "High" : "Low") + " : " +
         std::string(number, end.ptr) + units;
}

std::string AlertTexts::InputAlarm(const std::string& prefix, const std::string& unit,
                                   const std::string& sensor, const std::string& stateText) {
  // stateText is used exactly as the caller gives it; no value or High/Low word is added.
  return prefix + " Alarm : " + unit + ", " + sensor + " - " + stateText;
}

std::string AlertTexts::AlarmOff(const std::string& prefix, const std::string& unit,
                                 const std::string& sensor) {
  return prefix + " Alarm is off : " + unit + ", " + sensor;
}

}  // namespace orv::doc
