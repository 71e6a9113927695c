#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "link/SensorDefinitionBlock.h"
#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"

namespace orv::link {

// A sensor configuration byte for three channel ids chosen in the setup dialog, and the
// external sensor definition the logger must be given first, if any.
struct SensorByteRequest {
  std::uint8_t byte = 0;  // 0: the choice is invalid (two external sensors)
  std::optional<SensorDefinitionBlock> definitionToSend;
};

// What the encoding needs to know about the logger and the sensors.
struct SensorByteContext {
  bool protocolTen = false;
  std::uint8_t reportedExternalType = 0;
  const SensorDefinitionBlock* reportedDefinition = nullptr;
  const sensors::SensorCatalogue* catalogue = nullptr;
  const sensors::CSensorsDefinition* userSensors = nullptr;
};

// ids of 0 or 3 add nothing. fromDialog: the dialog only asks for the byte (nothing is sent).
[[nodiscard]] SensorByteRequest EncodeSensorByte(const std::array<std::uint8_t, 3>& ids,
                                                 bool fromDialog, const SensorByteContext& cx);

}  // namespace orv::link
