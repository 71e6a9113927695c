/*
 * Builds the byte frames that simulated devices send. Each frame starts with three lead bytes made
 * by Header, followed by a zero-filled body addressed from offset 3. Helpers write text, clock
 * fields, packed ten-bit limits and samples into that body. The layout is chosen by the logger's
 * firmware or the cradle's kind. Finished bytes are wrapped by Unchecked or Checked; every cradle
 * frame except kind 0 drops its last body byte first, because the body lengths count the check
 * byte.
 */
#include "sim/DeviceFrames.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orv::sim {
namespace {

// Device text bytes, cut or padded with blanks to the field width.
void PutText(Bytes& out, std::size_t at, const std::string& text, std::size_t width) {
  // at() throws on a field that runs past the frame. "ABC" in width 5 is written as A, B, C,
  // blank, blank; longer text is cut at the width.
  for (std::size_t i = 0; i < width; ++i) {
    out.at(at + i) =
        i < text.size() ? static_cast<std::uint8_t>(text[i]) : static_cast<std::uint8_t>(' ');
  }
}

// hour, minute, second, century, year in century, month, day
void PutLongTime(Bytes& out, std::size_t at, const CivilTime& t) {
  // A four-digit year is split into year / 100 and year % 100.
  const std::uint8_t f[7] = {
      static_cast<std::uint8_t>(t.hour),       static_cast<std::uint8_t>(t.minute),
      static_cast<std::uint8_t>(t.second),     static_cast<std::uint8_t>(t.year / 100),
      static_cast<std::uint8_t>(t.year % 100), static_cast<std::uint8_t>(t.month),
      static_cast<std::uint8_t>(t.day)};
  std::copy(f, f + 7, out.begin() + static_cast<std::ptrdiff_t>(at));
}

// year - 2000, month, day, hour, minute, second
void PutShortTime(Bytes& out, std::size_t at, const CivilTime& t) {
  // Only year % 100 is written, so the century is not kept.
  const std::uint8_t f[6] = {
      static_cast<std::uint8_t>(t.year % 100), static_cast<std::uint8_t>(t.month),
      static_cast<std::uint8_t>(t.day),        static_cast<std::uint8_t>(t.hour),
      static_cast<std::uint8_t>(t.minute),     static_cast<std::uint8_t>(t.second)};
  std::copy(f, f + 6, out.begin() + static_cast<std::ptrdiff_t>(at));
}

Bytes Header(std::initializer_list<std::uint8_t> lead, std::size_t bodyLength) {
  Bytes out(lead);
  // The result is lead.size() + bodyLength bytes long, and the body is all zero until written.
  out.resize(lead.size() + bodyLength, 0);
  return out;
}

// The 61-byte layout tells 6.0 from 7.0-7.6 by bits 5-7 of its flag byte.
unsigned VersionBits(double firmware) {
  if (firmware < 7.0) return 0;
  // 7.0 gives 1, 7.3 gives lround(3.0) + 1 = 4, and 7.6 gives 7. Anything from 7.7 upward is
  // clamped to 7, and anything below 7.0 gives 0.
  const long v = std::lround((firmware - 7.0) * 10.0) + 1;
  return static_cast<unsigned>(std::clamp(v, 1L, 7L));
}

// Keeps only the low eight bits: 0x1F4 becomes 0xF4.
std::uint8_t Byte(unsigned v) { return static_cast<std::uint8_t>(v & 0xFFu); }

}  // namespace

SensorDefinition ErasedDefinition() {
  SensorDefinition d{};
  // The first 26 bytes become 0xFF, bytes 26-37 stay zero and the rest become blanks.
  std::fill(d.begin(), d.begin() + 26, 0xFF);
  std::fill(d.begin() + 38, d.end(), ' ');
  return d;
}

int LoggerState::RunMode() const {
  // A timer start outranks stopped, so a stopped logger waiting on a timer reports 3.
  if (timerStart) return 3;
  if (stopped) return 0;
  return cyclic ? 2 : 1;
}

int LoggerBodyLength(double firmware) {
  // Below 6.0 the body is 49 bytes, from 6.0 up to but not including 10.0 it is 61, and from 10.0
  // it is 138.
  if (firmware < 6.0) return 49;
  return firmware < 10.0 ? 61 : 138;
}

std::uint8_t LoggerStatusType(double firmware, int subType) {
  // The firmware class goes in the high nibble and the sub-type in the low one: firmware 7.2 with
  // sub-type 2 gives 0x12, and 10.0 gives 0x22.
  const unsigned cls = firmware < 6.0 ? 0x00 : firmware < 10.0 ? 0x10 : 0x20;
  return Byte(cls | (static_cast<unsigned>(subType) & 0x0Fu));
}

Frame LoggerStatusFrame(const LoggerState& s, const CivilTime& now, int subType) {
  const int length = LoggerBodyLength(s.firmware);
  Bytes f =
      Header({0xEB, 0x90, LoggerStatusType(s.firmware, subType)}, static_cast<std::size_t>(length));
  const std::size_t b = 3;  // body start
  // The oldest layout carries only the three upper limits, one byte each.
  if (length == 49) {
    f[b + 0] = s.sensorByte;
    PutBe16(f, b + 1, s.interval);
    PutLongTime(f, b + 3, now);
    PutBe16(f, b + 10, s.samplesHeld);
    f[b + 12] = Byte(s.limits[kExtHigh]);
    f[b + 13] = Byte(s.limits[kTempHigh]);
    f[b + 14] = Byte(s.limits[kHumHigh]);
    f[b + 15] = s.batteryByte;
    f[b + 16] = s.humidityFitted ? 1 : 0;
    PutText(f, b + 17, s.comment, 32);
  } else if (length == 61) {
    f[b + 0] = s.sensorByte;
    PutBe16(f, b + 1, s.interval);
    PutLongTime(f, b + 3, now);
    PutBe16(f, b + 10, s.samplesHeld);
    for (int i = 0; i < 6; ++i)
      f[b + 12 + static_cast<std::size_t>(i)] = Byte(s.limits[static_cast<std::size_t>(i)]);
    PutBe16(f, b + 18, s.rhA);
    PutBe24(f, b + 20, s.rhB);
    // From 7.2 the newer calibration bytes take the low bytes of the two constants.
    if (s.firmware >= 7.2 - 1e-9) {
      f[b + 19] = s.rhBytes[0];
      f[b + 22] = s.rhBytes[1];
    }
    PutBe32(f, b + 23, s.serial);
    f[b + 27] = s.batteryByte;
    // Bit 0 is humidity, bit 1 Fahrenheit, bits 2-3 the run mode (0-3), bit 4 the defaults flag,
    // and bits 5-7 the version.
    f[b + 28] = Byte((s.humidityFitted ? 0x01u : 0u) | (s.fahrenheit ? 0x02u : 0u) |
                     (static_cast<unsigned>(s.RunMode()) << 2) |
                     (s.rhDefaultsReported ? 0x10u : 0u) | (VersionBits(s.firmware) << 5));
    PutText(f, b + 29, s.comment, 32);
  } else {
    // The integer part of the firmware: 12.5 is reported as 12.
    f[b + 0] = Byte(static_cast<unsigned>(s.firmware));
    PutBe16(f, b + 1, s.samplesHeld);
    PutShortTime(f, b + 3, now);
    f[b + 9] = Byte((s.humidityFitted ? 0x01u : 0u) | (s.fahrenheit ? 0x02u : 0u) |
                    (s.stopped ? 0x04u : 0u) | (s.cyclic ? 0x08u : 0u) |
                    (s.timerStart ? 0x10u : 0u) | (s.extraFlags & 0xE0u));
    f[b + 10] = s.sensorByte;
    PutBe16(f, b + 11, s.interval);
    for (int i = 0; i < 6; ++i)
      PutBe16(f, b + 13 + 2 * static_cast<std::size_t>(i), s.limits[static_cast<std::size_t>(i)]);
    PutText(f, b + 25, s.comment, 32);
    f[b + 57] = Byte((s.irFormat2 ? 0x80u : 0u) | (s.irLines & 0x7Fu));
    PutBe32(f, b + 58, s.serial);
    PutBe16(f, b + 62, s.rhA);
    PutBe24(f, b + 64, s.rhB);
    if (s.firmware >= 13.0) {
      f[b + 65] = s.rhBytes[0];
      f[b + 66] = s.rhBytes[1];
    }
    std::copy(s.tempCal.begin(), s.tempCal.end(), f.begin() + static_cast<std::ptrdiff_t>(b + 67));
    std::copy(s.definition.begin(), s.definition.end(),
              f.begin() + static_cast<std::ptrdiff_t>(b + 71));
    // The battery byte is reported inside the definition's first coefficient field.
    f[b + 100] = s.batteryByte;
  }
  return Unchecked(std::move(f), "logger status");
}

Bytes ReceiverFixedReplyBody() {
  static constexpr std::uint8_t kHead[] = {
      0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x14, 0x00, 0x00,
      0x63, 0x08, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0C, 0x01, 0x01, 0x01, 0x00, 0x00};
  // A 61-byte body of blanks, with the fixed head copied over its start.
  Bytes body(61, 0x20);  // the rest of the body is blanks
  std::copy(std::begin(kHead), std::end(kHead), body.begin());
  return body;
}

Frame ReceiverFixedReplyFrame() {
  Bytes f = {0xEB, 0x90, 0x12};
  const Bytes body = ReceiverFixedReplyBody();
  f.insert(f.end(), body.begin(), body.end());
  return Unchecked(std::move(f), "receiver fixed reply");
}

Frame RealTimeFrame(bool formB, unsigned external, unsigned temperature, unsigned humidity) {
  if (!formB) {
    Bytes f = Header({0xFF, 0x55, 0xAA}, 10);
    // Layout A keeps only the low eight bits of each reading, at body bytes 7-9.
    f[3 + 7] = Byte(external);
    f[3 + 8] = Byte(temperature);
    f[3 + 9] = Byte(humidity);
    return Unchecked(std::move(f), "real-time readings A");
  }
  Bytes f = Header({0xFF, 0x55, 0xBB}, 22);
  // Layout B writes each reading as two bytes via PutBe16, at body bytes 13, 15 and 17.
  PutBe16(f, 3 + 13, external);
  PutBe16(f, 3 + 15, temperature);
  PutBe16(f, 3 + 17, humidity);
  return Unchecked(std::move(f), "real-time readings B");
}

int CradleBodyLength(int kind) {
  switch (kind) {
    case 0:
      return 49;
    case 1:
      return 61;
    case 2:
    case 3:
      return 64;
    default:
      // Kind 4 and every kind outside 0-3 use the 131-byte long layout.
      return 131;
  }
}

std::uint8_t CradleStatusType(int kind, int subType) {
  // The clamped kind goes in the high nibble: kind 4 with sub-type 2 gives 0x42.
  return Byte((static_cast<unsigned>(std::clamp(kind, 0, 4)) << 4) |
              (static_cast<unsigned>(subType) & 0x0Fu));
}

void PackLimits(Bytes& out, std::size_t at, unsigned ext, unsigned temp, unsigned hum) {
  // The top two bits of each ten-bit value share the first byte; bits 0-1 stay zero. Ext 0x2A5,
  // temp 0x1F0 and hum 0x080 give 0x90, 0xA5, 0xF0, 0x80.
  out.at(at) =
      Byte((((ext >> 8) & 3u) << 6) | (((temp >> 8) & 3u) << 4) | (((hum >> 8) & 3u) << 2));
  out.at(at + 1) = Byte(ext);
  out.at(at + 2) = Byte(temp);
  out.at(at + 3) = Byte(hum);
}

void UnpackLimits(const Bytes& in, std::size_t at, unsigned& ext, unsigned& temp, unsigned& hum) {
  const unsigned hi = in.at(at);
  // UnpackLimits reverses PackLimits: 0x90, 0xA5 gives ext 0x2A5.
  ext = ((hi >> 6) & 3u) << 8 | in.at(at + 1);
  temp = ((hi >> 4) & 3u) << 8 | in.at(at + 2);
  hum = ((hi >> 2) & 3u) << 8 | in.at(at + 3);
}

namespace {

// The fields the long cradle layout and the receiver's unit frame share (body 0-25).
void PutLongCradleHead(Bytes& f, std::size_t b, const CradleState& s) {
  f[b + 0] = s.id;
  f[b + 1] = s.optionByte;
  f[b + 2] = Byte((s.optionBit ? 0x01u : 0u) | (s.dataPending ? 0x02u : 0u) |
                  (s.digitalInputPresent ? 0x04u : 0u) | (s.tenBit ? 0x20u : 0u) |
                  (s.linearThermistor ? 0x40u : 0u));
  f[b + 3] = s.sensorByte;
  PutBe16(f, b + 4, s.interval);
  // Upper limits at body byte 6 and lower limits at body byte 10, four bytes each.
  PackLimits(f, b + 6, s.limits[kExtHigh], s.limits[kTempHigh], s.limits[kHumHigh]);
  PackLimits(f, b + 10, s.limits[kExtLow], s.limits[kTempLow], s.limits[kHumLow]);
  std::copy(s.alarmBytes.begin(), s.alarmBytes.end(),
            f.begin() + static_cast<std::ptrdiff_t>(b + 14));
  f[b + 20] = s.dailyHour;
  f[b + 21] = s.dailyMinute;
  PutBe32(f, b + 22, s.loggerSerial);
}

Bytes ShortCradleBytes(const CradleState& s, const CivilTime& now, int subType) {
  const int length = CradleBodyLength(s.kind);
  Bytes f =
      Header({0xBE, 0x09, CradleStatusType(s.kind, subType)}, static_cast<std::size_t>(length));
  const std::size_t b = 3;
  f[b + 0] = s.id;
  f[b + 1] = s.sensorByte;
  PutBe16(f, b + 2, s.interval);
  for (int i = 0; i < 6; ++i) {
    const unsigned raw = s.limits[static_cast<std::size_t>(i)];
    // Ten-bit limits are reported as a quarter of the raw value, so raw 701 is sent as 175.
    // Apply's opcode 0A path multiplies it back to 700.
    f[b + 4 + static_cast<std::size_t>(i)] = Byte(s.tenBit ? raw / 4 : raw);
  }
  f[b + 10] = s.batteryByte;
  f[b + 11] = s.secondVoltageByte;
  // Kind 0 never reports pending data in bit 2.
  f[b + 12] = Byte((s.digitalState ? 0x02u : 0u) | (s.kind >= 1 && s.dataPending ? 0x04u : 0u) |
                   (s.optionBit ? 0x08u : 0u) | (s.tenBit ? 0x20u : 0u) |
                   (s.linearThermistor ? 0x40u : 0u));
  PutText(f, b + 13, s.comment, 32);
  // Kinds 0 and 1 end before the clock fields; 49- and 61-byte bodies cannot hold body bytes
  // 60-62.
  if (s.kind >= 1) {
    std::copy(s.alarmBytes.begin(), s.alarmBytes.end(),
              f.begin() + static_cast<std::ptrdiff_t>(b + 45));
    if (s.kind == 3)
      f[b + 47] = Byte(s.digitalInputPresent ? (f[b + 47] | 0x80u) : (f[b + 47] & 0x7Fu));
    f[b + 51] = s.dailyHour;
    f[b + 52] = s.dailyMinute;
    PutBe32(f, b + 53, s.loggerSerial);
  }
  if (s.kind >= 2) {
    f[b + 60] = Byte(static_cast<unsigned>(now.hour));
    f[b + 61] = Byte(static_cast<unsigned>(now.minute));
    f[b + 62] = Byte(static_cast<unsigned>(now.second));
  }
  return f;
}

Frame FinishCradle(Bytes f, int kind, std::string what) {
  if (kind == 0) return Unchecked(std::move(f), std::move(what));
  // The zero placeholder at the end of the body is dropped before Checked wraps the frame; kind 0
  // frames keep all 49 bytes.
  f.pop_back();  // the last body byte is the check byte
  return Checked(std::move(f), std::move(what));
}

}  // namespace

Frame CradleStatusFrame(const CradleState& s, const CivilTime& now, int subType) {
  if (s.kind < 4) return FinishCradle(ShortCradleBytes(s, now, subType), s.kind, "cradle status");
  Bytes f = Header({0xBE, 0x09, CradleStatusType(4, subType)}, 131);
  const std::size_t b = 3;
  PutLongCradleHead(f, b, s);
  PutText(f, b + 26, s.comment, 32);
  std::copy(s.definition.begin(), s.definition.end(),
            f.begin() + static_cast<std::ptrdiff_t>(b + 58));
  f[b + 116] = s.batteryByte;
  f[b + 117] = s.secondVoltageByte;
  // The long layout carries a full six-field clock at body 118, where the short layouts carry only
  // hour, minute and second.
  PutShortTime(f, b + 118, now);
  return FinishCradle(std::move(f), 4, "cradle status");
}

Bytes SampleBytes(const OnlineSample& sample, bool tenBit) {
  if (!tenBit) return {Byte(sample.external), Byte(sample.temperature), Byte(sample.humidity)};
  // The high bits are packed in the opposite order to PackLimits: external in bits 0-1,
  // temperature in 2-3, humidity in 4-5. Ext 0x2A5 with temp 0x1F0 gives 0x06.
  return {Byte((((sample.external >> 8) & 3u)) | (((sample.temperature >> 8) & 3u) << 2) |
               (((sample.humidity >> 8) & 3u) << 4)),
          Byte(sample.external), Byte(sample.temperature), Byte(sample.humidity)};
}

Frame ReceiverUnitFrame(const CradleState& unit, const CivilTime& now, const OnlineSample& sample,
                        int subType) {
  Bytes f = Header({0xBE, 0x09, CradleStatusType(4, subType)}, 75);
  const std::size_t b = 3;
  PutLongCradleHead(f, b, unit);
  PutText(f, b + 26, unit.comment, 32);
  f[b + 58] = unit.batteryByte;
  f[b + 59] = unit.secondVoltageByte;
  f[b + 60] = Byte(static_cast<unsigned>(now.hour));
  f[b + 61] = Byte(static_cast<unsigned>(now.minute));
  f[b + 62] = Byte(static_cast<unsigned>(now.second));
  // Bit 0 of body byte 63 is the sample's digital state.
  f[b + 63] = sample.digitalState ? 0x01 : 0x00;
  const Bytes raw = SampleBytes(sample, unit.tenBit);
  // Three sample bytes, or four with ten-bit values, start at body 64 and stay below the count at
  // body 68.
  std::copy(raw.begin(), raw.end(), f.begin() + static_cast<std::ptrdiff_t>(b + 64));
  PutBe16(f, b + 68, 1);  // the frame carries one sample
  return FinishCradle(std::move(f), 4,
                      subType == 5 ? "receiver online frame" : "receiver unit report");
}

Frame CradleOnlineFrame(const CradleState& unit, const CivilTime& now, const OnlineSample& sample) {
  // A copy of the state is taken so that the sample's digital state can appear in the status flags
  // without changing the caller's state.
  CradleState s = unit;
  s.digitalState = sample.digitalState;
  Bytes f = ShortCradleBytes(s, now, 5);
  const Bytes raw = SampleBytes(sample, unit.tenBit);
  // The sample goes at body 45 for kind 0 and body 57 for the other short kinds, over whatever
  // ShortCradleBytes put there.
  const std::size_t at = 3 + (unit.kind == 0 ? 45u : 57u);
  std::copy(raw.begin(), raw.end(), f.begin() + static_cast<std::ptrdiff_t>(at));
  return FinishCradle(std::move(f), unit.kind, "cradle online frame");
}

Frame WirelessReplyFrame(const WirelessState& s, const CivilTime& now) {
  // Body byte 1 stays zero, and the frame is wrapped with a check.
  Bytes f = Header({0xEB, 0x80, 0x02}, 10);
  f[3 + 0] = s.versionTimes10;
  f[3 + 2] = s.unitId;
  f[3 + 3] = s.settings;
  PutShortTime(f, 3 + 4, now);
  return Checked(std::move(f), "wireless unit reply");
}

}  // namespace orv::sim
