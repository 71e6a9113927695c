#pragma once

#include <cstdint>

namespace orv::sensors {

// Sensor type codes carried by readings, channels and alarm levels.
namespace sensor_type {
inline constexpr std::uint8_t kEmpty = 0;
inline constexpr std::uint8_t kInternalTemperature = 1;
inline constexpr std::uint8_t kHumidity = 2;
inline constexpr std::uint8_t kCradleContact = 3;
inline constexpr std::uint8_t kExternalTemperature = 4;
inline constexpr std::uint8_t kExternalContact = 5;
inline constexpr std::uint8_t kCurrent = 6;
inline constexpr std::uint8_t kVoltage10 = 7;
inline constexpr std::uint8_t kLight = 8;
inline constexpr std::uint8_t kPh = 9;
inline constexpr std::uint8_t kPt100Narrow = 10;  // -10 to 10 °C resistance thermometer
inline constexpr std::uint8_t kPt100Wide = 11;    // -100 to 120 °C resistance thermometer
inline constexpr std::uint8_t kConductivity = 12;
inline constexpr std::uint8_t kVoltage5 = 13;  // -5 to 5 V
inline constexpr std::uint8_t kDistance = 14;
inline constexpr std::uint8_t kLoggerDefined = 199;
inline constexpr std::uint8_t kFirstUserDefined = 200;  // 200 + slot, slot 0 to 14
inline constexpr std::uint8_t kLastUserDefined = 214;
inline constexpr std::uint8_t kDewPoint = 200;        // on data sets only
inline constexpr std::uint8_t kFunctionResult = 255;  // on data sets only
}  // namespace sensor_type

// Number of catalogue entries (codes 0 to 14), of calibrated types per record and of user slots.
inline constexpr int kCatalogueSize = 15;
inline constexpr int kUserSlotCount = 15;
// Slot number meaning "no user-defined sensor".
inline constexpr std::uint8_t kNoUserSlot = 255;
// Highest raw code of a ten-bit external reading.
inline constexpr int kTenBitExternalFullScale = 883;

[[nodiscard]] constexpr bool IsTemperatureType(int type) {
  return type == sensor_type::kInternalTemperature || type == sensor_type::kExternalTemperature ||
         type == sensor_type::kPt100Narrow || type == sensor_type::kPt100Wide;
}

// Data sets whose values are temperatures in °C: the sensors' and the dew point.
[[nodiscard]] constexpr bool IsTemperatureDataSet(int type) {
  return IsTemperatureType(type) || type == sensor_type::kDewPoint;
}

[[nodiscard]] constexpr bool IsContactType(int type) {
  return type == sensor_type::kCradleContact || type == sensor_type::kExternalContact;
}

[[nodiscard]] constexpr bool IsUserDefinedType(int type) {
  return type >= sensor_type::kFirstUserDefined && type <= sensor_type::kLastUserDefined;
}

}  // namespace orv::sensors
