#pragma once

#include <cstddef>

namespace orv::sensors {

// Eight-bit coding reads the two thermistor channels through these tables, indexed by the raw
// byte: the internal sensor falls from 50 °C at raw 0 to -30 °C, the external probe rises from
// -50 °C to 100 °C.
inline constexpr std::size_t kTableSize = 256;

[[nodiscard]] const float* InternalTemperatureTable();
[[nodiscard]] const float* ExternalTemperatureTable();

}  // namespace orv::sensors
