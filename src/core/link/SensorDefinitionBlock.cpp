/*
 * Converts the 58-byte external sensor definition between wire bytes and fields, and builds and
 * compares such definitions. Decode and Encode use the same offsets, big-endian numbers and
 * Windows-1252 texts. A coefficient is kept as a sign bit, a shared scale bit and a fixed-width
 * magnitude in thousandths. SetCoefficients chooses these parts, and Coefficient1 and Coefficient2
 * turn them back into values. FromCatalogue and FromUserSensor build the block a logger is sent.
 * The comparisons check a reported block against one of these, allowing 1e-7 of rounding and, for
 * status reports, an unknown lowest byte of coefficient 1.
 */
#include "link/SensorDefinitionBlock.h"

#include <algorithm>
#include <cmath>

#include "link/FrameText.h"
#include "storage/Cp1252.h"

namespace orv::link {
namespace {

constexpr double kCoefficientTolerance = 1e-7;

std::string RightTrimmed(std::span<const std::uint8_t> bytes) {
  std::size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == 0)) --end;
  return FrameTextToUtf8(bytes.first(end));
}

void PutText(std::array<std::uint8_t, SensorDefinitionBlock::kSize>& out, std::size_t at,
             const std::string& text, std::size_t width) {
  // The copy relies on the converted field being at most width bytes, so it stays inside its own
  // slot of out.
  const std::string field = storage::Utf8ToCp1252Fixed(text, width);
  std::copy(field.begin(), field.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}

double Scale(std::uint8_t flags) {
  // Tenth is tested first, so if several scale bits are set, the coarsest one wins.
  if (flags & SensorDefinitionBlock::kScaleTenth) return 0.1;
  if (flags & SensorDefinitionBlock::kScaleHundredth) return 0.01;
  if (flags & SensorDefinitionBlock::kScaleThousandth) return 0.001;
  return 1.0;
}

bool Near(double a, double b) { return std::fabs(a - b) < kCoefficientTolerance; }

}  // namespace

SensorDefinitionBlock SensorDefinitionBlock::Decode(std::span<const std::uint8_t> b) {
  SensorDefinitionBlock d;
  // Input shorter than 58 bytes gives a default block: empty texts, zero numbers, erasedName
  // false.
  if (b.size() < static_cast<std::size_t>(kSize)) return d;
  const auto name = b.first(kNameSize);
  // The erased test runs on the raw name bytes, before they are trimmed and converted as text.
  d.erasedName = std::all_of(name.begin(), name.end(), [](std::uint8_t c) { return c == 0xFF; });
  d.name = RightTrimmed(name);
  d.unit = RightTrimmed(b.subspan(21, kUnitSize));
  d.flags = b[26];
  d.coefficient1Magnitude = Be24(b, 27);
  d.coefficient2Magnitude = static_cast<std::uint16_t>(Be16(b, 30));
  d.display1 = b[32];
  d.display2 = b[33];
  d.value1 = static_cast<std::uint16_t>(Be16(b, 34));
  d.value2 = static_cast<std::uint16_t>(Be16(b, 36));
  d.label1 = RightTrimmed(b.subspan(38, kLabelSize));
  d.label2 = RightTrimmed(b.subspan(48, kLabelSize));
  return d;
}

std::array<std::uint8_t, SensorDefinitionBlock::kSize> SensorDefinitionBlock::Encode() const {
  std::array<std::uint8_t, kSize> out{};
  if (erasedName) {
    // An erased block re-encodes its name as all FFh, so the erased state survives a Decode–Encode
    // round trip.
    std::fill(out.begin(), out.begin() + kNameSize, 0xFF);
  } else {
    PutText(out, 0, name, kNameSize);
  }
  PutText(out, 21, unit, kUnitSize);
  out[26] = flags;
  out[27] = static_cast<std::uint8_t>(coefficient1Magnitude >> 16);
  out[28] = static_cast<std::uint8_t>(coefficient1Magnitude >> 8);
  out[29] = static_cast<std::uint8_t>(coefficient1Magnitude);
  out[30] = static_cast<std::uint8_t>(coefficient2Magnitude >> 8);
  out[31] = static_cast<std::uint8_t>(coefficient2Magnitude);
  out[32] = display1;
  out[33] = display2;
  out[34] = static_cast<std::uint8_t>(value1 >> 8);
  out[35] = static_cast<std::uint8_t>(value1);
  out[36] = static_cast<std::uint8_t>(value2 >> 8);
  out[37] = static_cast<std::uint8_t>(value2);
  PutText(out, 38, label1, kLabelSize);
  PutText(out, 48, label2, kLabelSize);
  return out;
}

double SensorDefinitionBlock::Coefficient1() const {
  const double sign = (flags & kCoefficient1Negative) ? -1.0 : 1.0;
  // Example: magnitude 1500 with the thousandth bit gives 1500 × 0.001 × 0.001 = 0.0015.
  return sign * coefficient1Magnitude * 0.001 * Scale(flags);
}

double SensorDefinitionBlock::Coefficient2() const {
  const double sign = (flags & kCoefficient2Negative) ? -1.0 : 1.0;
  return sign * coefficient2Magnitude * 0.001 * Scale(flags);
}

void SensorDefinitionBlock::SetCoefficients(double coefficient1, double coefficient2) {
  // From the finest scale to the coarsest: the first at which both magnitudes fit.
  static constexpr std::uint8_t kScaleBits[] = {kScaleThousandth, kScaleHundredth, kScaleTenth, 0};
  const double m1 = std::fabs(coefficient1);
  const double m2 = std::fabs(coefficient2);
  std::uint8_t chosen = 0;
  for (std::uint8_t bits : kScaleBits) {
    const double unit = 0.001 * Scale(bits);
    // Example: coefficients 20.5 and 0.25. At thousandths (unit 1e-6), 20,500,000 exceeds 0xFFFFFF
    // (16,777,215). At hundredths (unit 1e-5), 2,050,000 and 25,000 both fit, so hundredths is
    // chosen.
    if (std::llround(m1 / unit) <= 0xFFFFFF && std::llround(m2 / unit) <= 0xFFFF) {
      chosen = bits;
      break;
    }
  }
  const double unit = 0.001 * Scale(chosen);
  // Only the scale and sign bits are replaced; any other flag bits are kept.
  flags = static_cast<std::uint8_t>(flags & ~(kScaleTenth | kScaleHundredth | kScaleThousandth |
                                              kCoefficient1Negative | kCoefficient2Negative));
  flags |= chosen;
  if (coefficient1 < 0) flags |= kCoefficient1Negative;
  if (coefficient2 < 0) flags |= kCoefficient2Negative;
  // When nothing fits even at scale 1, chosen stays 0 and the magnitudes are clamped to the
  // largest values their fields hold.
  coefficient1Magnitude = static_cast<std::uint32_t>(std::min(std::llround(m1 / unit), 0xFFFFFFLL));
  coefficient2Magnitude = static_cast<std::uint16_t>(std::min(std::llround(m2 / unit), 0xFFFFLL));
}

SensorDefinitionBlock SensorDefinitionBlock::FromCatalogue(const sensors::CatalogueEntry& e) {
  SensorDefinitionBlock d;
  d.name = e.loggerName;
  d.unit = e.loggerUnit;
  d.SetCoefficients(e.offset, e.gain);
  d.display1 = e.codeByte;
  d.display2 = e.flagByte;
  return d;
}

SensorDefinitionBlock SensorDefinitionBlock::FromUserSensor(
    const sensors::CSensorsDefinition::Slot& slot) {
  SensorDefinitionBlock d;
  d.name = slot.name;
  d.unit = slot.unit;
  d.SetCoefficients(slot.rawOffset, slot.rawGain);
  d.display1 = slot.codeByte;
  d.display2 = slot.baseType;
  d.value1 = slot.firstBaseCode;
  d.value2 = slot.secondBaseCode;
  d.label1 = slot.openText;
  d.label2 = slot.closeText;
  return d;
}

bool SensorDefinitionBlock::SameAs(const SensorDefinitionBlock& o) const {
  // Coefficients are compared as values, so the same value stored at different scales still
  // matches. The flags byte and erasedName are not compared directly.
  return name == o.name && unit == o.unit && display1 == o.display1 && display2 == o.display2 &&
         Near(Coefficient1(), o.Coefficient1()) && Near(Coefficient2(), o.Coefficient2()) &&
         value1 == o.value1 && value2 == o.value2 && label1 == o.label1 && label2 == o.label2;
}

bool SensorDefinitionBlock::MatchesCatalogue(const sensors::CatalogueEntry& e,
                                             bool batteryInCoefficient1) const {
  // Labels must be empty, because FromCatalogue never sets them.
  if (name != e.loggerName || unit != e.loggerUnit || !label1.empty() || !label2.empty()) {
    return false;
  }
  // Only magnitudes are compared, so a differing sign bit does not prevent a match.
  if (!Near(std::fabs(Coefficient2()), std::fabs(e.gain))) return false;
  if (Near(std::fabs(Coefficient1()), std::fabs(e.offset))) return true;
  // Falls back to the quantized value a logger would actually hold. This allows for rounding in
  // SetCoefficients and, if asked, for the battery byte.
  return Coefficient1Matches(FromCatalogue(e), batteryInCoefficient1);
}

bool SensorDefinitionBlock::Coefficient1Matches(const SensorDefinitionBlock& sent,
                                                bool batteryInCoefficient1) const {
  const double target = std::fabs(sent.Coefficient1());
  if (Near(std::fabs(Coefficient1()), target)) return true;
  if (!batteryInCoefficient1) return false;
  // The lowest byte is unknown: the reported magnitude is one of 256 neighbouring values.
  const double unit = 0.001 * Scale(flags);
  // The window uses this block's scale. Example: thousandths with high bytes 291 gives low = 74496
  // × 1e-6 = 0.074496 and high = 0.074751.
  const double low = static_cast<double>(Coefficient1HighBytes() << 8) * unit;
  const double high = low + 255.0 * unit;
  return target > low - kCoefficientTolerance && target < high + kCoefficientTolerance;
}

}  // namespace orv::link
