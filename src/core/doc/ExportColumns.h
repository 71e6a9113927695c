#pragma once

#include <span>
#include <string>

#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"
#include "storage/DataSetRecord.h"
#include "storage/ExportFile.h"

namespace orv::doc {

// What decides an export's texts besides the data sets themselves.
struct ExportFormat {
  std::string separator = ",";
  bool celsius = true;
  int temperatureDecimals = 2;
  int humidityDecimals = 1;
  int externalDecimals = 3;
  int dateOrder = 2;
  sensors::SensorCatalogue catalogue;  // state texts of the contact kinds
  // State texts of a user-defined contact sensor's alarm level; may be null.
  const sensors::CSensorsDefinition* userSensors = nullptr;
};

// The display settings, the catalogue and the user's sensors, with the given separator.
[[nodiscard]] ExportFormat ExportFormatFrom(const settings::CSettings& settings,
                                            const sensors::CSensorsDefinition* userSensors,
                                            std::string separator);

// "name(°F)" for temperatures shown in Fahrenheit, "name(°C)" for dew point in Celsius, the
// name alone for contacts, "name(unit)" for everything else.
[[nodiscard]] std::string ExportColumnTitle(const storage::DataSetRecord& channel, bool celsius);

// The channel's line of the alarm-levels section: its title padded to 30 characters, then its
// levels ("Low = -30.00   High = 50.00", in the display unit) or, for a contact, the state that
// raises the alarm ("Alarm level = Close").
[[nodiscard]] std::string AlarmLevelsText(const storage::DataSetRecord& channel,
                                          const ExportFormat& format);

// The export of the channels, in order, as columns; the first channel is the time base. The
// table points into the channels' arrays.
[[nodiscard]] storage::ExportTable BuildExportTable(
    std::span<const storage::DataSetRecord* const> channels, const ExportFormat& format);

}  // namespace orv::doc
