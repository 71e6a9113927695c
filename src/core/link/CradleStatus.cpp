/*
 * Decodes cradle and receiver-unit status bodies into a CradleStatusInfo filled in place.
 * DecodeCradleShort handles kinds 0-3, where each higher kind reads more fields after a shared
 * 49-byte base. DecodeCradleLong handles kind 4, either the 131-byte status or the 75-byte frame a
 * receiver relays. Both return before touching the record when the body is shorter than their
 * base, so the record keeps its earlier contents. The free helpers (battery scaling, ID check,
 * ten-bit limit unpacking, time on a given day) are shared by both decoders.
 */
#include "link/CradleStatus.h"

#include <algorithm>

#include "link/FrameText.h"

namespace orv::link {
namespace {

// Both layouts carry a 32-byte comment field, and TrimmedFrameText gets exactly that slice.
constexpr std::size_t kCommentSize = 32;

// Kinds that report only a time of day get the date from day; if day has no parts, a default
// DateTime is returned instead of a time on a guessed date.
analysis::DateTime TimeOnDay(const analysis::DateTime& day, int hour, int minute, int second) {
  const auto parts = day.Parts();
  if (!parts) return {};
  return analysis::DateTime::FromFields(parts->year, parts->month, parts->day, hour, minute,
                                        second);
}

}  // namespace

// The voltage falls as the byte rises: 1.2 / b * 255, so 255 gives 1.2 V and 102 gives 3.0 V. A
// byte of 0 yields 0 V instead of dividing by zero.
double CradleBattery(std::uint8_t b) { return b == 0 ? 0.0 : 1.2 / b * 255.0; }

std::uint8_t ValidCradleId(std::uint8_t id) { return id == 0 || id > 200 ? 1 : id; }

void UnpackTenBitLimits(std::span<const std::uint8_t> b, std::size_t at, bool tenBit,
                        std::uint16_t& external, std::uint16_t& temperature,
                        std::uint16_t& humidity) {
  // Without the ten-bit flag the high byte is taken as 0, so each limit is its low byte alone
  // (0-255). With it, a high byte of 0xE4 gives external 3 << 8, temperature 2 << 8 and humidity 1
  // << 8, each ORed with its low byte.
  const unsigned high = tenBit ? b[at] : 0;
  external = static_cast<std::uint16_t>((((high >> 6) & 3u) << 8) | b[at + 1]);
  temperature = static_cast<std::uint16_t>((((high >> 4) & 3u) << 8) | b[at + 2]);
  humidity = static_cast<std::uint16_t>((((high >> 2) & 3u) << 8) | b[at + 3]);
}

void DecodeCradleShort(std::uint8_t type, int kind, std::span<const std::uint8_t> b,
                       const analysis::DateTime& today, CradleStatusInfo& c) {
  // 49 bytes is the kind-0 body, the least any short kind sends.
  if (b.size() < 49) return;
  c.statusType = type;
  c.kind = kind;
  c.CradleID = ValidCradleId(b[0]);
  c.sensorByte = b[1];
  c.interval = static_cast<std::uint16_t>(Be16(b, 2));
  const std::uint8_t flags = b[12];
  c.tenBit = (flags & 0x20) != 0;
  c.version = c.tenBit ? 10.0 : 6.0;
  for (std::size_t i = 0; i < 6; ++i) {
    // The short layout has only six 8-bit limits at bytes 4-9. With the ten-bit flag each is
    // scaled by 4 into the 10-bit range, so 200 becomes 800.
    c.alarmLimitsRaw[i] = static_cast<std::uint16_t>(c.tenBit ? b[4 + i] * 4u : b[4 + i]);
  }
  c.battery = CradleBattery(b[10]);
  c.secondVoltage = c.battery * b[11] / 255.0;
  c.digitalState = (flags & 0x02) != 0;
  // Kind 0 reports no pending data, whatever bit 2 holds.
  c.dataPending = kind >= 1 && (flags & 0x04) != 0;
  c.optionBit = (flags & 0x08) != 0;
  c.linearThermistor = (flags & 0x40) != 0;
  c.Comment = TrimmedFrameText(b.subspan(13, kCommentSize));
  // Cleared first because only kinds 1 and up carry a serial; otherwise an earlier unit's serial
  // would remain.
  c.loggerSerial = 0;
  // The 57-byte check covers the serial at bytes 53-56, the last field read here.
  if (kind >= 1 && b.size() >= 57) {
    c.alarmBytes[0] = b[45] & 0x3F;
    c.furtherFlags = {kind >= 2 && (b[45] & 0x40) != 0, kind >= 2 && (b[45] & 0x80) != 0};
    // Any value above 240 is replaced by 5.
    c.alarmBytes[1] = b[46] > 240 ? 5 : b[46];
    c.alarmBytes[2] = b[47] & 0x1F;
    c.alarmBytes[3] = b[48] & 0x3F;
    c.alarmBytes[4] = b[49] & 0x1F;
    c.alarmBytes[5] = b[50] & 0x3F;
    c.dailyHour = b[51] & 0x1F;
    c.dailyMinute = b[52] & 0x3F;
    // The unit ID is packed into the high bits that the masks above strip off. Bits 5-6 of byte 47
    // count eights and bits 5-7 of byte 49 are added, so 0x40 and 0x60 give 2 * 8 + 3 = 19.
    c.wirelessUnitId = ((b[47] >> 5) & 0x03) * 8 + ((b[49] >> 5) & 0x07);
    if (kind == 3) c.digitalInputPresent = (b[47] & 0x80) != 0;
    c.loggerSerial = Be32(b, 53);
  }
  // Bytes 60-62 hold hour, minute and second only, so the date comes from today.
  if (kind >= 2 && b.size() >= 63) c.cradleClock = TimeOnDay(today, b[60], b[61], b[62]);
}

void DecodeCradleLong(std::uint8_t type, std::span<const std::uint8_t> b,
                      const analysis::DateTime& today, CradleStatusInfo& c) {
  // 75 bytes is the receiver's unit frame, the shorter of the two kind-4 bodies.
  if (b.size() < 75) return;
  c.statusType = type;
  c.kind = 4;
  c.CradleID = ValidCradleId(b[0]);
  c.optionByte = b[1];
  const std::uint8_t flags = b[2];
  c.optionBit = (flags & 0x01) != 0;
  c.dataPending = (flags & 0x02) != 0;
  c.digitalInputPresent = (flags & 0x04) != 0;
  c.furtherFlags = {(flags & 0x08) != 0, (flags & 0x10) != 0};
  c.tenBit = (flags & 0x20) != 0;
  c.linearThermistor = (flags & 0x40) != 0;
  c.version = c.tenBit ? 10.0 : 6.0;
  c.sensorByte = b[3];
  c.interval = static_cast<std::uint16_t>(Be16(b, 4));
  // Bytes 6-9 hold the three high limits and bytes 10-13 the three low limits, each group as one
  // byte of high bits followed by three low bytes.
  UnpackTenBitLimits(b, 6, c.tenBit, c.alarmLimitsRaw[kExternalHigh],
                     c.alarmLimitsRaw[kTemperatureHigh], c.alarmLimitsRaw[kHumidityHigh]);
  UnpackTenBitLimits(b, 10, c.tenBit, c.alarmLimitsRaw[kExternalLow],
                     c.alarmLimitsRaw[kTemperatureLow], c.alarmLimitsRaw[kHumidityLow]);
  for (std::size_t i = 0; i < 6; ++i) c.alarmBytes[i] = b[14 + i];
  // The long layout caps this byte at 180, where the short layout caps it at 240; above the cap it
  // becomes 5.
  if (c.alarmBytes[1] > 180) c.alarmBytes[1] = 5;
  c.dailyHour = b[20];
  c.dailyMinute = b[21];
  c.loggerSerial = Be32(b, 22);
  if (b.size() < 131) {
    // A receiver's unit frame: the comment or the logger's definition, battery, clock time.
    // Each frame carries one of the two; the other must not stay from an earlier unit.
    const bool carriesDefinition = (b[63] & 0x04) != 0;
    c.definition = {};
    c.definitionPresent = carriesDefinition;
    c.Comment.clear();
    if (carriesDefinition) {
      // Only the name, unit, flags and coefficients fit before the battery bytes.
      constexpr std::size_t kCarried = 32;
      // The bytes beyond the 32 carried ones stay zero, and Decode is given a full kSize block.
      std::array<std::uint8_t, SensorDefinitionBlock::kSize> block{};
      std::copy_n(b.begin() + 26, kCarried, block.begin());
      c.definition = SensorDefinitionBlock::Decode(block);
    } else {
      c.Comment = TrimmedFrameText(b.subspan(26, kCommentSize));
    }
    c.battery = CradleBattery(b[58]);
    c.secondVoltage = c.battery * b[59] / 255.0;
    c.cradleClock = TimeOnDay(today, b[60], b[61], b[62]);
    c.digitalState = (b[63] & 0x01) != 0;
    // The four sample bytes take 64-67; the count of samples follows them.
    c.NumberOfSamples = static_cast<std::uint16_t>(Be16(b, 68));
    // The unit frame ends here; the fields below exist only in the 131-byte status.
    return;
  }
  c.Comment = TrimmedFrameText(b.subspan(26, kCommentSize));
  c.definition = SensorDefinitionBlock::Decode(b.subspan(58, SensorDefinitionBlock::kSize));
  c.definitionPresent = true;
  c.battery = CradleBattery(b[116]);
  c.secondVoltage = c.battery * b[117] / 255.0;
  // The full status carries its own date with a two-digit year counted from 2000, so today is not
  // used.
  c.cradleClock =
      analysis::DateTime::FromFields(2000 + b[118], b[119], b[120], b[121], b[122], b[123]);
}

}  // namespace orv::link
