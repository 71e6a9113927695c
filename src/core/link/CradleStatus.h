#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/DateTime.h"
#include "link/LoggerStatus.h"
#include "link/SensorDefinitionBlock.h"

namespace orv::link {

// The last cradle (or receiver unit) status, decoded.
struct CradleStatusInfo {
  std::uint8_t statusType = 0;
  int kind = 0;
  std::uint8_t CradleID = 1;
  std::uint8_t optionByte = 0;  // long layout byte 1
  std::uint8_t sensorByte = 0;
  ChannelList channels;
  std::uint16_t interval = 0;
  RawLimits alarmLimitsRaw{};
  Limits alarmLimits = kDefaultLimits;
  double battery = 0.0;
  double secondVoltage = 0.0;
  std::array<std::uint8_t, 6> alarmBytes{};
  std::uint8_t dailyHour = 0;
  std::uint8_t dailyMinute = 0;
  std::string Comment;
  std::uint32_t loggerSerial = 0;
  std::uint16_t NumberOfSamples = 0;
  analysis::DateTime cradleClock;
  // Flags.
  bool digitalInputPresent = false;
  bool digitalState = false;
  bool tenBit = false;
  bool dataPending = false;
  bool optionBit = false;
  bool linearThermistor = false;       // long layout flag bit 6
  std::array<bool, 2> furtherFlags{};  // short layout byte 45 bits 6-7; long layout bits 3-4
  SensorDefinitionBlock definition;
  bool definitionPresent = false;
  double version = 6.0;    // 10 with the ten-bit flag
  int wirelessUnitId = 0;  // kinds 1-3: the unit ID a wireless setup wrote

  [[nodiscard]] int SubType() const { return statusType & 0x0F; }
};

// Battery and second voltage of cradle frames; 0 V for a battery byte of 0.
[[nodiscard]] double CradleBattery(std::uint8_t b);

// Kinds 0-3. today gives the date of the cradle clock (kinds 2 and up report only the time).
void DecodeCradleShort(std::uint8_t type, int kind, std::span<const std::uint8_t> body,
                       const analysis::DateTime& today, CradleStatusInfo& c);
// Kind 4: the 131-byte status, or the 75-byte frame a receiver relays for a unit.
void DecodeCradleLong(std::uint8_t type, std::span<const std::uint8_t> body,
                      const analysis::DateTime& today, CradleStatusInfo& c);

// A reported cradle ID of 0 or above 200 is taken as 1.
[[nodiscard]] std::uint8_t ValidCradleId(std::uint8_t id);

// Unpacks three 10-bit limits: one byte of bits 8-9 (external 6-7, temperature 4-5,
// humidity 2-3), then the three low bytes. Without the ten-bit flag only the low bytes count.
void UnpackTenBitLimits(std::span<const std::uint8_t> b, std::size_t at, bool tenBit,
                        std::uint16_t& external, std::uint16_t& temperature,
                        std::uint16_t& humidity);

}  // namespace orv::link
