#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "link/CradleStatus.h"

namespace orv::link {

// The channel ids an online record carries besides the sensor types.
namespace online_sensor {
inline constexpr std::uint8_t kTemperature = 1;
inline constexpr std::uint8_t kHumidity = 2;
inline constexpr std::uint8_t kDigital = 3;
}  // namespace online_sensor

// One sensor's online samples: sample numbers (intervals since the record's first sample)
// and values.
struct OnlineChannelData {
  std::uint8_t sensorId = 0;
  std::uint8_t userIndex = 255;
  std::vector<double> sampleNumbers;
  std::vector<double> values;
};

// One transmission a receiver relayed, kept until the next one arrives.
struct PendingTransmission {
  std::array<std::uint8_t, 4> raw{};
  bool digitalState = false;
  analysis::DateTime time;
};

// The latest online samples of one cradle ID: about one day of them.
struct OnlineRecord {
  static constexpr int kMaxChannels = 4;

  int channelCount = 0;  // 0: empty
  std::string comment;
  std::uint32_t loggerSerial = 0;
  analysis::DateTime firstSampleTime;
  std::uint16_t interval = 0;
  double battery = 0.0;
  double secondVoltage = 0.0;
  std::array<OnlineChannelData, kMaxChannels> channels;
  std::deque<PendingTransmission> pending;

  [[nodiscard]] bool InUse() const { return channelCount > 0; }
};

}  // namespace orv::link
