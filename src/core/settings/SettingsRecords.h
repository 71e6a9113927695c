#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/DateTime.h"

// The records the settings object is made of. Widths follow the settings file; 32-bit flags
// stay integers so that any value a file holds is written back as it was read.
namespace orv::settings {

// One plot's appearance: the graph view's line-format pages edit these.
struct LineFormat {
  std::uint32_t lineColour = 0;  // Windows RGB, red in the low byte
  std::int32_t lineStyle = 1;    // 0 none, 1 solid, 4 the second style
  std::int16_t lineWidth = 1;    // 1, 3 or 5
  std::int32_t lineVisible = 1;
  std::uint32_t markerColour = 0;
  std::int32_t markerStyle = 0;
  std::int32_t markersVisible = 0;
  friend bool operator==(const LineFormat&, const LineFormat&) = default;
};

// The eight default plot colours, by plot slot.
inline constexpr std::array<std::uint32_t, 8> kDefaultPlotColours = {
    0x0000FF, 0x399350, 0xFF00FF, 0x800080, 0xFF0000, 0x00B700, 0x3E9EFF, 0x008080};

// The main window's rectangle.
struct WindowRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 800;
  std::int32_t bottom = 600;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// One entry of the per-cradle table (identifiers 1 to 200).
struct UnitEntry {
  std::int32_t value = -1;  // kept in the file only
  std::string text;         // kept in the file only
  // 1 when the cradle of this identifier uses its digital (contact) input.
  std::int32_t digitalInput = 0;
  friend bool operator==(const UnitEntry&, const UnitEntry&) = default;
};

// The defaults the logger setup dialog saves and loads.
struct SavedSetup {
  std::string comment = "Tessadyn -  Brevant Systems LTD.";
  std::int32_t temperatureChecked = 1;
  std::int32_t humidityChecked = 1;
  std::int32_t externalChecked = 0;
  std::uint8_t externalSensorCode = 0;
  std::uint16_t intervalSeconds = 360;
  std::int32_t celsius = 1;
  std::uint8_t externalRawLow = 0;  // two-state inputs
  std::uint8_t externalRawHigh = 255;
  // Alarm levels as typed: external low, high; humidity low, high; temperature low, high.
  std::array<std::string, 6> alarmLevels = {"-50", "100", "0", "100", "-30", "50"};
  std::uint8_t alarmDelayIndex = 0;
  std::uint8_t alarmDurationIndex = 0;
  std::uint8_t workdayFromHour = 0;
  std::uint8_t workdayFromMinute = 0;
  std::uint8_t workdayToHour = 0;
  std::uint8_t workdayToMinute = 0;
  std::uint8_t spareByte = 1;  // kept, not used by the dialog
  analysis::DateTime timerStart;
  std::int32_t timerRun = 0;
  std::int32_t cyclicRun = 1;
  std::int32_t cradleContact = 1;
  std::int32_t cradleContactChoice = 0;  // -1 no alarm, 0 close, 1 open
  std::int32_t spareValue = 0;           // kept, not used by the dialog
  friend bool operator==(const SavedSetup&, const SavedSetup&) = default;
};

// The e-mail alert settings.
struct MailSettings {
  std::int32_t notificationsOn = 0;
  std::string serverName;
  std::string fromAddress;
  std::string toAddress;
  std::int32_t authentication = 0;
  std::string accountName;
  // Held in memory only: the settings file keeps this field empty and the password lives in
  // the keyring (see CSettings).
  std::string password;
  // Temperature, humidity and external sensor level flags: kept in the file only.
  std::array<std::int32_t, 3> levelFlags = {1, 1, 1};
  std::int32_t alertOnLowBattery = 1;
  std::int32_t alertOnLostConnection = 0;
  std::int32_t alertOnSensorAlarm = 1;
  std::string subjectPrefix;
  // 0 no delay; n: a sensor alarm is mailed once it has been seen n times in a row.
  std::int16_t alertDelay = 1;
  friend bool operator==(const MailSettings&, const MailSettings&) = default;
};

// Which alarms trigger the siren and the alarm marks.
struct AlarmTriggerSettings {
  std::int32_t enabled = 0;
  std::int32_t internalTemperature = 1;
  std::int32_t internalHumidity = 1;
  std::int32_t externalSensor = 0;
  std::int32_t cradleContact = 0;
  friend bool operator==(const AlarmTriggerSettings&, const AlarmTriggerSettings&) = default;
};

// A logger's humidity calibration as it left the factory, kept the first time the logger is
// seen so that "Factory Default" can send it back.
struct FactoryHumidityEntry {
  std::uint32_t serialNumber = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
  friend bool operator==(const FactoryHumidityEntry&, const FactoryHumidityEntry&) = default;
};

}  // namespace orv::settings
