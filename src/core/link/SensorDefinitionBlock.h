#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"

namespace orv::link {

// The 58-byte external sensor definition a logger or cradle carries and is sent:
// name (21), unit (5), flags, coefficient 1 (24-bit magnitude), coefficient 2 (16-bit
// magnitude), two display bytes, two 16-bit values and two labels (10 each). Texts are
// UTF-8 here and Windows-1252 on the wire.
struct SensorDefinitionBlock {
  static constexpr int kSize = 58;
  static constexpr int kNameSize = 21;
  static constexpr int kUnitSize = 5;
  static constexpr int kLabelSize = 10;
  // Flag bits.
  static constexpr std::uint8_t kScaleTenth = 0x01;
  static constexpr std::uint8_t kScaleHundredth = 0x02;
  static constexpr std::uint8_t kScaleThousandth = 0x04;
  static constexpr std::uint8_t kCoefficient1Negative = 0x08;
  static constexpr std::uint8_t kCoefficient2Negative = 0x10;

  std::string name;  // blanks at the right trimmed
  std::string unit;
  std::uint8_t flags = 0;
  std::uint32_t coefficient1Magnitude = 0;  // 24 bits, in thousandths before the scale
  std::uint16_t coefficient2Magnitude = 0;
  std::uint8_t display1 = 0;
  std::uint8_t display2 = 0;
  std::uint16_t value1 = 0;
  std::uint16_t value2 = 0;
  std::string label1;
  std::string label2;
  // The name field held nothing but FFh bytes: an erased definition.
  bool erasedName = false;

  [[nodiscard]] static SensorDefinitionBlock Decode(std::span<const std::uint8_t> bytes);
  // Texts cut or blank-padded to their fields.
  [[nodiscard]] std::array<std::uint8_t, kSize> Encode() const;

  // Value at raw 0 and value per raw count, sign and scale applied.
  [[nodiscard]] double Coefficient1() const;
  [[nodiscard]] double Coefficient2() const;
  // Stores both coefficients at the finest scale at which their magnitudes fit their fields.
  void SetCoefficients(double coefficient1, double coefficient2);

  // The definition a logger is given for a catalogue sensor (types 6 to 14).
  [[nodiscard]] static SensorDefinitionBlock FromCatalogue(const sensors::CatalogueEntry& entry);
  // The definition a logger is given for a user-defined sensor slot.
  [[nodiscard]] static SensorDefinitionBlock FromUserSensor(
      const sensors::CSensorsDefinition::Slot& slot);

  // The comparison the external-sensor-setup answer check makes: texts, display bytes,
  // 16-bit values and labels equal, coefficients within 1e-7.
  [[nodiscard]] bool SameAs(const SensorDefinitionBlock& other) const;
  // Catalogue identification: name, unit and coefficient magnitudes match and both of this
  // definition's labels are empty. A logger's status carries its battery byte in the lowest
  // byte of coefficient 1; with batteryInCoefficient1 that byte is left out of the comparison.
  [[nodiscard]] bool MatchesCatalogue(const sensors::CatalogueEntry& entry,
                                      bool batteryInCoefficient1 = false) const;
  // Coefficient 1 equals the one of sent in magnitude, within 1e-7, or, with
  // batteryInCoefficient1, could equal it whatever its lowest byte is.
  [[nodiscard]] bool Coefficient1Matches(const SensorDefinitionBlock& sent,
                                         bool batteryInCoefficient1) const;
  // Coefficient 1 as far as a logger's status can report it.
  [[nodiscard]] std::uint32_t Coefficient1HighBytes() const { return coefficient1Magnitude >> 8; }

  friend bool operator==(const SensorDefinitionBlock&, const SensorDefinitionBlock&) = default;
};

// Reads big-endian fields of frame bodies.
[[nodiscard]] inline unsigned Be16(std::span<const std::uint8_t> b, std::size_t at) {
  return (unsigned{b[at]} << 8) | b[at + 1];
}
[[nodiscard]] inline unsigned Be24(std::span<const std::uint8_t> b, std::size_t at) {
  return (unsigned{b[at]} << 16) | (unsigned{b[at + 1]} << 8) | b[at + 2];
}
[[nodiscard]] inline std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace orv::link
