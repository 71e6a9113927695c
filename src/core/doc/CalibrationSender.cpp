/*
 * Bridges the calibration dialog and the link. One function copies the logger's status record and
 * settings into the facts the dialog shows, including the saved factory humidity pair for this
 * serial number when one exists. The other turns a dialog request into a fixed command sequence on
 * the link's queue.
 */
#include "doc/CalibrationSender.h"

#include <array>

namespace orv::doc {
namespace {

namespace ct = link::command_type;
using Kind = ui::CalibrationSend::Kind;

// Keeps the low 8 bits: 300 gives 44, and -1 gives 255.
std::uint8_t Byte(std::int32_t v) { return static_cast<std::uint8_t>(v & 0xFF); }

}  // namespace

ui::CalibrationLoggerFacts CalibrationFactsFrom(const link::CTessadyn& link,
                                                settings::CSettings& settings) {
  const link::LoggerStatusRecord& l = link.loggerRecord();
  ui::CalibrationLoggerFacts f;
  f.firmwareVersion = l.firmwareVersion;
  f.firstGenerationStatus = link.deviceStatus().loggerPresent() && l.oldLayout;
  f.fahrenheit = settings.celsius == 0;
  f.serialNumber = l.serialNumber;
  f.humidityGainByte = l.rhCalibrationBytes[0];
  f.humidityOffsetByte = l.rhCalibrationBytes[1];
  f.internalGainByte = l.temperatureCalibration[0];
  f.internalOffsetByte = l.temperatureCalibration[1];
  f.externalGainByte = l.temperatureCalibration[2];
  f.externalOffsetByte = l.temperatureCalibration[3];
  if (const settings::FactoryHumidityEntry* e = settings.LookUpFactoryHumidity(l.serialNumber)) {
    f.factoryHumidity = std::array<std::int32_t, 2>{e->first, e->second};
  }
  return f;
}

bool SendCalibration(link::CTessadyn& link, const ui::CalibrationSend& send,
                     platform::Prompt& prompt) {
  // Four-point values are refused for firmware 6.0 and up, with a message. A value list too short
  // for its kind also returns false, with no message and nothing queued; defaults need no values.
  const bool fourPointValues =
      send.kind == Kind::kRhFourPoint && link.loggerRecord().firmwareVersion >= 6.0;
  if (fourPointValues || (send.kind != Kind::kRhDefaults && send.values.size() < 2) ||
      (send.kind == Kind::kRhFourPoint && send.values.size() < 4)) {
    if (fourPointValues)
      (void)prompt.ShowMessage(kRhFourPointUnavailable, platform::MessageType::kOk);
    return false;
  }
  link::CommandQueue& q = link.queue();
  // The calibration command always follows status, wake-up and stop in this order.
  q.QueueGetStatus();
  q.QueueWakeUp();
  q.QueueStop(false);
  const auto& v = send.values;
  switch (send.kind) {
    case Kind::kCalibrationBytes:
      switch (send.commandType) {
        case ct::kInternalCalibration:
          q.QueueInternalCalibration(Byte(v[0]), Byte(v[1]));
          break;
        case ct::kExternalCalibration:
          q.QueueExternalCalibration(Byte(v[0]), Byte(v[1]));
          break;
        case ct::kRhPair:
          q.QueueRhPair(Byte(v[0]), Byte(v[1]));
          break;
        default:
          // Any other command type is sent as the newer RH pair.
          q.QueueRhPairNew(Byte(v[0]), Byte(v[1]));
          break;
      }
      break;
    case Kind::kRhFourPoint:
      q.QueueRhCalibration({Byte(v[0]), Byte(v[1]), Byte(v[2]), Byte(v[3])}, false);
      break;
    case Kind::kRhDefaults:
      q.QueueRhDefaults();
      break;
    case Kind::kRhValues:
      q.QueueRhValues(v[0], v[1], false);
      break;
  }
  if (send.runCommand) q.QueueRun();
  if (send.restartQueue) q.RunQueue(false);
  return true;
}

}  // namespace orv::doc
