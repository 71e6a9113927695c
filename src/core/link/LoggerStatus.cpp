/*
 * Turns the bodies of logger status frames into a LoggerStatusRecord, choosing by body length
 * between a 49- or 61-byte short layout and the 138-byte long layout. Each decoder fills only the
 * fields its layout carries and leaves the other fields of the record as they were.
 * DecodeSensorByte expands a sensor configuration byte into the ordered channel list the rest of
 * the link records under.
 */
#include "link/LoggerStatus.h"

#include "link/FrameText.h"

namespace orv::link {
namespace {

// Both layouts carry a comment cut out at a fixed 32 bytes before it is trimmed.
constexpr std::size_t kCommentSize = 32;

// Reads seven bytes with the time of day first, then the century, the year within it, the month
// and the day; e.g. bytes 16, 58, 0, 20, 2, 6, 17 give 2002-06-17 16:58:00.
analysis::DateTime LongFormAt(std::span<const std::uint8_t> b, std::size_t at) {
  return analysis::DateTime::FromFields(b[at + 3] * 100 + b[at + 4], b[at + 5], b[at + 6], b[at],
                                        b[at + 1], b[at + 2]);
}

// Reads six bytes with the year since 2000 first and the time of day last; e.g. bytes 2, 6, 17,
// 16, 58, 0 give 2002-06-17 16:58:00.
analysis::DateTime ShortFormAt(std::span<const std::uint8_t> b, std::size_t at) {
  return analysis::DateTime::FromFields(2000 + b[at], b[at + 1], b[at + 2], b[at + 3], b[at + 4],
                                        b[at + 5]);
}

// Bits 5-7 of the sensor byte index an eight-entry table, so every byte maps to some entry.
std::uint8_t ExternalTypeBelowTen(std::uint8_t byte) {
  static constexpr std::uint8_t kTypes[8] = {4, 5, 6, 8, 7, 9, 11, 10};
  return kTypes[(byte >> 5) & 0x07];
}

}  // namespace

// Flag bytes below 0x20 have bits 5-7 clear and mean 6.0. Otherwise bits 5-7 give v, where 1 means
// 7.0 and each step above adds 0.1; e.g. 0x60 gives v = 3 and 7.2, and 0xE0 gives 7.6.
double ShortStatusVersion(std::uint8_t flags) {
  if (flags < 0x20) return 6.0;
  const int v = (flags >> 5) & 0x07;
  return v <= 1 ? 7.0 : 7.0 + (v - 1) * 0.1;
}

// An empty battery byte would divide by zero; such a logger is shown with 0 V.
double ShortStatusBattery(std::uint8_t b) { return b == 0 ? 0.0 : 1.2 / b * 256.0; }
// Uses the same form with 2.048 in place of 1.2: a byte of 128 gives 2.048 / 128 × 256 = 4.096 V,
// where the short formula gives 2.4 V.
double LongStatusBattery(std::uint8_t b) { return b == 0 ? 0.0 : 2.048 / b * 256.0; }

// A body under 49 bytes leaves the record untouched, statusType included.
void DecodeShortStatus(std::uint8_t type, std::span<const std::uint8_t> b, LoggerStatusRecord& r) {
  if (b.size() < 49) return;
  r.statusType = type;
  r.oldLayout = true;
  r.sensorByte = b[0];
  r.interval = static_cast<std::uint16_t>(Be16(b, 1));
  r.statusTime = LongFormAt(b, 3);
  r.samplesHeld = static_cast<std::uint16_t>(Be16(b, 10));
  // A body of 49 to 60 bytes has no version, serial or calibration. Only the three high limits are
  // read, into their named slots, and the humidity bit comes from the byte just before the
  // comment.
  if (b.size() < 61) {
    r.firmwareVersion = 0.0;
    r.alarmLimitsRaw[kExternalHigh] = b[12];
    r.alarmLimitsRaw[kTemperatureHigh] = b[13];
    r.alarmLimitsRaw[kHumidityHigh] = b[14];
    r.batteryByte = b[15];
    r.battery = ShortStatusBattery(b[15]);
    r.humidityFitted = (b[16] & 0x01) != 0;
    r.comment = TrimmedFrameText(b.subspan(17, kCommentSize));
    r.serialNumber = 0;
    r.rhDefaultsReported = false;
    r.rhCalibrationBytesPresent = false;
    return;
  }
  // In the 61-byte layout this flag byte holds humidity (bit 0), unit (bit 1, clear for Celsius),
  // run mode (bits 2-3), reported defaults (bit 4) and version (bits 5-7).
  const std::uint8_t flags = b[28];
  r.firmwareVersion = ShortStatusVersion(flags);
  // Here all six limits are one byte each, in LimitIndex order.
  for (std::size_t i = 0; i < 6; ++i) r.alarmLimitsRaw[i] = b[12 + i];
  r.rhCalibrationA = static_cast<std::uint16_t>(Be16(b, 18));
  r.rhCalibrationB = Be24(b, 20);
  r.serialNumber = Be32(b, 23);
  r.batteryByte = b[27];
  r.battery = ShortStatusBattery(b[27]);
  r.humidityFitted = (flags & 0x01) != 0;
  r.celsius = (flags & 0x02) == 0;
  r.runMode = (flags >> 2) & 0x03;
  r.rhDefaultsReported = (flags & 0x10) != 0;
  r.comment = TrimmedFrameText(b.subspan(29, kCommentSize));
  // From 7.2 the newer humidity calibration bytes ride in the low bytes of the two constants.
  r.rhCalibrationBytesPresent = r.firmwareVersion >= 7.2 - 1e-9;
  // The small margin lets a version computed as 7.0 + 2 × 0.1 pass even if that sum rounds just
  // under 7.2. Bytes 19 and 22 end the two constants read above, and those constants stay set as
  // well.
  if (r.rhCalibrationBytesPresent) r.rhCalibrationBytes = {b[19], b[22]};
}

// A body under 138 bytes leaves the record untouched; in this layout the defaults are always
// reported.
void DecodeLongStatus(std::uint8_t type, std::span<const std::uint8_t> b, LoggerStatusRecord& r) {
  if (b.size() < 138) return;
  r.statusType = type;
  r.oldLayout = false;
  r.firmwareVersion = b[0];
  r.samplesHeld = static_cast<std::uint16_t>(Be16(b, 1));
  r.statusTime = ShortFormAt(b, 3);
  const std::uint8_t flags = b[9];
  r.flagByte = flags;
  r.humidityFitted = (flags & 0x01) != 0;
  r.celsius = (flags & 0x02) == 0;
  // The bits are tested in a fixed priority: timer (bit 4), then stopped (bit 2), then cyclic (bit
  // 3), with none set meaning running; e.g. flags 0x14 give timer.
  if (flags & 0x10) {
    r.runMode = run_mode::kTimer;
  } else if (flags & 0x04) {
    r.runMode = run_mode::kStopped;
  } else if (flags & 0x08) {
    r.runMode = run_mode::kCyclic;
  } else {
    r.runMode = run_mode::kRunning;
  }
  r.sensorByte = b[10];
  r.interval = static_cast<std::uint16_t>(Be16(b, 11));
  // Six 16-bit limits run from byte 13 to byte 24, in LimitIndex order, just before the comment.
  for (std::size_t i = 0; i < 6; ++i)
    r.alarmLimitsRaw[i] = static_cast<std::uint16_t>(Be16(b, 13 + 2 * i));
  r.comment = TrimmedFrameText(b.subspan(25, kCommentSize));
  // In byte 57 a clear top bit selects print format 1, and the low seven bits give the line count.
  r.irPrintFormat1 = (b[57] & 0x80) == 0;
  r.irPrintLines = b[57] & 0x7F;
  r.serialNumber = Be32(b, 58);
  r.rhDefaultsReported = true;
  // From firmware 13 the two calibration bytes are read directly and the older constants keep
  // whatever they held. Below 13 the constants at 62-66 are read, and the bytes keep their
  // previous values.
  if (r.firmwareVersion >= 13.0) {
    r.rhCalibrationBytes = {b[65], b[66]};
    r.rhCalibrationBytesPresent = true;
  } else {
    r.rhCalibrationA = static_cast<std::uint16_t>(Be16(b, 62));
    r.rhCalibrationB = Be24(b, 64);
    r.rhCalibrationBytesPresent = false;
  }
  for (std::size_t i = 0; i < 4; ++i) r.temperatureCalibration[i] = b[67 + i];
  r.definition = SensorDefinitionBlock::Decode(b.subspan(71, SensorDefinitionBlock::kSize));
  // The battery byte sits inside the definition's first coefficient field; both are kept.
  r.batteryByte = b[100];
  r.battery = LongStatusBattery(b[100]);
}

ChannelList DecodeSensorByte(std::uint8_t byte, bool protocolTen, bool humidityFitted,
                             std::uint8_t identifiedType) {
  ChannelList c;
  c.externalOn = (byte & 0x01) != 0;
  c.temperatureOn = (byte & 0x02) != 0;
  c.humidityOn = (byte & 0x04) != 0 && humidityFitted;
  // Protocol ten takes the external type from the byte's value range: below 8 the identified type,
  // 8-15 type 4, 16-23 type 5, and none above that even when bit 0 is set.
  if (!protocolTen) {
    c.externalType = ExternalTypeBelowTen(byte);
  } else if (byte < 8) {
    c.externalType = identifiedType;
  } else if (byte < 16) {
    c.externalType = 4;
  } else if (byte < 24) {
    c.externalType = 5;
  } else {
    c.externalType = 0;
  }
  // Ids are stored in the order temperature, humidity, external. So byte 0x07 on protocol ten with
  // humidity fitted gives count 3 and ids 1, 2 and identifiedType.
  if (c.temperatureOn) c.ids[static_cast<std::size_t>(c.count++)] = 1;
  if (c.humidityOn) c.ids[static_cast<std::size_t>(c.count++)] = 2;
  if (c.externalOn) c.ids[static_cast<std::size_t>(c.count++)] = c.externalType;
  return c;
}

}  // namespace orv::link
