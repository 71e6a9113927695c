/*
 * Connects the logger setup dialog to the link. SetupFactsFrom reads the logger and cradle status
 * into the dialog's facts. TakeAccepted and RecordContactInput keep the user's choices in the
 * calibration and settings files. SendSingle asks for confirmation, removes the unit's stored
 * data, and queues the setup through QueueSetup and QueueCradle before running the queue. Those
 * two reuse the member record_ for every command, setting its fields before adding the command
 * types that need them, so the order of assignments and additions matters.
 */
#include "doc/LoggerSetup.h"

#include <algorithm>
#include <cstdio>

#include "doc/COrvantisDoc.h"
#include "link/SensorByte.h"
#include "sensors/SensorTypes.h"
#include "ui/SetupDialogTexts.h"
#include "ui/SetupLists.h"

namespace orv::doc {
namespace {

namespace ct = link::command_type;
namespace st = sensors::sensor_type;

// Short cradle layouts report bits 6 and 7 of the first alarm byte as two flags of their own.
std::array<std::uint8_t, 6> CradleAlarmBytes(const link::CradleStatusInfo& c) {
  std::array<std::uint8_t, 6> b = c.alarmBytes;
  // Only cradle kinds 2 and 3 merge the two flags into byte 0; other kinds keep their bytes as
  // reported.
  if (c.kind >= 2 && c.kind <= 3) {
    b[0] = static_cast<std::uint8_t>(b[0] | (c.furtherFlags[0] ? 0x40 : 0) |
                                     (c.furtherFlags[1] ? 0x80 : 0));
  }
  return b;
}

}  // namespace

// StatusOrder and DialogOrder move the same six levels between the two index orders, so each
// undoes the other.
link::RawLimits StatusOrder(const ui::SetupLevelRaw& v) {
  link::RawLimits out{};
  out[link::kExternalLow] = v[ui::kExternalLowLevel];
  out[link::kExternalHigh] = v[ui::kExternalHighLevel];
  out[link::kHumidityLow] = v[ui::kHumidityLowLevel];
  out[link::kHumidityHigh] = v[ui::kHumidityHighLevel];
  out[link::kTemperatureLow] = v[ui::kTemperatureLowLevel];
  out[link::kTemperatureHigh] = v[ui::kTemperatureHighLevel];
  return out;
}

ui::SetupLevelRaw DialogOrder(const link::RawLimits& l) {
  ui::SetupLevelRaw out{};
  out[ui::kExternalLowLevel] = l[link::kExternalLow];
  out[ui::kExternalHighLevel] = l[link::kExternalHigh];
  out[ui::kHumidityLowLevel] = l[link::kHumidityLow];
  out[ui::kHumidityHighLevel] = l[link::kHumidityHigh];
  out[ui::kTemperatureLowLevel] = l[link::kTemperatureLow];
  out[ui::kTemperatureHighLevel] = l[link::kTemperatureHigh];
  return out;
}

std::vector<ui::SetupSensorChoice> ExternalSensorChoices(
    const link::CTessadyn& link, const sensors::CSensorsDefinition* userSensors) {
  const link::DeviceStatus& status = link.deviceStatus();
  std::vector<ui::SetupSensorChoice> out;
  for (const std::uint8_t id : link.sensorList()) {
    // Empty, the internal sensors and the cradle's contact are not external inputs.
    if (id <= st::kCradleContact) continue;
    // Open and close texts are filled only for the external contact or for a user-defined sensor
    // when definitions exist.
    ui::SetupSensorChoice choice{id, status.SensorName(id), {}, {}};
    if (id == st::kExternalContact) {
      choice.openText = status.catalogue()[id].openText;
      choice.closeText = status.catalogue()[id].closeText;
    } else if (sensors::IsUserDefinedType(id) && userSensors != nullptr) {
      // User-defined codes are numbered from kFirstUserDefined, so the slot is the code minus that
      // first code.
      const auto& slot = userSensors->slot(static_cast<std::uint8_t>(id - st::kFirstUserDefined));
      choice.openText = slot.openText;
      choice.closeText = slot.closeText;
    }
    out.push_back(std::move(choice));
  }
  return out;
}

ui::SetupFacts SetupFactsFrom(const link::CTessadyn& link,
                              const sensors::CSensorsDefinition* userSensors,
                              const sensors::CSensorCalibration* calibration,
                              const analysis::DateTime& now) {
  const link::LoggerStatusRecord& l = link.loggerRecord();
  const link::CradleStatusInfo& c = link.cradleRecord();
  ui::SetupFacts f;
  f.firmware = l.firmwareVersion;
  // The marked and push-to-run flag bits are read only from protocol-ten loggers.
  f.marked = l.ProtocolTen() && l.FlagBit(7);
  f.waitingToStart = l.runMode == link::run_mode::kTimer;
  f.pushToRunReported = l.ProtocolTen() && l.FlagBit(5);
  f.statusTypeZero = l.statusType == 0;
  f.comment = l.comment;
  f.serial = l.serialNumber;
  f.battery = l.battery;
  f.temperatureOn = l.channels.temperatureOn;
  f.humidityOn = l.channels.humidityOn;
  f.externalOn = l.channels.externalOn;
  f.humidityFitted = l.humidityFitted;
  f.externalSensors = ExternalSensorChoices(link, userSensors);
  f.externalSensor = l.channels.externalType;
  // A logger set up with a user-defined sensor shows that sensor rather than its base.
  const std::uint8_t slot = l.userSensorIndex;
  // The user sensor is chosen only if the list offers its code; otherwise the reported type stays.
  if (userSensors != nullptr && userSensors->IsDefined(slot)) {
    const auto user = static_cast<std::uint8_t>(st::kFirstUserDefined + slot);
    for (const auto& s : f.externalSensors) {
      if (s.code == user) f.externalSensor = user;
    }
  }
  // Without an external sensor on, or with one the list does not offer, the list starts on the
  // external temperature probe.
  const bool listed = std::any_of(f.externalSensors.begin(), f.externalSensors.end(),
                                  [&](const auto& s) { return s.code == f.externalSensor; });
  if (!f.externalOn || !listed) {
    f.externalSensor = st::kExternalTemperature;
    // Only in this case are the external levels marked as not reported.
    f.externalLevelsReported = false;
  }
  f.interval = l.interval;
  f.celsius = l.celsius;
  f.levels = DialogOrder(l.alarmLimitsRaw);
  f.liveValues = l.realTimeValues;
  f.liveValuesPresent = link.realTime().present;
  f.startTime = now;
  f.cradlePresent = link.CradleFound();
  f.cradleKind = c.kind;
  f.cradleFineVersion = c.optionByte;
  f.cradleId = c.CradleID;
  f.cradleBattery = c.battery;
  f.contactEnabled = c.digitalInputPresent;
  f.cradleAlarmBytes = CradleAlarmBytes(c);
  ui::SetupLevelContext& lc = f.levelContext;
  lc.firmware = l.firmwareVersion;
  lc.converter = link.deviceStatus().converter();
  lc.userSensors = userSensors;
  // Every catalogue type gets a range, from the calibration file or the defaults.
  for (std::uint8_t t = 0; t < sensors::kCatalogueSize; ++t) {
    lc.ranges[t] = calibration != nullptr ? calibration->Range(t)
                                          : sensors::CSensorCalibration::DefaultRange(t);
  }
  // Only older-protocol loggers that sent RH calibration bytes have them used.
  lc.rhCalibrationBytes = l.rhCalibrationBytesPresent && !l.ProtocolTen();
  return f;
}

ui::SetupFacts LoggerSetup::Facts() const {
  return SetupFactsFrom(p_.link, &p_.userSensors, &p_.calibration, p_.link.Now());
}

void LoggerSetup::SaveSettings() {
  // A failed save is shown to the user, not returned.
  if (const platform::Status saved = p_.settings.Save(p_.fs); !saved.ok()) {
    (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
  }
}

void LoggerSetup::TakeAccepted(const ui::SetupValues& values) {
  const int typed = values.cradleId;
  // A typed id held by an online unit makes the stored data of the docked cradle's current id go
  // to backup and be removed, and the user is told.
  if (typed >= 1 && typed <= 200 && p_.link.online().Record(typed).InUse()) {
    const int unit = p_.link.cradleRecord().CradleID;
    if (p_.doc != nullptr) p_.doc->StoreToBackupAndRemove(unit);
    // snprintf cuts the message to 255 characters.
    char text[256];
    std::snprintf(text, sizeof text, "%s %d %s", ui::setup_text::kSetupChangedFirst, unit,
                  ui::setup_text::kSetupChangedLast);
    (void)p_.prompt.ShowMessage(text, platform::MessageType::kOk);
  }
  if (values.externalChecked) {
    // The logger's user-defined sensor, kept with its serial number, by the link and as the
    // program's choice.
    const std::uint8_t code = values.externalSensor;
    const std::uint8_t slot = sensors::IsUserDefinedType(code)
                                  ? static_cast<std::uint8_t>(code - st::kFirstUserDefined)
                                  : sensors::kNoUserSlot;
    // The slot is kept with the logger's serial, on the link and in the settings. kNoUserSlot
    // clears it for a sensor that is not user-defined.
    p_.calibration.RecordFor(p_.link.loggerRecord().serialNumber).flagByte = slot;
    p_.link.deviceStatus().logger().userSensorIndex = slot;
    p_.settings.userSensorIndex = slot;
    if (const platform::Status saved = p_.calibration.Save(p_.fs); !saved.ok()) {
      (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
    }
  }
  // Either branch ends with exactly one settings save.
  if (values.cradle) {
    RecordContactInput(values.cradleId, values.contactEnabled);
  } else {
    SaveSettings();
  }
}

void LoggerSetup::RecordContactInput(int cradleId, bool enabled) {
  if (cradleId >= 1 && cradleId <= 200) {
    // Settings units are indexed by cradle id. An id outside 1 to 200 stores nothing but still
    // saves.
    p_.settings.units[static_cast<std::size_t>(cradleId)].digitalInput = enabled ? 1 : 0;
  }
  SaveSettings();
}

bool LoggerSetup::SendSingle(const ui::SetupValues& values) {
  // Any answer but yes cancels the send, and nothing is removed or queued.
  if (p_.prompt.ShowMessage(ui::setup_text::kClearsMemory, platform::MessageType::kYesNo) !=
      platform::message_result::kYes) {
    return false;
  }
  // The stored data of the typed id is removed before the setup is queued.
  if (p_.doc != nullptr) p_.doc->RemoveUnit(values.cradleId);
  QueueSetup(values);
  p_.link.queue().RunQueue(true);
  return true;
}

link::SensorByteContext LoggerSetup::SensorContext() const {
  const link::LoggerStatusRecord& l = p_.link.loggerRecord();
  link::SensorByteContext cx;
  cx.protocolTen = l.ProtocolTen();
  cx.reportedExternalType = l.channels.externalType;
  cx.reportedDefinition = &l.definition;
  cx.catalogue = &p_.link.deviceStatus().catalogue();
  cx.userSensors = &p_.userSensors;
  return cx;
}

std::array<std::uint8_t, 3> LoggerSetup::ChannelIds(const ui::SetupValues& values) const {
  std::array<std::uint8_t, 3> ids{};
  // Older-protocol loggers get a defined user sensor as its base type; an undefined slot keeps its
  // code.
  const bool pro = p_.link.loggerRecord().ProtocolTen();
  // At most three sensors are taken, and missing ones stay 0.
  for (std::size_t i = 0; i < values.sensors.size() && i < ids.size(); ++i) {
    std::uint8_t id = values.sensors[i];
    if (!pro && sensors::IsUserDefinedType(id)) {
      const auto slot = static_cast<std::uint8_t>(id - st::kFirstUserDefined);
      if (p_.userSensors.IsDefined(slot)) id = p_.userSensors.slot(slot).baseType;
    }
    ids[i] = id;
  }
  return ids;
}

void LoggerSetup::QueueSetup(const ui::SetupValues& values) {
  link::CTessadyn& link = p_.link;
  link::CommandQueue& q = link.queue();
  const link::LoggerStatusRecord& logger = link.loggerRecord();
  const bool pro = logger.ProtocolTen();
  link::CommandRecord& r = record_;
  // Each command is record_ with its type stamped, so the fields a command needs must be set
  // before its add.
  const auto add = [&](int type) {
    r.type = type;
    q.AddCommand(r);
  };
  // The wake-up goes out at once, ahead of everything queued.
  link.CradleWakeUp();  // written at once when the port is open
  add(ct::kLookForCradle);
  add(ct::kGetStatus);
  // An empty box keeps the comment the logger has.
  r.comment =
      values.commentBox.empty() ? logger.comment : ui::setup::DeviceComment(values.commentBox);
  // Flags stay zero for the wake-up and status commands, and for the whole older-protocol list.
  r.setupFlags = 0;
  add(ct::kWakeUp);
  add(ct::kGetStatus);

  const std::array<std::uint8_t, 3> ids = ChannelIds(values);
  // With true EncodeSensorByte yields the byte to send; the call with false below asks whether a
  // definition must be sent first.
  r.sensorByte = link::EncodeSensorByte(ids, true, SensorContext()).byte;
  r.interval = values.interval;
  r.limits = StatusOrder(values.levels);
  r.startTime = values.startTime;
  // 0 names the logger whose status the list has just read when the cradle command goes out,
  // so a unit docked after an earlier one (auto setup) gives the cradle its own serial.
  r.loggerSerial = 0;
  if (pro) {
    add(ct::kStop);
    // The external sensor's definition goes first when the logger does not hold it yet.
    if (const auto request = link::EncodeSensorByte(ids, false, SensorContext());
        request.definitionToSend) {
      q.QueueExternalSensorSetup(*request.definitionToSend, false);
    }
    // Fahrenheit with cyclic run alone gives kFahrenheit + kCyclic. A timer run adds both kStopped
    // and kTimerStart.
    r.setupFlags = static_cast<std::uint8_t>(
        (values.celsius ? 0 : link::setup_flag::kFahrenheit) +
        (values.timerRun ? link::setup_flag::kStopped + link::setup_flag::kTimerStart : 0) +
        (values.cyclicRun ? link::setup_flag::kCyclic : 0) + (values.pushToRun ? 0x20 : 0));
    // On protocol ten the flags carry units and run modes, so the cradle commands and one kSetup
    // end the list.
    if (values.cradle) QueueCradle(r, values, true);
    add(ct::kSetup);
    return;
  }
  add(ct::kStop);
  // The comment command is sent only when there is a comment, either the logger's own or the one
  // typed.
  if (!r.comment.empty()) add(ct::kComment);
  add(ct::kSetup);
  add(values.celsius ? ct::kCelsius : ct::kFahrenheit);
  add(ct::kAlarmLevels);
  if (values.cradle) QueueCradle(r, values, false);
  if (values.timerRun) add(ct::kTimerRun);
  // A timer run with cyclic run adds kTimerCyclicRun after kTimerRun, cyclic run alone adds
  // kCyclicRun, and neither adds nothing.
  if (values.cyclicRun && values.timerRun) {
    add(ct::kTimerCyclicRun);
  } else if (values.cyclicRun) {
    add(ct::kCyclicRun);
  }
  // Run-now exists only on the older-protocol path.
  if (values.runNow) add(ct::kRun);
}

void LoggerSetup::QueueCradle(link::CommandRecord& r, const ui::SetupValues& values, bool pro) {
  link::CTessadyn& link = p_.link;
  const link::CradleStatusInfo& cradle = link.cradleRecord();
  const auto add = [&](int type) {
    r.type = type;
    link.queue().AddCommand(r);
  };
  r.cradleOptions = 0;
  r.cradleAlarmBytes = values.cradleAlarmBytes;
  r.digitalInput = values.contactEnabled;
  // The cradle's daily download time is not the dialog's to change.
  r.dailyHour = cradle.dailyHour;
  r.dailyMinute = cradle.dailyMinute;
  // The cradle is woken again because its commands follow the logger's.
  link.CradleWakeUp();
  add(ct::kLookForCradle);
  // The new id is set only after the search command is queued.
  r.cradleId = values.cradleId;
  if (pro) {
    add(ct::kCradleSetup);
    return;
  }
  const int kind = values.cradleKind;
  // A kind of 2 gives ResetDailyDownload then CradleSetup, and a kind of 5 gives CradleSetup
  // alone. Kind 0 gets the reset, the id, an optional comment, the sensors and the alarm levels as
  // separate commands.
  if (kind < 4) add(ct::kResetDailyDownload);
  if (kind != 0) {
    add(ct::kCradleSetup);
    return;
  }
  add(ct::kCradleId);
  if (!r.comment.empty()) add(ct::kCradleComment);
  add(ct::kCradleSensors);
  add(ct::kCradleAlarmLevels);
}

}  // namespace orv::doc
