/*
 * Decides whether a status frame shows that the current command took effect, by comparing what a
 * CommandRecord sent with what the device reports back. CheckLoggerAnswer, CheckCradleAnswer and
 * CheckWirelessAnswer each switch on the command type. The helpers in the anonymous namespace
 * handle the comparisons that depend on firmware version or cradle kind. Limits are compared in
 * the reduced form a device can echo: the low byte for loggers, and CradleLimitEcho for cradles.
 * Comments go through NormalisedComment, so a value the device stores shortened still counts as
 * echoed. Loggers below firmware 6.0 report too little to check, so several cases accept any
 * status from them.
 */
#include "link/AnswerChecks.h"

#include "link/CommandFrames.h"

namespace orv::link {
namespace {

namespace ct = command_type;

// Below firmware 6.0 any status counts as confirmation, whatever the mode. From 6.0 the reported
// runMode must equal the requested one.
bool RunModeIs(const LoggerStatusRecord& s, int mode) {
  return s.firmwareVersion < 6.0 || s.runMode == mode;
}

// Checks the same set of limits that AlarmLevelsFrame sends for this firmware. Below 6.0 that is
// only the three high limits; from 6.0 it is all six.
bool LimitsEqual(const CommandRecord& c, const LoggerStatusRecord& s) {
  const auto& want = c.limits;
  const auto& got = s.alarmLimitsRaw;
  // The one-byte command carries the low byte of each limit.
  const auto same = [&](int i) {
    const auto k = static_cast<std::size_t>(i);
    // For example, a wanted limit of 0x12C is checked as 0x2C against the reported raw value.
    return (want[k] & 0xFF) == got[k];
  };
  if (s.firmwareVersion < 6.0) {
    return same(kExternalHigh) && same(kTemperatureHigh) && same(kHumidityHigh);
  }
  // When the external channel is off, its two limits are not checked at all.
  const bool external = !s.channels.externalOn || (same(kExternalHigh) && same(kExternalLow));
  return external && same(kTemperatureHigh) && same(kHumidityHigh) && same(kTemperatureLow) &&
         same(kHumidityLow);
}

// Below firmware 6.0 any status confirms. A logger that reports the defaults flag confirms with
// the sensor text. Otherwise the reported calibration pair must equal the fixed values below. An
// empty result (answered false) keeps the command waiting.
AnswerResult RhDefaults(const LoggerStatusRecord& s) {
  if (s.firmwareVersion < 6.0) return {true, kRhReturnedToDefaultText};
  if (s.rhDefaultsReported) return {true, kRhSensorDefaultText};
  if (s.rhCalibrationA == 204 && s.rhCalibrationB == 390225) {
    return {true, kRhReturnedToDefaultText};
  }
  return {};
}

// Each sent limit goes through the same byte round trip the cradle applies. For example, on a
// ten-bit cradle of kind below 4, 301 becomes byte 75 and is expected back as 300.
bool CradleLimitsEqual(const CommandRecord& c, const CradleStatusInfo& s) {
  for (std::size_t i = 0; i < 6; ++i) {
    if (CradleLimitEcho(c.limits[i], s) != s.alarmLimitsRaw[i]) return false;
  }
  return true;
}

// Checks in this order and returns false at the first mismatch: ID, sensors, interval, logger
// serial, limits, alarm bytes, the kind-4 daily time and options, then the comment.
bool CradleSetupEqual(const CommandRecord& c, const CradleStatusInfo& s,
                      std::uint32_t connectedSerial) {
  if (s.CradleID != c.cradleId || s.sensorByte != c.sensorByte || s.interval != c.interval) {
    return false;
  }
  // A requested serial of 0 is compared against connectedSerial, the serial of the logger in use.
  const std::uint32_t wantSerial = c.loggerSerial == 0 ? connectedSerial : c.loggerSerial;
  // A requested serial of 1 skips the serial comparison.
  if (c.loggerSerial != 1 && s.loggerSerial != wantSerial) return false;
  // Kind 4 takes its limits packed at full width (NewCradleSetupFrame), so they must match
  // exactly. Other kinds are compared through the byte echo.
  if (s.kind == 4) {
    if (s.alarmLimitsRaw != c.limits) return false;
  } else if (!CradleLimitsEqual(c, s)) {
    return false;
  }
  auto want = c.cradleAlarmBytes;
  auto got = s.alarmBytes;
  // Copying got into want makes the comparison at the end of the alarm-byte checks pass for kind
  // 0.
  if (s.kind == 0) {
    want = got;  // the oldest cradles keep no alarm bytes
  } else if (s.kind <= 3) {
    // The first byte's bits 6 and 7 come back as the two reported flags, which only kinds 0
    // and 1 may leave out.
    if ((want[0] & 0x3F) != got[0]) return false;
    // Kinds 2 and 3 must also echo bits 6 and 7 as furtherFlags[0] and furtherFlags[1].
    if (s.kind >= 2 &&
        (((want[0] >> 6) & 1) != s.furtherFlags[0] || ((want[0] >> 7) & 1) != s.furtherFlags[1])) {
      return false;
    }
    // Byte 0 has been fully checked, so it is zeroed on both sides. The whole-array comparison
    // then covers only bytes 1 to 5.
    want[0] = got[0] = 0;
    // The kinds of the short layout report the alarm bytes in fewer bits.
    static constexpr std::uint8_t kMasks[6] = {0x3F, 0xFF, 0x1F, 0x3F, 0x1F, 0x3F};
    // Only the sent side is masked. For example, a sent byte 2 of 0xE5 must come back as 0x05.
    for (std::size_t i = 1; i < 6; ++i) want[i] &= kMasks[i];
  }
  // For kinds above 3 no masking was done, so all six alarm bytes must match as sent.
  if (want != got) return false;
  // Only kind 4 reports a daily time and an option byte. The option byte is compared on its low
  // five bits because NewCradleSetupFrame sets bits 0x20 and 0x40 on its own.
  if (s.kind == 4 && (s.dailyHour != c.dailyHour || s.dailyMinute != c.dailyMinute ||
                      (s.optionByte & 0x1F) != (c.cradleOptions & 0x1F))) {
    return false;
  }
  return s.Comment == NormalisedComment(c.comment);
}

}  // namespace

// Every type id from kLookForCradle to kCradleComment counts as a cradle command, plus
// kCradleExternalSensorSetup, which lies outside that range.
bool IsCradleCommand(int type) {
  return (type >= ct::kLookForCradle && type <= ct::kCradleComment) ||
         type == ct::kCradleExternalSensorSetup;
}

bool DefinitionEchoed(const SensorDefinitionBlock& sent, const SensorDefinitionBlock& reported) {
  return sent.name == reported.name && sent.unit == reported.unit && sent.flags == reported.flags &&
         sent.Coefficient1HighBytes() == reported.Coefficient1HighBytes() &&
         sent.coefficient2Magnitude == reported.coefficient2Magnitude &&
         sent.display1 == reported.display1 && sent.display2 == reported.display2 &&
         sent.value1 == reported.value1 && sent.value2 == reported.value2 &&
         sent.label1 == reported.label1 && sent.label2 == reported.label2;
}

// Each case returns whether the status confirms the command, plus the message to show. Unknown
// types are never confirmed.
AnswerResult CheckLoggerAnswer(const CommandRecord& c, const LoggerStatusRecord& s) {
  switch (c.type) {
    // A status request and a cancel fetch are confirmed by any sub-type 2 status.
    case ct::kGetStatus:
    case ct::kCancelFetch:
      return {true, {}};
    case ct::kRun:
      return {RunModeIs(s, run_mode::kRunning), {}};
    // A logger without humidity is sent the sensor byte with bit 0x04 cleared (SetupFrame), so
    // that form is accepted too. For example, sent 0x07 and reported 0x03 matches.
    case ct::kSetup: {
      const bool sensors =
          s.sensorByte == c.sensorByte ||
          (!s.humidityFitted && s.sensorByte == static_cast<std::uint8_t>(c.sensorByte & ~0x04));
      return {sensors && s.interval == c.interval, {}};
    }
    case ct::kStop:
      return {RunModeIs(s, run_mode::kStopped), {}};
    // Below firmware 6.0 the unit cannot be read back, so both unit commands are accepted.
    case ct::kCelsius:
      return {s.firmwareVersion < 6.0 || s.celsius, {}};
    case ct::kFahrenheit:
      return {s.firmwareVersion < 6.0 || !s.celsius, {}};
    case ct::kComment:
      return {s.comment == NormalisedComment(c.comment), {}};
    case ct::kTimerRun:
    case ct::kTimerCyclicRun:
      return {RunModeIs(s, run_mode::kTimer), {}};
    case ct::kCyclicRun:
      return {RunModeIs(s, run_mode::kCyclic), {}};
    case ct::kRhDefaults:
      return RhDefaults(s);
    // The old RH calibration is confirmed by any status and always shows the calibrated text.
    case ct::kRhCalibrationOld:
      return {true, kRhCalibratedText};
    case ct::kAlarmLevels:
      return {LimitsEqual(c, s), {}};
    // The signed command values are cast to unsigned and compared with the reported calibration
    // values. Only an exact match shows the calibrated text.
    case ct::kRhCalibration:
      if (s.rhCalibrationA == static_cast<std::uint32_t>(c.rhValueA) &&
          s.rhCalibrationB == static_cast<std::uint32_t>(c.rhValueB)) {
        return {true, kRhCalibratedText};
      }
      return {};
    case ct::kExternalSensorSetup:
      return {DefinitionEchoed(c.definition, s.definition), {}};
    case ct::kIrPrint:
      // Bit 7 of irLines is ignored because BuildCommandFrame uses that bit to carry the print
      // format.
      return {s.irPrintFormat1 == c.irFormat1 && s.irPrintLines == (c.irLines & 0x7F), {}};
    case ct::kInternalCalibration:
      // Internal calibration is reported in slots 0 and 1, and external calibration in slots 2 and
      // 3.
      return {s.temperatureCalibration[0] == c.pair[0] && s.temperatureCalibration[1] == c.pair[1],
              {}};
    case ct::kExternalCalibration:
      return {s.temperatureCalibration[2] == c.pair[0] && s.temperatureCalibration[3] == c.pair[1],
              {}};
    case ct::kRhPair:
    case ct::kRhPairNew:
      return {s.rhCalibrationBytes == c.pair, {}};
    default:
      return {};
  }
}

// Unknown types return false.
bool CheckCradleAnswer(const CommandRecord& c, const CradleStatusInfo& s,
                       std::uint32_t connectedSerial) {
  switch (c.type) {
    case ct::kLookForCradle:
      return true;
    case ct::kCradleAlarmLevels:
      // Kind 0 cradles are sent no alarm bytes (BuildCommandFrame), so only their limits are
      // compared.
      return CradleLimitsEqual(c, s) && (s.kind == 0 || s.alarmBytes == c.cradleAlarmBytes);
    case ct::kCradleSensors:
      return s.sensorByte == c.sensorByte && s.interval == c.interval;
    case ct::kCradleSetup:
      return CradleSetupEqual(c, s, connectedSerial);
    case ct::kResetDailyDownload:
      // Confirmed once the cradle no longer reports pending data.
      return !s.dataPending;
    case ct::kCradleId:
      return s.CradleID == c.cradleId;
    case ct::kCradleComment:
      return s.Comment == NormalisedComment(c.comment);
    case ct::kCradleExternalSensorSetup:
      return s.definition.SameAs(c.definition);
    default:
      return false;
  }
}

// Only a wireless setup command can be confirmed, and only when both the unit id and its settings
// match.
bool CheckWirelessAnswer(const CommandRecord& c, const WirelessUnit& unit) {
  return c.type == ct::kWirelessSetup && unit.unitId == c.wirelessUnitId &&
         unit.settings == c.wirelessSettings;
}

}  // namespace orv::link
