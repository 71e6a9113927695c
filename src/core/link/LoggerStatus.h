#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "analysis/DateTime.h"
#include "link/SensorDefinitionBlock.h"

namespace orv::link {

// Positions of the six alarm limits in status records and command records.
enum LimitIndex : int {
  kExternalHigh = 0,
  kTemperatureHigh = 1,
  kHumidityHigh = 2,
  kExternalLow = 3,
  kTemperatureLow = 4,
  kHumidityLow = 5,
};
using RawLimits = std::array<std::uint16_t, 6>;
using Limits = std::array<double, 6>;

// Converted limits before any status: no external alarm, 50 °C, 100 %, and their lows.
inline constexpr Limits kDefaultLimits = {999999.0, 50.0, 100.0, -999999.0, -50.0, 0.0};

// Run modes a logger reports.
namespace run_mode {
inline constexpr int kStopped = 0;
inline constexpr int kRunning = 1;
inline constexpr int kCyclic = 2;
inline constexpr int kTimer = 3;
}  // namespace run_mode

// The channels a sensor configuration byte switches on, in recording order.
struct ChannelList {
  bool temperatureOn = false;
  bool humidityOn = false;
  bool externalOn = false;
  std::uint8_t externalType = 0;  // 0 none, 4-14 catalogue, 199 logger-defined
  int count = 0;
  std::array<std::uint8_t, 3> ids{};  // 1 temperature, 2 humidity, the external type

  friend bool operator==(const ChannelList&, const ChannelList&) = default;
};

// The last logger status, decoded. The link keeps one; the rest of the program reads it.
struct LoggerStatusRecord {
  std::uint8_t statusType = 0;
  bool oldLayout = true;  // the last status used a 49- or 61-byte layout
  double firmwareVersion = 0.0;
  std::uint16_t interval = 0;
  analysis::DateTime statusTime = analysis::DateTime::FromFields(2002, 6, 17, 16, 58, 0);
  std::uint16_t samplesHeld = 0;
  std::uint8_t sensorByte = 0;
  ChannelList channels;
  bool humidityFitted = false;
  bool celsius = true;
  int runMode = run_mode::kStopped;
  RawLimits alarmLimitsRaw{};
  Limits alarmLimits = kDefaultLimits;
  std::string comment;  // trimmed at both ends
  std::uint32_t serialNumber = 0;
  std::uint8_t batteryByte = 0;
  double battery = 0.0;  // volts; 0 when the battery byte is 0
  std::uint16_t rhCalibrationA = 0;
  std::uint32_t rhCalibrationB = 0;
  std::array<std::uint8_t, 2> rhCalibrationBytes{};
  bool rhCalibrationBytesPresent = false;
  std::array<std::uint8_t, 4> temperatureCalibration{};  // internal pair, external pair
  bool irPrintFormat1 = true;
  std::uint8_t irPrintLines = 0;
  std::uint8_t flagByte = 0;  // the long layout's flag byte as reported
  bool rhDefaultsReported = false;
  SensorDefinitionBlock definition;        // as reported by a long status
  std::uint8_t userSensorIndex = 255;      // from the calibration record of this serial
  std::array<double, 3> realTimeValues{};  // external, temperature, humidity

  // The long layout's flag bits 3, 4, 5 and 7.
  [[nodiscard]] bool FlagBit(int bit) const { return ((flagByte >> bit) & 1) != 0; }
  [[nodiscard]] bool ProtocolTen() const { return firmwareVersion >= 10.0; }
};

// Version of a 61-byte status from its flag byte: 6.0, or 7.0 to 7.6 from bits 5-7.
[[nodiscard]] double ShortStatusVersion(std::uint8_t flags);
// Battery volts from the battery byte of a short or long status; 0 for a byte of 0.
[[nodiscard]] double ShortStatusBattery(std::uint8_t b);
[[nodiscard]] double LongStatusBattery(std::uint8_t b);

// Fills the fields a 49- or 61-byte status carries (by body length). The sensor byte's
// channels, the low limits of a 49-byte status and the converted limits are left to the
// caller, which knows the settings and the conversion.
void DecodeShortStatus(std::uint8_t type, std::span<const std::uint8_t> body,
                       LoggerStatusRecord& r);
// The same for the 138-byte status.
void DecodeLongStatus(std::uint8_t type, std::span<const std::uint8_t> body, LoggerStatusRecord& r);

// Channels of a sensor configuration byte. identifiedType is the external type identified
// from the definition, used by protocol 10 for bytes below 8.
[[nodiscard]] ChannelList DecodeSensorByte(std::uint8_t byte, bool protocolTen, bool humidityFitted,
                                           std::uint8_t identifiedType);

}  // namespace orv::link
