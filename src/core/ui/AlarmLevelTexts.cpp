/*
 * Builds the texts that name a channel and state its alarm levels, converting temperatures to
 * Fahrenheit when Celsius is off and taking contact state names from user sensor definitions or
 * from the sensor catalogue.
 */
#include "ui/AlarmLevelTexts.h"

#include "analysis/NumberFormat.h"
#include "sensors/SensorTypes.h"

namespace orv::ui {
namespace {

namespace st = sensors::sensor_type;
using storage::DataSetRecord;

std::string LevelPair(double low, double high) {
  return "Low = " + analysis::FormatFixed(low, 2) + "   High = " + analysis::FormatFixed(high, 2);
}

std::string ContactAlarmText(const DataSetRecord& channel,
                             const sensors::SensorCatalogue& catalogue,
                             const sensors::CSensorsDefinition* users) {
  // External contacts keep their alarm state in the high level, other contacts in the low one.
  const float level =
      channel.sensorType == st::kExternalContact ? channel.highAlarm : channel.lowAlarm;
  std::string open;
  std::string close;
  if (channel.sensorType == st::kExternalContact && users != nullptr &&
      users->IsDefined(channel.userSlot)) {
    open = users->slot(channel.userSlot).openText;
    close = users->slot(channel.userSlot).closeText;
  } else if (channel.sensorType < catalogue.size()) {
    open = catalogue[channel.sensorType].openText;
    close = catalogue[channel.sensorType].closeText;
  }
  const char* state = "Off";
  // Only exactly 0 or exactly 1 picks a state; any other level, such as 0.5, gives "Off".
  if (level == 0.0F) {
    state = open.c_str();
  } else if (level == 1.0F) {
    state = close.c_str();
  }
  return std::string("Alarm level = ") + state;
}

}  // namespace

std::string ChannelTitle(const DataSetRecord& channel, bool celsius) {
  const int type = channel.sensorType;
  // The tests run in this order and the first match wins, so a temperature type shown in
  // Fahrenheit never reaches the dew point case.
  if (sensors::IsTemperatureDataSet(type) && !celsius) return channel.name + "(°F)";
  if (type == st::kDewPoint) return channel.name + "(°C)";
  if (sensors::IsContactType(type)) return channel.name;
  return channel.name + "(" + channel.unit + ")";
}

std::string AlarmLevelSetting(const DataSetRecord& channel, bool celsius,
                              const sensors::SensorCatalogue& catalogue,
                              const sensors::CSensorsDefinition* users) {
  const int type = channel.sensorType;
  if (sensors::IsTemperatureDataSet(type) && !celsius) {
    return LevelPair(analysis::CelsiusToFahrenheit(channel.lowAlarm),
                     analysis::CelsiusToFahrenheit(channel.highAlarm));
  }
  if (sensors::IsContactType(type)) return ContactAlarmText(channel, catalogue, users);
  return LevelPair(channel.lowAlarm, channel.highAlarm);
}

}  // namespace orv::ui
