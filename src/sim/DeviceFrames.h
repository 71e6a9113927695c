#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sim/CivilTime.h"
#include "sim/Frame.h"

namespace orv::sim {

// Raw alarm limits in the order every status layout and setup frame uses.
enum LimitIndex : int {
  kExtHigh = 0,
  kTempHigh = 1,
  kHumHigh = 2,
  kExtLow = 3,
  kTempLow = 4,
  kHumLow = 5
};
using Limits = std::array<std::uint16_t, 6>;
using SensorDefinition = std::array<std::uint8_t, 58>;

// An erased external sensor definition: name and unit FFh, blank labels.
[[nodiscard]] SensorDefinition ErasedDefinition();

// What a logger reports. Which status layout is built follows from the firmware version:
// below 6 the 49-byte layout, 6 up to below 10 the 61-byte one, 10 and above the 138-byte one.
struct LoggerState {
  double firmware = 10.0;
  std::uint8_t sensorByte = 0x06;  // internal temperature and humidity
  std::uint16_t interval = 60;
  std::uint16_t samplesHeld = 0;
  Limits limits{};
  std::uint8_t batteryByte = 175;
  bool humidityFitted = true;
  bool fahrenheit = false;
  bool stopped = true;
  bool cyclic = false;
  bool timerStart = false;
  std::uint8_t extraFlags = 0;  // bits 5, 6, 7 of the long layout's flag byte
  bool rhDefaultsReported = false;
  std::string comment;  // device bytes (Windows-1252), sent cut or blank-padded to 32
  std::uint32_t serial = 0;
  std::uint16_t rhA = 204;
  std::uint32_t rhB = 390225;
  std::array<std::uint8_t, 2> rhBytes{};
  std::array<std::uint8_t, 4> tempCal{};
  bool irFormat2 = false;
  std::uint8_t irLines = 20;
  SensorDefinition definition = ErasedDefinition();

  // 0 stopped, 1 running, 2 cyclic, 3 waiting for its timer start.
  [[nodiscard]] int RunMode() const;
};

// Body length of a logger status for a firmware version: 49, 61 or 138.
[[nodiscard]] int LoggerBodyLength(double firmware);
// Status type byte: the length class of the firmware plus the sub-type in the low 4 bits.
[[nodiscard]] std::uint8_t LoggerStatusType(double firmware, int subType);
// EB 90 t and the body, no check byte.
[[nodiscard]] Frame LoggerStatusFrame(const LoggerState& s, const CivilTime& now, int subType = 2);
// The receiver's answer to a logger status request: EB 90 12 and its fixed 61-byte body.
[[nodiscard]] Frame ReceiverFixedReplyFrame();
[[nodiscard]] Bytes ReceiverFixedReplyBody();
// Real-time readings: FF 55 AA with three 8-bit raws (below firmware 10) or FF 55 BB with three
// 16-bit raws; order external, internal temperature, humidity.
[[nodiscard]] Frame RealTimeFrame(bool formB, unsigned external, unsigned temperature,
                                  unsigned humidity);

// What a cradle reports. kind 0-3 use the short layout, 4 the long one.
struct CradleState {
  int kind = 2;
  std::uint8_t id = 1;
  std::uint8_t optionByte = 0;  // long layout byte 1, as the last new setup sent it
  std::uint8_t sensorByte = 0x06;
  std::uint16_t interval = 60;
  Limits limits{};  // raw; the short layout carries them divided by 4 with the ten-bit flag
  std::uint8_t batteryByte = 102;
  std::uint8_t secondVoltageByte = 200;
  bool tenBit = false;
  bool linearThermistor = false;  // eight-bit temperature raws follow the linear rule
  bool digitalState = false;
  bool digitalInputPresent = false;
  bool dataPending = false;
  bool optionBit = false;
  std::array<std::uint8_t, 6> alarmBytes{};
  std::uint8_t dailyHour = 0;
  std::uint8_t dailyMinute = 0;
  std::uint32_t loggerSerial = 0;
  std::string comment;  // device bytes (Windows-1252)
  SensorDefinition definition = ErasedDefinition();
};

[[nodiscard]] int CradleBodyLength(int kind);
[[nodiscard]] std::uint8_t CradleStatusType(int kind, int subType);
// BE 09 t and the body; frames of kinds 1-4 end with the check byte over everything before it.
[[nodiscard]] Frame CradleStatusFrame(const CradleState& s, const CivilTime& now, int subType = 2);
// Packs 10-bit limits the way the long layout and the new cradle setup carry them: one byte of
// bits 8-9 (external in bits 6-7, temperature 4-5, humidity 2-3), then three low bytes.
void PackLimits(Bytes& out, std::size_t at, unsigned ext, unsigned temp, unsigned hum);
void UnpackLimits(const Bytes& in, std::size_t at, unsigned& ext, unsigned& temp, unsigned& hum);

// One online transmission relayed by a receiver or sent by a cradle.
struct OnlineSample {
  unsigned external = 0;
  unsigned temperature = 0;
  unsigned humidity = 0;
  bool digitalState = false;
};
// The sample bytes: 4 with the ten-bit flag (bits 8-9 of external, temperature, humidity in
// bits 0-1, 2-3, 4-5 of the first byte, then the low bytes), else 3 one-byte raws.
[[nodiscard]] Bytes SampleBytes(const OnlineSample& sample, bool tenBit);
// A receiver's 75-byte kind-4 frame (sub-type 5 carries a sample, 7 only reports the unit): the
// head of the long layout, the comment at 26, battery 58-59, time 60-62, digital state in 63,
// the sample at 64-67 and the count of samples (1) at 68-69.
[[nodiscard]] Frame ReceiverUnitFrame(const CradleState& unit, const CivilTime& now,
                                      const OnlineSample& sample, int subType = 5);
// A short-layout cradle frame of sub-type 5 with the sample at body offset 45 (kind 0) or 57.
[[nodiscard]] Frame CradleOnlineFrame(const CradleState& unit, const CivilTime& now,
                                      const OnlineSample& sample);

// What a receiver, repeater or transmitter reports about itself.
struct WirelessState {
  std::uint8_t versionTimes10 = 23;
  std::uint8_t unitId = 1;
  std::uint8_t settings = 0;  // bit 7 receiver, bit 6 transmitter; bits 0-2 off-flags
};
// EB 80 t, 10 body bytes and the check byte.
[[nodiscard]] Frame WirelessReplyFrame(const WirelessState& s, const CivilTime& now);

}  // namespace orv::sim
