#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/DateTime.h"
#include "link/LoggerStatus.h"
#include "link/SensorDefinitionBlock.h"

namespace orv::link {

// Device command types: logger commands, then cradle commands, then wireless units.
namespace command_type {
inline constexpr int kGetStatus = 0;
inline constexpr int kRun = 1;
inline constexpr int kSetup = 2;
inline constexpr int kStop = 3;
inline constexpr int kCelsius = 5;
inline constexpr int kFahrenheit = 6;
inline constexpr int kComment = 7;
inline constexpr int kTimerRun = 8;
inline constexpr int kCyclicRun = 9;
inline constexpr int kRhDefaults = 10;
inline constexpr int kRhCalibrationOld = 11;
inline constexpr int kAlarmLevels = 12;
inline constexpr int kCancelFetch = 15;
inline constexpr int kTimerCyclicRun = 16;
inline constexpr int kRhCalibration = 17;
inline constexpr int kWakeUp = 18;
inline constexpr int kLookForCradle = 19;
inline constexpr int kCradleAlarmLevels = 20;
inline constexpr int kCradleSensors = 22;
inline constexpr int kCradleSetup = 23;
inline constexpr int kResetDailyDownload = 24;
inline constexpr int kCradleId = 25;
inline constexpr int kCradleComment = 26;
inline constexpr int kExternalSensorSetup = 29;
inline constexpr int kCradleExternalSensorSetup = 30;
inline constexpr int kWirelessSetup = 31;
inline constexpr int kIrPrint = 32;
inline constexpr int kInternalCalibration = 33;
inline constexpr int kExternalCalibration = 34;
inline constexpr int kRhPair = 35;
inline constexpr int kRhPairNew = 36;
}  // namespace command_type

// Flag bits a setup asks for (the long setup frame's flag byte).
namespace setup_flag {
inline constexpr std::uint8_t kFahrenheit = 0x02;
inline constexpr std::uint8_t kStopped = 0x04;
inline constexpr std::uint8_t kCyclic = 0x08;
inline constexpr std::uint8_t kTimerStart = 0x10;
}  // namespace setup_flag

// One queued device command. Callers fill the fields its type uses; the queue copies it.
struct CommandRecord {
  int type = command_type::kGetStatus;
  std::uint8_t sensorByte = 0;                     // 2, 22
  std::uint16_t interval = 0;                      // 2, 8, 22
  RawLimits limits{};                              // 2, 12, 20, 23 (status order)
  std::array<std::uint8_t, 4> rhRaw{};             // 11
  std::string comment;                             // 2, 7, 23, 26
  analysis::DateTime startTime;                    // 2, 8
  std::int32_t rhValueA = 0;                       // 17
  std::int32_t rhValueB = 0;                       // 17
  std::array<std::uint8_t, 6> cradleAlarmBytes{};  // 20, 23
  std::uint8_t cradleId = 1;                       // 23, 25
  std::uint8_t dailyHour = 0;                      // 23
  std::uint8_t dailyMinute = 0;                    // 23
  std::uint8_t cradleOptions = 0;                  // 23: bits 0-4 of the new setup's option byte
  std::uint32_t loggerSerial = 0;                  // 23: 0 the connected logger's, 1 any
  bool digitalInput = false;                       // 23: old setup, cradle kinds 3 and up
  std::uint8_t wirelessUnitId = 0;                 // 31
  std::uint8_t wirelessSettings = 0;               // 31
  std::uint8_t setupFlags = 0;                     // 2
  std::uint8_t spareByte = 0;                      // 2
  SensorDefinitionBlock definition;                // 29, 30
  bool irFormat1 = true;                           // 32
  std::uint8_t irLines = 0;                        // 32
  std::array<std::uint8_t, 2> pair{};              // 33-36
};

// The text the link shows while a command of this type runs.
[[nodiscard]] const char* CommandStatusText(int type);

}  // namespace orv::link
