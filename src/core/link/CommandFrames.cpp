/*
 * Builds the byte frames that carry queued commands to a logger or cradle, plus helpers that the
 * answer checks share. BuildCommandFrame switches on the command type and reads FrameContext,
 * which holds the logger and cradle records and the current time. From these it chooses the
 * opcode, the layout and whether a checksum is appended, mostly by firmware (below 6.0, from 10.0)
 * and cradle kind. It returns nullopt when a frame cannot be built for this device or time.
 * CommentField, NormalisedComment, CradleLimitByte and CradleLimitEcho define the reduced forms
 * that AnswerChecks compares against. Multi-byte values are written big-endian.
 */
#include "link/CommandFrames.h"

#include <algorithm>
#include <cmath>

#include "analysis/DateTimeSpan.h"
#include "link/FrameText.h"
#include "storage/Cp1252.h"

namespace orv::link {
namespace {

namespace ct = command_type;

// Every comment travels as a fixed 32-byte field.
constexpr std::size_t kCommentSize = 32;
using analysis::kTicksPerSecond;

std::uint8_t Hi(unsigned v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); }
std::uint8_t Lo(unsigned v) { return static_cast<std::uint8_t>(v & 0xFF); }

// For example, 600 is written as 0x02 0x58.
void PutBe16(ByteVector& f, unsigned v) {
  f.push_back(Hi(v));
  f.push_back(Lo(v));
}
void PutBe24(ByteVector& f, unsigned v) {
  f.push_back(static_cast<std::uint8_t>((v >> 16) & 0xFF));
  PutBe16(f, v);
}
// The top byte comes first, then the lower 24 bits through PutBe24.
void PutBe32(ByteVector& f, std::uint32_t v) {
  f.push_back(static_cast<std::uint8_t>(v >> 24));
  PutBe24(f, v & 0xFFFFFFu);
}
void PutBytes(ByteVector& f, const auto& bytes) { f.insert(f.end(), bytes.begin(), bytes.end()); }

// One byte of bits 8-9 of the three limits, then their low bytes.
void PutPackedLimits(ByteVector& f, unsigned ext, unsigned temp, unsigned hum) {
  // Bits 8-9 of ext, temp and hum go to bits 6-7, 4-5 and 2-3; bits 0-1 stay zero. For example,
  // 0x2C5, 0x134 and 0x0F0 give 0x90, 0xC5, 0x34, 0xF0. Bits above the tenth are lost.
  f.push_back(static_cast<std::uint8_t>((((ext >> 8) & 3u) << 6) | (((temp >> 8) & 3u) << 4) |
                                        (((hum >> 8) & 3u) << 2)));
  f.push_back(Lo(ext));
  f.push_back(Lo(temp));
  f.push_back(Lo(hum));
}

// The form comes from the frame's target, the logger firmware and the cradle kind. Returns false
// when the time cannot be encoded in that form.
bool AppendNow(ByteVector& f, const FrameContext& cx, bool loggerFrame) {
  const DateTimeForm form =
      FrameBuilder::FormFor(loggerFrame, cx.logger.firmwareVersion, cx.cradle.kind);
  return FrameBuilder::AppendDateTime(f, cx.now, form);
}

std::optional<ByteVector> Logger(std::uint8_t opcode, ByteVector args, bool withChecksum) {
  return FrameBuilder::LoggerFrame(opcode, args, withChecksum);
}

// Any requested serial below 1 is replaced by the connected logger's serial number.
std::uint32_t SerialToSend(std::uint32_t requested, const FrameContext& cx) {
  return requested < 1 ? cx.logger.serialNumber : requested;
}

// A sensor byte of 0 cannot be sent, so no frame is built.
std::optional<ByteVector> SetupFrame(const CommandRecord& c, const FrameContext& cx) {
  if (c.sensorByte == 0) return std::nullopt;
  ByteVector f = FrameBuilder::LoggerFrame(0x0F);
  // The older layout is the sensor byte, the interval and the current time in the firmware's form,
  // with no checksum.
  if (!cx.logger.ProtocolTen()) {
    // A logger without humidity gets bit 0x04 cleared; CheckLoggerAnswer accepts this form as an
    // echo.
    f.push_back(cx.logger.humidityFitted ? c.sensorByte
                                         : static_cast<std::uint8_t>(c.sensorByte & ~0x04));
    PutBe16(f, c.interval);
    if (!AppendNow(f, cx, true)) return std::nullopt;
    return f;
  }
  // The protocol-ten layout is a short date, flags, sensors, interval, every limit as 16 bits, the
  // comment, a second short date, then a checksum.
  if (!FrameBuilder::AppendDateTime(f, cx.now, DateTimeForm::kShort)) return std::nullopt;
  // Bits 0xC1 of the logger's current flag byte are kept and the command's setup flags are ORed
  // in.
  f.push_back(static_cast<std::uint8_t>(c.setupFlags | (cx.logger.flagByte & 0xC1)));
  f.push_back(c.sensorByte);
  PutBe16(f, c.interval);
  for (std::uint16_t limit : c.limits) PutBe16(f, limit);
  PutBytes(f, CommentField(c.comment));
  // With the timer-start flag the second date is the requested start; otherwise it is the current
  // time.
  const analysis::DateTime second = (c.setupFlags & setup_flag::kTimerStart) ? c.startTime : cx.now;
  if (!FrameBuilder::AppendDateTime(f, second, DateTimeForm::kShort)) return std::nullopt;
  FrameBuilder::AppendChecksum(f);
  return f;
}

// Below firmware 6.0 this is opcode 0x75 with no arguments. From 6.0 it is opcode 0x34 with ten
// argument bytes, all zero when the logger already reports defaults. A checksum is added only from
// 10.0.
std::optional<ByteVector> RhDefaultsFrame(const FrameContext& cx) {
  const double fw = cx.logger.firmwareVersion;
  if (fw < 6.0) return Logger(0x75, {}, false);
  ByteVector args = {0x00, 0xCC, 0x05, 0xF4, 0x51, 0x00, 0x83, 0x03, 0xD7, 0x2F};
  if (cx.logger.rhDefaultsReported) args.assign(10, 0x00);
  return Logger(0x34, args, fw >= 10.0);
}

// Negative values are refused. The arguments are the two values (16 and 24 bits), then the same
// two values scaled by RhScaled.
std::optional<ByteVector> RhCalibrationFrame(const CommandRecord& c, const FrameContext& cx) {
  if (c.rhValueA < 0 || c.rhValueB < 0) return std::nullopt;
  ByteVector args;
  PutBe16(args, static_cast<unsigned>(c.rhValueA));
  PutBe24(args, static_cast<unsigned>(c.rhValueB));
  PutBe16(args, static_cast<unsigned>(RhScaled(c.rhValueA)));
  PutBe24(args, static_cast<unsigned>(RhScaled(c.rhValueB)));
  return Logger(0x34, args, cx.logger.firmwareVersion >= 10.0);
}

// Below 6.0 only the three high limits are sent, under opcode 0x0A. From 6.0 all six are sent
// under opcode 0x35, each as its low byte.
std::optional<ByteVector> AlarmLevelsFrame(const CommandRecord& c, const FrameContext& cx) {
  const auto& l = c.limits;
  if (cx.logger.firmwareVersion < 6.0) {
    return Logger(0x0A, {Lo(l[kExternalHigh]), Lo(l[kTemperatureHigh]), Lo(l[kHumidityHigh])},
                  false);
  }
  return Logger(0x35,
                {Lo(l[kExternalHigh]), Lo(l[kTemperatureHigh]), Lo(l[kHumidityHigh]),
                 Lo(l[kExternalLow]), Lo(l[kTemperatureLow]), Lo(l[kHumidityLow])},
                false);
}

std::optional<ByteVector> WirelessFrame(const CommandRecord& c, const FrameContext& cx) {
  // Refuses an invalid current time or one earlier than EarliestWirelessTime.
  if (!cx.now.IsValid() || cx.now.ticks < EarliestWirelessTime().ticks) return std::nullopt;
  ByteVector f = FrameBuilder::LoggerFrame(0x79, {{c.wirelessUnitId, c.wirelessSettings}});
  // The unit takes any clock from its own epoch on, so the devices' later epoch is not applied.
  const auto parts = cx.now.Parts();
  if (!parts) return std::nullopt;
  // Each field is one byte, and the year keeps only its last two digits.
  for (int v :
       {parts->year % 100, parts->month, parts->day, parts->hour, parts->minute, parts->second}) {
    f.push_back(static_cast<std::uint8_t>(v));
  }
  FrameBuilder::AppendChecksum(f);
  return f;
}

// The old cradle layout is sensors, interval, a 32-bit serial, the ID, the current time, one byte
// per limit, the alarm bytes and the comment, with no checksum.
std::optional<ByteVector> OldCradleSetupFrame(const CommandRecord& c, const FrameContext& cx) {
  if (c.sensorByte == 0) return std::nullopt;
  ByteVector f = FrameBuilder::CradleFrame(0x0F);
  f.push_back(c.sensorByte);
  PutBe16(f, c.interval);
  PutBe32(f, SerialToSend(c.loggerSerial, cx));
  f.push_back(c.cradleId);
  if (!AppendNow(f, cx, false)) return std::nullopt;
  for (std::uint16_t limit : c.limits) f.push_back(CradleLimitByte(limit, cx.cradle));
  auto alarm = c.cradleAlarmBytes;
  // Cradles of kind above 2 carry the digital-input flag in bit 7 of the third alarm byte. For
  // example, 0x05 becomes 0x85.
  if (cx.cradle.kind > 2 && c.digitalInput) alarm[2] = static_cast<std::uint8_t>(alarm[2] | 0x80);
  PutBytes(f, alarm);
  PutBytes(f, CommentField(c.comment));
  return f;
}

// The kind-4 layout, with a checksum and no refusal for a zero sensor byte.
std::optional<ByteVector> NewCradleSetupFrame(const CommandRecord& c, const FrameContext& cx) {
  ByteVector f = FrameBuilder::CradleFrame(0x0F);
  f.push_back(c.cradleId);
  // The command supplies only the low five option bits. Bit 0x20 marks a logger without the old
  // layout; bit 0x40 marks an old-layout logger that has RH calibration bytes.
  std::uint8_t option = c.cradleOptions & 0x1F;
  if (!cx.logger.oldLayout) option |= 0x20;
  if (cx.logger.oldLayout && cx.logger.rhCalibrationBytesPresent) option |= 0x40;
  f.push_back(option);
  f.push_back(c.sensorByte);
  PutBe16(f, c.interval);
  const auto& l = c.limits;
  PutPackedLimits(f, l[kExternalHigh], l[kTemperatureHigh], l[kHumidityHigh]);
  PutPackedLimits(f, l[kExternalLow], l[kTemperatureLow], l[kHumidityLow]);
  PutBytes(f, c.cradleAlarmBytes);
  f.push_back(c.dailyHour);
  f.push_back(c.dailyMinute);
  PutBe32(f, SerialToSend(c.loggerSerial, cx));
  PutBytes(f, CommentField(c.comment));
  if (!FrameBuilder::AppendDateTime(f, cx.now, DateTimeForm::kShort)) return std::nullopt;
  // Three zero bytes follow the date, before the checksum.
  f.insert(f.end(), 3, 0x00);
  FrameBuilder::AppendChecksum(f);
  return f;
}

// Copies the lead bytes, then appends the encoded block and a checksum; it always yields a frame.
std::optional<ByteVector> DefinitionFrame(const ByteVector& lead, const SensorDefinitionBlock& d) {
  ByteVector f = lead;
  PutBytes(f, d.Encode());
  FrameBuilder::AppendChecksum(f);
  return f;
}

}  // namespace

// The comment is converted to CP1252 and fitted to exactly 32 bytes.
ByteVector CommentField(const std::string& comment) {
  const std::string field = storage::Utf8ToCp1252Fixed(comment, kCommentSize);
  return ByteVector(field.begin(), field.end());
}

// The comment as a device would store and return it: converted, fitted to 32 bytes, then trimmed.
// The answer checks compare reported comments against this.
std::string NormalisedComment(const std::string& comment) {
  const ByteVector field = CommentField(comment);
  return TrimmedFrameText(field);
}

// An invalid start, or one at least 10 s ahead of now, is returned unchanged. Otherwise the start
// moves forward by whole intervals to the first point at or after now plus 10 s.
analysis::DateTime TimerStartAfter(const analysis::DateTime& start, std::uint16_t interval,
                                   const analysis::DateTime& now) {
  const std::int64_t earliest = now.ticks + 10 * kTicksPerSecond;
  if (!start.IsValid() || start.ticks >= earliest) return start;
  // Without an interval there is no grid to keep: start 10 s from now.
  if (interval == 0) return analysis::DateTime::FromTicks(earliest);
  const std::int64_t step = std::int64_t{interval} * kTicksPerSecond;
  // This is ceiling division. For example, with a start 25 s before now and an interval of 60 s,
  // the gap is 35 s, steps is 1, and the result is 35 s after now.
  const std::int64_t steps = (earliest - start.ticks + step - 1) / step;
  return analysis::DateTime::FromTicks(start.ticks + steps * step);
}

// Adding 0.5 then truncating rounds half up for non-negative values. For example, 1000 gives 645
// and 1001 gives 646. RhCalibrationFrame refuses negatives before calling this.
std::int64_t RhScaled(std::int32_t value) {
  return static_cast<std::int64_t>(std::trunc(value * 0.645 + 0.5));
}

// WirelessFrame refuses any current time earlier than this.
analysis::DateTime EarliestWirelessTime() {
  return analysis::DateTime::FromFields(2001, 11, 18, 15, 0, 0);
}

// Ten-bit cradles of kind below 4 take the limit divided by 4; all others take its low byte. For
// example, 301 becomes 75 on such a cradle, and 0x12C becomes 0x2C elsewhere.
std::uint8_t CradleLimitByte(std::uint16_t raw, const CradleStatusInfo& cradle) {
  return Lo(cradle.tenBit && cradle.kind < 4 ? raw / 4u : raw);
}

// Reverses the scaling of CradleLimitByte to give the value the cradle will report. For example,
// 301 is expected back as 300 on a ten-bit cradle of kind below 4.
std::uint16_t CradleLimitEcho(std::uint16_t raw, const CradleStatusInfo& cradle) {
  const unsigned sent = CradleLimitByte(raw, cradle);
  return static_cast<std::uint16_t>(cradle.tenBit && cradle.kind < 4 ? sent * 4u : sent);
}

// Run, stop, timer, cyclic, cancel and RH commands give kRestartLink. Setup gives kSkip from
// firmware 10.0 and kRestartLink below it. External sensor and wireless setup give kSkip. Every
// other type, each cradle command included, gives kPortOpen.
ConnectedRule ConnectedRuleOf(const CommandRecord& c, double firmware) {
  switch (c.type) {
    case ct::kRun:
    case ct::kStop:
    case ct::kTimerRun:
    case ct::kCyclicRun:
    case ct::kRhDefaults:
    case ct::kRhCalibrationOld:
    case ct::kCancelFetch:
    case ct::kTimerCyclicRun:
    case ct::kRhCalibration:
      return ConnectedRule::kRestartLink;
    case ct::kSetup:
      return firmware >= 10.0 ? ConnectedRule::kSkip : ConnectedRule::kRestartLink;
    case ct::kExternalSensorSetup:
    case ct::kWirelessSetup:
      return ConnectedRule::kSkip;
    default:
      return ConnectedRule::kPortOpen;
  }
}

std::optional<ByteVector> BuildCommandFrame(const CommandRecord& c, const FrameContext& cx) {
  const double fw = cx.logger.firmwareVersion;
  // From firmware 10.0 the run and stop frames carry a checksum.
  const bool ten = fw >= 10.0;
  switch (c.type) {
    case ct::kGetStatus:
      return FrameBuilder::LoggerStatusRequest();
    case ct::kRun:
      return Logger(0xAA, {}, ten);
    case ct::kSetup:
      return SetupFrame(c, cx);
    case ct::kStop:
      return Logger(0x44, {}, ten);
    case ct::kCelsius:
      return Logger(0x72, {}, true);
    case ct::kFahrenheit:
      return Logger(0x73, {}, true);
    case ct::kComment:
      return Logger(0xAB, CommentField(c.comment), false);
    // The requested start is first moved forward by TimerStartAfter. Its date form is chosen as
    // for a logger frame with cradle kind 0.
    case ct::kTimerRun: {
      ByteVector f = FrameBuilder::LoggerFrame(0xA5);
      const analysis::DateTime start = TimerStartAfter(c.startTime, c.interval, cx.now);
      if (!FrameBuilder::AppendDateTime(f, start, FrameBuilder::FormFor(true, fw, 0))) {
        return std::nullopt;
      }
      return f;
    }
    case ct::kCyclicRun:
      // From firmware 10.0 cyclic run is sent with the same opcode as run, with a checksum.
      return ten ? Logger(0xAA, {}, true) : Logger(0xAF, {}, false);
    case ct::kRhDefaults:
      return RhDefaultsFrame(cx);
    case ct::kRhCalibrationOld:
      return Logger(0x70, ByteVector(c.rhRaw.begin(), c.rhRaw.end()), false);
    case ct::kAlarmLevels:
      return AlarmLevelsFrame(c, cx);
    case ct::kCancelFetch:
      // From firmware 6.0 no cancel-fetch frame is built.
      if (fw >= 6.0) return std::nullopt;
      return Logger(0x69, {}, false);
    case ct::kTimerCyclicRun:
      return Logger(0x38, {}, false);
    case ct::kRhCalibration:
      return RhCalibrationFrame(c, cx);
    case ct::kExternalSensorSetup:
      return DefinitionFrame({0xEB, 0x92, 0xA1}, c.definition);
    case ct::kWirelessSetup:
      return WirelessFrame(c, cx);
    case ct::kIrPrint:
      // The line count fills the low seven bits, and bit 7 is set when irFormat1 is false. For
      // example, 20 lines without format 1 gives 0x94.
      return Logger(0x76,
                    {static_cast<std::uint8_t>((c.irLines & 0x7F) | (c.irFormat1 ? 0x00 : 0x80))},
                    true);
    case ct::kInternalCalibration:
      return Logger(0x35, {c.pair[0], c.pair[1]}, true);
    case ct::kExternalCalibration:
      return Logger(0x36, {c.pair[0], c.pair[1]}, true);
    case ct::kRhPair:
      return Logger(0x33, {c.pair[0], c.pair[1]}, true);
    case ct::kRhPairNew:
      return Logger(0x41, {c.pair[0], c.pair[1]}, true);
    // Cradle commands.
    case ct::kLookForCradle:
      return FrameBuilder::CradleStatusRequest();
    case ct::kCradleAlarmLevels: {
      ByteVector f = FrameBuilder::CradleFrame(0x0A);
      for (std::uint16_t limit : c.limits) f.push_back(CradleLimitByte(limit, cx.cradle));
      // Kind 0 cradles are sent the limits only.
      if (cx.cradle.kind >= 1) PutBytes(f, c.cradleAlarmBytes);
      return f;
    }
    case ct::kCradleSensors: {
      if (c.sensorByte == 0) return std::nullopt;
      ByteVector f = FrameBuilder::CradleFrame(0x0F);
      f.push_back(c.sensorByte);
      PutBe16(f, c.interval);
      if (!AppendNow(f, cx, false)) return std::nullopt;
      return f;
    }
    case ct::kCradleSetup:
      // Kind 4 takes the new layout; all other kinds take the old one.
      return cx.cradle.kind == 4 ? NewCradleSetupFrame(c, cx) : OldCradleSetupFrame(c, cx);
    case ct::kResetDailyDownload:
      return FrameBuilder::CradleFrame(0x44);
    case ct::kCradleId:
      // Setting the ID or the comment on its own is built only for kind 0 cradles.
      if (cx.cradle.kind != 0) return std::nullopt;
      return FrameBuilder::CradleFrame(0x33, ByteVector{c.cradleId});
    case ct::kCradleComment:
      if (cx.cradle.kind != 0) return std::nullopt;
      return FrameBuilder::CradleFrame(0xAB, CommentField(c.comment));
    case ct::kCradleExternalSensorSetup:
      return DefinitionFrame({0xBE, 0x29, 0xA1}, c.definition);
    default:
      return std::nullopt;
  }
}

// All four RH calibration types share one text. Unknown types give an empty string.
const char* CommandStatusText(int type) {
  switch (type) {
    case ct::kGetStatus:
      return "Get status";
    case ct::kRun:
      return "Run";
    case ct::kSetup:
      return "Setting Sensors & Interval";
    case ct::kStop:
      return "Stopping Tessadyn";
    case ct::kCelsius:
      return "Setting Celsius";
    case ct::kFahrenheit:
      return "Setting Fahrenheit";
    case ct::kComment:
      return "Setting Comment";
    case ct::kTimerRun:
      return "Timer Run";
    case ct::kCyclicRun:
      return "Cyclic Run";
    case ct::kRhDefaults:
      return "Restores default RH calibration values";
    case ct::kRhCalibrationOld:
    case ct::kRhCalibration:
    case ct::kRhPair:
    case ct::kRhPairNew:
      return "Set RH calibration values";
    case ct::kAlarmLevels:
      return "Setting Alarm Levels";
    case ct::kCancelFetch:
      return "Cancel Fetch";
    case ct::kTimerCyclicRun:
      return "Timer Cyclic Run";
    case ct::kWakeUp:
      return "Waking up Tessadyn";
    case ct::kLookForCradle:
      return "Looking for a Cradle";
    case ct::kCradleAlarmLevels:
      return "Setting Cradle Alarm Levels";
    case ct::kCradleSensors:
      return "Setting Cradle's Sensors & Interval";
    case ct::kCradleSetup:
      return "Setting Cradle";
    case ct::kResetDailyDownload:
      return "Reset Daily Download";
    case ct::kCradleId:
      return "Set Cradle ID";
    case ct::kCradleComment:
      return "Set Cradle comment";
    case ct::kExternalSensorSetup:
      return "External Sensor Setup";
    case ct::kCradleExternalSensorSetup:
      return "Cradle External Sensor Setup";
    case ct::kWirelessSetup:
      return "Receiver\\Repeater Setup";
    case ct::kIrPrint:
      return "IR print setup";
    case ct::kInternalCalibration:
      return "Calibrates the internal temperature sensor";
    case ct::kExternalCalibration:
      return "Calibrates the external temperature sensor";
    default:
      return "";
  }
}

}  // namespace orv::link
