// "Send Setup", "Save Setup" and "Load Setup" of the setup dialog.
#include <algorithm>

#include "storage/Cp1252.h"
#include "ui/CalibrationDialogModel.h"
#include "ui/SetupDialogModel.h"
#include "ui/SetupDialogTexts.h"
#include "ui/SetupLists.h"

namespace orv::ui {
namespace {

// The top two bits of the first cradle alarm byte hold the contact choice; these are its close and
// open values.
constexpr std::uint8_t kContactClose = 0xC0;
constexpr std::uint8_t kContactOpen = 0x40;

}  // namespace

bool SetupDialogModel::CheckAll() {
  // Each of the six levels goes through its leave handling first, results ignored, before the
  // comment and sensor checks.
  for (int i = 0; i < 6; ++i) (void)LevelLeft(static_cast<SetupLevel>(i));
  if (!CommentLeft()) return false;
  if (CheckedSensors() == 0) {
    (void)prompt_.ShowMessage(setup_text::kNoSensor, platform::MessageType::kOk);
    return false;
  }
  return true;
}

SetupLevelRaw SetupDialogModel::Levels() const {
  SetupLevelRaw out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = v_.levels[i].raw;
  return out;
}

std::array<std::uint8_t, 6> SetupDialogModel::CradleAlarmBytes() const {
  std::array<std::uint8_t, 6> b = facts_.cradleAlarmBytes;
  // The device's own contact bits stay unless the contact list is in use.
  std::uint8_t contact = facts_.cradleAlarmBytes[0] & (kContactClose | kContactOpen);
  if (ContactListInUse()) {
    // An unchecked contact input raises no alarm, whatever its list shows.
    const int choice = v_.contactChecked ? v_.contactIndex : 0;
    // List index 1 is close, 2 is open, anything else sets no contact bits.
    contact = choice == 1 ? kContactClose : choice == 2 ? kContactOpen : 0;
  }
  // The low six bits hold the delay index + 1, ORed with the contact: index 4 with close gives
  // 0xC5.
  b[0] = static_cast<std::uint8_t>(((v_.delayIndex + 1) & 0x3F) | contact);
  b[1] = static_cast<std::uint8_t>(v_.durationIndex);
  // Workday times are minutes since midnight split into hour and minute bytes: 510 gives 8 and 30.
  b[2] = static_cast<std::uint8_t>(v_.workdayFrom / 60);
  b[3] = static_cast<std::uint8_t>(v_.workdayFrom % 60);
  b[4] = static_cast<std::uint8_t>(v_.workdayTo / 60);
  b[5] = static_cast<std::uint8_t>(v_.workdayTo % 60);
  return b;
}

std::optional<SetupValues> SetupDialogModel::Accept() {
  if (!CheckAll()) return std::nullopt;
  SetupValues out;
  // Sensor order is temperature, humidity, then the external sensor.
  if (v_.temperatureChecked) out.sensors.push_back(SetupLevelConverter::kTemperature);
  if (v_.humidityChecked) out.sensors.push_back(SetupLevelConverter::kHumidity);
  out.externalSensor = ExternalSensor();
  out.externalChecked = v_.externalChecked;
  if (v_.externalChecked) out.sensors.push_back(out.externalSensor);
  out.interval = static_cast<std::uint16_t>(v_.interval);
  out.celsius = v_.celsius;
  out.levels = Levels();
  out.commentBox = storage::CutToCp1252Length(v_.comment, setup::kCommentLimit);
  out.cyclicRun = v_.cyclicRun;
  out.pushToRun = v_.pushToRun;
  out.timerRun = v_.timerRun;
  // Runs at once only when neither a timer nor a cyclic start is chosen.
  out.runNow = !v_.timerRun && !v_.cyclicRun;
  out.startTime = v_.startTime;
  out.cradle = facts_.cradlePresent;
  out.cradleKind = facts_.cradleKind;
  // The cradle ID field's number goes through LimitedCradleId before it is narrowed to a byte.
  out.cradleId = static_cast<std::uint8_t>(
      setup::LimitedCradleId(static_cast<long long>(ParseFieldNumber(v_.cradleIdText))));
  out.cradleAlarmBytes = CradleAlarmBytes();
  out.contactEnabled = v_.contactChecked;
  return out;
}

bool SetupDialogModel::SaveSetup() {
  if (!CheckAll()) return false;
  settings::SavedSetup& s = saved_;
  s.comment = v_.comment;
  s.temperatureChecked = v_.temperatureChecked ? 1 : 0;
  s.humidityChecked = v_.humidityChecked ? 1 : 0;
  s.externalChecked = v_.externalChecked ? 1 : 0;
  s.externalSensorCode = ExternalSensor();
  s.intervalSeconds = static_cast<std::uint16_t>(v_.interval);
  s.celsius = v_.celsius ? 1 : 0;
  // Raw external levels are stored only for a two-state sensor; otherwise the saved values stay as
  // they were.
  if (v_.twoState) {
    s.externalRawLow = static_cast<std::uint8_t>(v_.levels[kExternalLowLevel].raw);
    s.externalRawHigh = static_cast<std::uint8_t>(v_.levels[kExternalHighLevel].raw);
  }
  for (std::size_t i = 0; i < s.alarmLevels.size(); ++i) s.alarmLevels[i] = v_.levels[i].text;
  s.alarmDelayIndex = static_cast<std::uint8_t>(v_.delayIndex);
  s.alarmDurationIndex = static_cast<std::uint8_t>(v_.durationIndex);
  s.workdayFromHour = static_cast<std::uint8_t>(v_.workdayFrom / 60);
  s.workdayFromMinute = static_cast<std::uint8_t>(v_.workdayFrom % 60);
  s.workdayToHour = static_cast<std::uint8_t>(v_.workdayTo / 60);
  s.workdayToMinute = static_cast<std::uint8_t>(v_.workdayTo % 60);
  s.timerStart = v_.startTime;
  s.timerRun = v_.timerRun ? 1 : 0;
  s.cyclicRun = v_.cyclicRun ? 1 : 0;
  s.cradleContact = v_.contactChecked ? 1 : 0;
  // Stored one below the list index; LoadSetup adds the 1 back.
  s.cradleContactChoice = v_.contactIndex - 1;
  return true;
}

void SetupDialogModel::LoadSetup() {
  const settings::SavedSetup& s = saved_;
  filling_ = true;
  v_.comment = s.comment;
  v_.temperatureChecked = s.temperatureChecked != 0;
  // Humidity loads as checked only when the logger enables it.
  v_.humidityChecked = s.humidityChecked != 0 && v_.humidityEnabled;
  v_.externalChecked = s.externalChecked != 0;
  // Push-to-run goes off without an external sensor.
  if (!v_.externalChecked) v_.pushToRun = false;
  v_.celsius = s.celsius != 0;
  // The saved interval is clamped to the logger's minimum and the setup maximum before
  // IntervalChanged runs.
  v_.interval = std::clamp<int>(s.intervalSeconds, v_.intervalMinimum, setup::kIntervalMaximum);
  IntervalChanged();
  FillExternalList(s.externalSensorCode);
  for (std::size_t i = 0; i < s.alarmLevels.size(); ++i) v_.levels[i].text = s.alarmLevels[i];
  if (levels_.IsTwoState(ExternalSensor())) {
    ShowTwoState(s.externalRawLow, s.externalRawHigh);
  } else {
    v_.twoState = false;
  }
  // Levels are checked again once the sensor and its two-state display are known.
  for (int i = 0; i < 6; ++i) (void)LevelLeft(static_cast<SetupLevel>(i));
  const int lastDelay = static_cast<int>(v_.delayEntries.size()) - 1;
  v_.delayIndex = std::clamp<int>(s.alarmDelayIndex, 0, lastDelay);
  v_.durationIndex = setup::AlarmDurationSelection(s.alarmDurationIndex,
                                                   static_cast<int>(v_.durationEntries.size()));
  SetWorkday(s.workdayFromHour * 60 + s.workdayFromMinute,
             s.workdayToHour * 60 + s.workdayToMinute);
  // An invalid saved timer start leaves the current start time.
  if (s.timerStart.IsValid()) v_.startTime = s.timerStart;
  // The start-mode rules: older loggers run either timed or cyclic, and no timer start goes
  // with the push button.
  v_.cyclicRun = s.cyclicRun != 0;
  v_.timerRun = s.timerRun != 0;
  if (v_.timerRun && !New()) v_.cyclicRun = false;
  if (v_.timerRun) v_.pushToRun = false;
  v_.startEnabled = v_.timerRun;
  // Contact settings load only when a cradle is present.
  if (facts_.cradlePresent) {
    v_.contactChecked = s.cradleContact != 0;
    v_.contactIndex = std::clamp(s.cradleContactChoice + 1, 0, 2);
    v_.contactListEnabled = v_.contactChecked && v_.contactEnabled;
  }
  // Sensor rules run after everything is loaded, and the recording time follows from the firmware,
  // the checked sensor count and the interval.
  ApplySensorRules();
  v_.recordingTime = setup::RecordingTimeText(facts_.firmware, CheckedSensors(), v_.interval);
  filling_ = false;
}

}  // namespace orv::ui
