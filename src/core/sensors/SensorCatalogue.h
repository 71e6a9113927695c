#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "sensors/SensorTypes.h"

namespace orv::sensors {

// One sensor kind of the catalogue: its names, unit, contact texts and, for the linear kinds,
// the ten-bit coefficients and the definition a logger is given for it. Texts are UTF-8.
struct CatalogueEntry {
  std::string loggerName;       // sent to a logger with the definition; key when identifying it
  std::string loggerUnit;       // sent with it
  std::string displayName;      // shown in sensor lists
  std::int32_t reserved = 0;    // carried, never set
  std::string shortName;        // column heads and legends
  std::string unit;             // shown after values
  std::uint8_t symbolByte = 0;  // stored in the settings with the contact texts
  std::string openText;         // contact value 0
  std::string closeText;        // contact value 1
  std::uint8_t flagByte = 0;    // sent with the definition
  double offset = 0.0;          // ten-bit value at raw 0
  double gain = 0.0;            // ten-bit value per raw count
  std::uint8_t codeByte = 0;    // unit symbol lit on the logger's display

  friend bool operator==(const CatalogueEntry&, const CatalogueEntry&) = default;
};

using SensorCatalogue = std::array<CatalogueEntry, kCatalogueSize>;

// The catalogue for a device of this firmware version (integer part): versions above 9 measure
// the external probe up to 110 °C, older ones up to 100 °C.
[[nodiscard]] SensorCatalogue BuildSensorCatalogue(int firmwareVersion);

// An external sensor definition as a logger or a receiver reports it.
struct ExternalSensorDefinition {
  std::string name;
  std::string unit;
  double offset = 0.0;
  double gain = 0.0;
  std::string openText;
  std::string closeText;
};

// The catalogue type (6 to 14) whose logger definition the device carries, or 199 when the
// device carries a definition of its own.
[[nodiscard]] std::uint8_t MatchCatalogueSensor(const SensorCatalogue& catalogue,
                                                const ExternalSensorDefinition& definition);

}  // namespace orv::sensors
