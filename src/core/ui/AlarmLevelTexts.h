#pragma once

#include <string>

#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"
#include "storage/DataSetRecord.h"

namespace orv::ui {

// "name(°F)" for temperatures shown in Fahrenheit, "name(°C)" for dew point in Celsius, the
// name alone for contacts, "name(unit)" for everything else: how the spreadsheet export and the
// printed alarm levels name a channel.
[[nodiscard]] std::string ChannelTitle(const storage::DataSetRecord& channel, bool celsius);

// A channel's alarm levels: "Low = -30.00   High = 50.00" in the display unit or, for a
// contact, the state that raises the alarm ("Alarm level = Close", "Off" when neither). An
// external contact of a defined user sensor names that sensor's states.
[[nodiscard]] std::string AlarmLevelSetting(const storage::DataSetRecord& channel, bool celsius,
                                            const sensors::SensorCatalogue& catalogue,
                                            const sensors::CSensorsDefinition* users);

}  // namespace orv::ui
