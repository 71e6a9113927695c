/*
 * Turns the decoded logger and cradle status in SetupFacts into the state of every dialog control
 * in SetupView, then keeps that view consistent as the widget forwards each user action. Start
 * must run first. It fills the info, cradle, interval and external-sensor controls, then the alarm
 * levels, and only then enables the level boxes. Each setter updates v_ and reruns the rules that
 * depend on it, such as box enabling, recording time and interval lists. remembered_ holds the
 * last accepted text and raw value of each level box, so that a failed pair check can put that box
 * back. While filling_ is set, ExternalSensorChanged and the automatic push-to-run in
 * SetExternalChecked do nothing.
 */
#include "ui/SetupDialogModel.h"

#include <algorithm>
#include <cmath>

#include "analysis/NumberFormat.h"
#include "ui/CalibrationDialogModel.h"
#include "ui/SetupDialogTexts.h"
#include "ui/SetupLists.h"

namespace orv::ui {
namespace {

namespace text = setup_text;

// The top two bits of cradleAlarmBytes[0] hold the cradle contact mode, and the low six bits hold
// the alarm delay (see Start). Both bits set selects Close (index 1), 0x40 alone selects Open
// (index 2), and anything else, including 0x80 alone, selects No alarm (index 0).
constexpr std::uint8_t kContactBits = 0xC0;
constexpr std::uint8_t kContactClose = 0xC0;
constexpr std::uint8_t kContactOpen = 0x40;

// Appends the volt unit to the value as FormatFixed renders it with two places.
std::string Volts(double v) { return analysis::FormatFixed(v, 2) + " V"; }

// Levels 0 and 1 form the external pair, so every external check in this file goes through this
// test.
bool IsExternal(SetupLevel level) {
  return level == kExternalLowLevel || level == kExternalHighLevel;
}

}  // namespace

// units is raised to at least 1 before MinimumInterval sees it. levels_ reads the member facts_,
// which is declared and so initialised before it, not the moved-from parameter.
SetupDialogModel::SetupDialogModel(SetupFacts facts, settings::SavedSetup& saved,
                                   platform::Prompt& prompt, bool autoSetup, int units)
    : facts_(std::move(facts)),
      saved_(saved),
      prompt_(prompt),
      autoSetup_(autoSetup),
      units_(std::max(units, 1)),
      levels_(facts_.levelContext) {}

bool SetupDialogModel::Start() {
  // Only loggers with firmware 6 or above, outside auto setup, that report waiting, get the yes/no
  // question. Declining returns false before any control is filled.
  if (New() && !autoSetup_ && facts_.waitingToStart &&
      prompt_.ShowMessage(text::kWaitingToStart, platform::MessageType::kYesNo) !=
          platform::message_result::kYes) {
    return false;
  }
  filling_ = true;
  FillInfo();
  FillCradle();
  v_.intervalMinimum = setup::MinimumInterval(autoSetup_, units_);
  // For example, a reported interval of 0 becomes intervalMinimum, and a value above
  // kIntervalMaximum becomes that maximum.
  v_.interval = std::clamp<int>(facts_.interval, v_.intervalMinimum, setup::kIntervalMaximum);
  v_.startEnabled = v_.timerRun;
  v_.delayEntries = setup::AlarmDelayEntries(v_.interval);
  // Only the low six bits select the delay, because the top two belong to the contact mode read in
  // FillCradle.
  v_.delayIndex = setup::AlarmDelaySelection(facts_.cradleAlarmBytes[0] & 0x3F);
  v_.durationEntries = setup::AlarmDurationEntries(v_.interval);
  v_.durationIndex = setup::AlarmDurationSelection(facts_.cradleAlarmBytes[1],
                                                   static_cast<int>(v_.durationEntries.size()));
  // Selects the entry whose code the logger reported. It falls back to entry 0, or to -1 when the
  // list is empty.
  FillExternalList(facts_.externalSensor);
  // Must follow FillExternalList, because FillLevels reads the selected sensor through
  // externalIndex.
  FillLevels();
  ApplySensorRules();
  v_.recordingTime = setup::RecordingTimeText(facts_.firmware, CheckedSensors(), v_.interval);
  // Auto setup forces timer and cyclic run on and locks the cyclic box, save/load and cradle ID.
  // The send button then reads kOk.
  if (autoSetup_) {
    v_.timerRun = v_.cyclicRun = true;
    v_.cyclicEnabled = false;
    v_.startEnabled = true;
    v_.saveLoadEnabled = false;
    v_.cradleIdEnabled = false;
    v_.sendText = text::kOk;
  } else {
    v_.sendText = text::kSendSetup;
  }
  // A logger set to wait for its push button keeps that mode, unless a timer start is asked
  // for: the two cannot go together.
  v_.pushToRun = Pro() && facts_.pushToRunReported && v_.externalChecked && !v_.timerRun;
  // Snapshot, so that a failed check on the first LevelLeft restores the values just filled in.
  remembered_ = v_.levels;
  filling_ = false;
  return true;
}

void SetupDialogModel::FillInfo() {
  // Firmware is a double, so exactly 2.0 is matched with a tolerance. At that version the comment
  // is left empty, and an older logger also gets its define-sensor button disabled.
  const bool version20 = std::fabs(facts_.firmware - 2.0) < 1e-9;
  if (New()) {
    v_.firmwareText = setup::LoggerFirmwareText(facts_.firmware, facts_.marked);
    v_.serialText = std::to_string(facts_.serial);
    v_.cyclicRun = true;
  } else {
    v_.firmwareText = v_.serialText = text::kNotAvailable;
    v_.firmwareEnabled = v_.serialEnabled = false;
    v_.liveEnabled = false;
    v_.defineSensorEnabled = !version20;
  }
  // Push-to-run can be offered only from firmware 10 up. It starts off here, and Start decides it
  // last.
  v_.pushToRunEnabled = Pro();
  v_.pushToRun = false;
  v_.batteryText = Volts(facts_.battery);
  v_.comment = version20 ? std::string() : setup::DeviceComment(facts_.comment);
  v_.celsius = facts_.celsius;
  v_.temperatureChecked = facts_.temperatureOn;
  v_.humidityEnabled = facts_.humidityFitted;
  // A humidity sensor that is not fitted can never start checked.
  v_.humidityChecked = facts_.humidityOn && facts_.humidityFitted;
  v_.externalChecked = facts_.externalOn;
  // live_ keeps the Celsius readings, so that a later unit change can reformat them without new
  // data.
  live_ = facts_.liveValues;
  ShowLiveValues();
}

void SetupDialogModel::FillCradle() {
  v_.contactEntries = {text::kNoAlarm, text::kClose, text::kOpen};
  // Ids above 200 show kNoCradleId instead of a number.
  v_.cradleIdText =
      facts_.cradleId > 200 ? std::string(text::kNoCradleId) : std::to_string(facts_.cradleId);
  v_.cradleFirmwareText = setup::CradleFirmwareText(facts_.cradleKind, facts_.cradleFineVersion);
  v_.cradleBatteryText = Volts(facts_.cradleBattery);
  // Only a present cradle of kind 2 or more uses the contact list. Otherwise the contact controls
  // are disabled, kind 0 or an absent cradle also disables the time settings, and an absent cradle
  // disables ID and info and dims its battery.
  if (ContactListInUse()) {
    const std::uint8_t bits = facts_.cradleAlarmBytes[0] & kContactBits;
    v_.contactIndex = bits == kContactClose ? 1 : bits == kContactOpen ? 2 : 0;
    v_.contactChecked = facts_.contactEnabled;
    v_.contactListEnabled = v_.contactChecked;
  } else {
    v_.contactEnabled = v_.contactListEnabled = false;
    if (facts_.cradleKind == 0 || !facts_.cradlePresent) v_.cradleTimesEnabled = false;
    if (!facts_.cradlePresent) {
      v_.cradleIdEnabled = v_.cradleInfoEnabled = false;
      v_.cradleBatteryDimmed = true;
    }
  }
  const auto& b = facts_.cradleAlarmBytes;
  // Hours come from the low five bits and are capped at 23, minutes from the low six bits and are
  // capped at 59. For example, b[2]=0x08 and b[3]=0x1E give 8*60+30=510; b[2]=0x1F gives 31, which
  // is capped to 23.
  v_.workdayFrom = std::min(b[2] & 0x1F, 23) * 60 + std::min(b[3] & 0x3F, 59);
  v_.workdayTo = std::min(b[4] & 0x1F, 23) * 60 + std::min(b[5] & 0x3F, 59);
  v_.startTime = facts_.startTime;
}

bool SetupDialogModel::ContactListInUse() const {
  return facts_.cradlePresent && facts_.cradleKind > 1;
}

// Rebuilds the names in list order. With duplicate codes the last match is selected; with no match
// entry 0 is.
void SetupDialogModel::FillExternalList(std::uint8_t select) {
  v_.externalNames.clear();
  v_.externalIndex = facts_.externalSensors.empty() ? -1 : 0;
  for (std::size_t i = 0; i < facts_.externalSensors.size(); ++i) {
    v_.externalNames.push_back(facts_.externalSensors[i].name);
    if (facts_.externalSensors[i].code == select) v_.externalIndex = static_cast<int>(i);
  }
}

// Any index outside the list, including -1, yields code 0.
std::uint8_t SetupDialogModel::ExternalSensor() const {
  if (v_.externalIndex < 0 || v_.externalIndex >= static_cast<int>(facts_.externalSensors.size())) {
    return 0;
  }
  return facts_.externalSensors[static_cast<std::size_t>(v_.externalIndex)].code;
}

// Picks the code the converter needs for a box: the selected external code for the external pair,
// kHumidity for the humidity pair, and kTemperature for the rest.
std::uint8_t SetupDialogModel::LevelSensor(SetupLevel level) const {
  if (IsExternal(level)) return ExternalSensor();
  return level == kHumidityLowLevel || level == kHumidityHighLevel
             ? SetupLevelConverter::kHumidity
             : SetupLevelConverter::kTemperature;
}

int SetupDialogModel::CheckedSensors() const {
  return (v_.temperatureChecked ? 1 : 0) + (v_.humidityChecked ? 1 : 0) +
         (v_.externalChecked ? 1 : 0);
}

// Text is always rendered from raw, in Fahrenheit when celsius is off, so the two never disagree.
void SetupDialogModel::ShowLevel(SetupLevel level, std::uint16_t raw) {
  auto& box = v_.levels[static_cast<std::size_t>(level)];
  box.raw = raw;
  box.text = levels_.Text(LevelSensor(level), raw, !v_.celsius);
}

// Goes through raw and back, so the box shows the value as raw can hold it, not as typed.
void SetupDialogModel::SetLevelValue(SetupLevel level, double shown) {
  ShowLevel(level, levels_.ToRaw(LevelSensor(level), shown, !v_.celsius));
}

void SetupDialogModel::ConvertLevel(SetupLevel level) {
  SetLevelValue(level, ParseFieldNumber(v_.levels[static_cast<std::size_t>(level)].text));
}

// The four internal boxes come straight from the reported raws. The external pair depends on the
// sensor kind and on whether its reported levels match the selection.
void SetupDialogModel::FillLevels() {
  for (int i = 0; i < 6; ++i) {
    const auto level = static_cast<SetupLevel>(i);
    if (!IsExternal(level)) ShowLevel(level, facts_.levels[static_cast<std::size_t>(i)]);
  }
  const std::uint16_t low = facts_.levels[kExternalLowLevel];
  const std::uint16_t high = facts_.levels[kExternalHighLevel];
  // The reported levels are used only when they belong to the selected entry, since
  // FillExternalList may have fallen back to another sensor.
  const bool reported = facts_.externalLevelsReported && ExternalSensor() == facts_.externalSensor;
  if (levels_.IsTwoState(ExternalSensor())) {
    // Without reported levels a contact input starts from raw 0 and 0xFF.
    ShowTwoState(reported ? low : 0, reported ? high : 0xFF);
  } else if (reported) {
    v_.twoState = false;
    ShowLevel(kExternalLowLevel, low);
    ShowLevel(kExternalHighLevel, high);
  } else {
    v_.twoState = false;
    // The same extreme values that ExternalSensorChanged uses for a newly selected sensor.
    SetLevelValue(kExternalLowLevel, -999999.0);
    SetLevelValue(kExternalHighLevel, 999999.0);
  }
}

void SetupDialogModel::ShowTwoState(std::uint16_t low, std::uint16_t high) {
  // Loggers below firmware 6 get only No alarm and the close state. Newer ones also get the open
  // state. The sensor's own state texts replace the defaults when they are set.
  const bool older = !New();
  const SetupSensorChoice& s =
      facts_.externalSensors.at(static_cast<std::size_t>(v_.externalIndex));
  const std::string open = s.openText.empty() ? text::kOpen : s.openText;
  const std::string close = s.closeText.empty() ? text::kClose : s.closeText;
  v_.twoState = true;
  v_.twoStateEntries = older ? std::vector<std::string>{text::kNoAlarm, close}
                             : std::vector<std::string>{text::kNoAlarm, open, close};
  SelectTwoState(SetupLevelConverter::TwoStateEntry(low, high, older));
}

void SetupDialogModel::SelectTwoState(int index) {
  const bool older = !New();
  const int last = static_cast<int>(v_.twoStateEntries.size()) - 1;
  // Bounds the index to the list. An empty list has last = -1, which max turns into 0.
  v_.twoStateIndex = std::clamp(index, 0, std::max(last, 0));
  const auto [low, high] = SetupLevelConverter::TwoStateRaw(v_.twoStateIndex, older);
  // Both external boxes get their raw value from TwoStateRaw and show the same entry text.
  for (auto [level, raw] :
       {std::pair{kExternalLowLevel, low}, std::pair{kExternalHighLevel, high}}) {
    auto& box = v_.levels[static_cast<std::size_t>(level)];
    box.raw = raw;
    box.text = v_.twoStateEntries[static_cast<std::size_t>(v_.twoStateIndex)];
  }
}

// Each pair of boxes is enabled exactly when its sensor is checked.
void SetupDialogModel::ApplySensorRules() {
  v_.levels[kTemperatureLowLevel].enabled = v_.levels[kTemperatureHighLevel].enabled =
      v_.temperatureChecked;
  v_.levels[kHumidityLowLevel].enabled = v_.levels[kHumidityHighLevel].enabled = v_.humidityChecked;
  v_.levels[kExternalLowLevel].enabled = v_.levels[kExternalHighLevel].enabled = v_.externalChecked;
}

void SetupDialogModel::ShowLiveValues() {
  // Without real-time readings all three texts are blanked.
  if (!facts_.liveValuesPresent) {
    v_.liveTexts = {};
    return;
  }
  // The live external reading is in the unit of the sensor the logger has now.
  const std::uint8_t external = facts_.externalOn ? facts_.externalSensor : 0;
  // Converts to Fahrenheit only for sensors the converter puts in the display unit, and only when
  // celsius is off. The order matches liveTexts: external, temperature, humidity.
  const auto shown = [&](std::uint8_t sensor, double value) {
    const bool temperature = SetupLevelConverter::InDisplayUnit(sensor);
    return analysis::FormatFixed(
        temperature && !v_.celsius ? analysis::CelsiusToFahrenheit(value) : value, 2);
  };
  v_.liveTexts = {shown(external, live_[0]), shown(SetupLevelConverter::kTemperature, live_[1]),
                  shown(SetupLevelConverter::kHumidity, live_[2])};
}

// Older loggers store the readings but do not redisplay them, since their live controls are
// disabled.
void SetupDialogModel::SetLiveValues(const std::array<double, 3>& celsiusValues) {
  live_ = celsiusValues;
  facts_.liveValuesPresent = true;
  if (New()) ShowLiveValues();
}

void SetupDialogModel::SetComment(const std::string& text) { v_.comment = text; }

bool SetupDialogModel::CommentLeft() {
  if (!setup::HasForbiddenCommentCharacter(v_.comment)) return true;
  (void)prompt_.ShowMessage(text::kBadComment, platform::MessageType::kOk);
  return false;
}

void SetupDialogModel::SetTemperatureChecked(bool on) {
  v_.temperatureChecked = on;
  ApplySensorRules();
  v_.recordingTime = setup::RecordingTimeText(facts_.firmware, CheckedSensors(), v_.interval);
}

void SetupDialogModel::SetHumidityChecked(bool on) {
  // Ignored while humidity is not fitted.
  v_.humidityChecked = on && v_.humidityEnabled;
  ApplySensorRules();
  v_.recordingTime = setup::RecordingTimeText(facts_.firmware, CheckedSensors(), v_.interval);
}

void SetupDialogModel::SetExternalChecked(bool on) {
  v_.externalChecked = on;
  // Unchecking the external sensor always clears push-to-run. Checking it turns push-to-run on
  // only when the status type is zero, outside filling, when push-to-run is offered and no timer
  // run is set.
  if (!on) {
    v_.pushToRun = false;
  } else if (facts_.statusTypeZero && !filling_ && v_.pushToRunEnabled && !v_.timerRun) {
    v_.pushToRun = true;
  }
  ApplySensorRules();
  v_.recordingTime = setup::RecordingTimeText(facts_.firmware, CheckedSensors(), v_.interval);
}

void SetupDialogModel::SelectExternal(int index) {
  // Out-of-range indexes leave the selection unchanged.
  if (index < 0 || index >= static_cast<int>(facts_.externalSensors.size())) return;
  v_.externalIndex = index;
  ExternalSensorChanged();
}

void SetupDialogModel::ExternalSensorChanged() {
  if (filling_) return;
  // A contact input starts at No alarm (raw 0 and 0xFF). Its boxes skip LevelLeft, so remembered_
  // need not follow.
  if (levels_.IsTwoState(ExternalSensor())) {
    ShowTwoState(0, 0xFF);
    return;
  }
  v_.twoState = false;
  // The ends of the new sensor's range: no alarm until the user sets one.
  SetLevelValue(kExternalLowLevel, -999999.0);
  SetLevelValue(kExternalHighLevel, 999999.0);
  // Remembered, so that a failed check restores these new extremes and not the previous sensor's
  // levels.
  remembered_[kExternalLowLevel] = v_.levels[kExternalLowLevel];
  remembered_[kExternalHighLevel] = v_.levels[kExternalHighLevel];
}

void SetupDialogModel::RefillExternalSensors(std::vector<SetupSensorChoice> sensors,
                                             const sensors::CSensorsDefinition* userSensors) {
  // The code is captured before the list is replaced, so the same sensor stays selected when the
  // new list still holds it. User sensors reach the converter before the levels are reset.
  const std::uint8_t selected = ExternalSensor();
  facts_.externalSensors = std::move(sensors);
  levels_.SetUserSensors(userSensors);
  FillExternalList(selected);
  ExternalSensorChanged();
}

void SetupDialogModel::SetCelsius(bool celsius) {
  // Raw values never change here; only the text of temperature-unit boxes is re-rendered. The
  // contact input and other units are skipped, and remembered_ follows, so a restore keeps the new
  // unit.
  if (celsius == v_.celsius) return;
  v_.celsius = celsius;
  for (int i = 0; i < 6; ++i) {
    const auto level = static_cast<SetupLevel>(i);
    if (IsExternal(level) && v_.twoState) continue;
    if (!SetupLevelConverter::InDisplayUnit(LevelSensor(level))) continue;
    ShowLevel(level, v_.levels[static_cast<std::size_t>(i)].raw);
    remembered_[static_cast<std::size_t>(i)] = v_.levels[static_cast<std::size_t>(i)];
  }
  if (New()) ShowLiveValues();
}

void SetupDialogModel::SetInterval(int seconds) {
  v_.interval = std::clamp(seconds, v_.intervalMinimum, setup::kIntervalMaximum);
  IntervalChanged();
}

void SetupDialogModel::IntervalChanged() {
  v_.recordingTime = setup::RecordingTimeText(facts_.firmware, CheckedSensors(), v_.interval);
  v_.delayEntries = setup::AlarmDelayEntries(v_.interval);
  v_.durationEntries = setup::AlarmDurationEntries(v_.interval);
  // Keeps the duration selection within the rebuilt list. delayIndex is not adjusted.
  v_.durationIndex = std::min(v_.durationIndex, static_cast<int>(v_.durationEntries.size()) - 1);
}

void SetupDialogModel::LevelFocused(SetupLevel level) {
  remembered_[static_cast<std::size_t>(level)] = v_.levels[static_cast<std::size_t>(level)];
}

// Only the text changes; raw follows when the box is left.
void SetupDialogModel::SetLevelText(SetupLevel level, const std::string& text) {
  v_.levels[static_cast<std::size_t>(level)].text = text;
}

// Equal raws always pass. For example, below Pro a temperature low of raw 500 and a high of raw
// 300 pass, because high <= low. On Pro the external pair is never checked.
bool SetupDialogModel::PairHolds(SetupLevel level) const {
  const auto raw = [&](SetupLevel l) { return v_.levels[static_cast<std::size_t>(l)].raw; };
  switch (level) {
    case kTemperatureLowLevel:
    case kTemperatureHighLevel:
      // Below Pro the raw temperature falls as the temperature rises.
      return Pro() ? raw(kTemperatureHighLevel) >= raw(kTemperatureLowLevel)
                   : raw(kTemperatureHighLevel) <= raw(kTemperatureLowLevel);
    case kHumidityLowLevel:
    case kHumidityHighLevel:
      return raw(kHumidityHighLevel) >= raw(kHumidityLowLevel);
    default:
      return Pro() || raw(kExternalHighLevel) >= raw(kExternalLowLevel);
  }
}

bool SetupDialogModel::LevelLeft(SetupLevel level) {
  const auto i = static_cast<std::size_t>(level);
  // The contact-input boxes show a state list, not a number, so there is nothing to convert.
  if (IsExternal(level) && v_.twoState) return true;
  ConvertLevel(level);
  if (!PairHolds(level)) {
    // Only the box being left is restored, text and raw together; its partner keeps its value.
    v_.levels[i] = remembered_[i];
    return false;
  }
  remembered_[i] = v_.levels[i];
  return true;
}

void SetupDialogModel::CancelAlarmLevels() {
  // Temperature extremes come from the converter in the current unit, and humidity spans 0 to 100.
  // External levels are reset only while that sensor is checked.
  const bool fahrenheit = !v_.celsius;
  const auto [tLow, tHigh] = levels_.CancelTemperature(fahrenheit);
  SetLevelValue(kTemperatureLowLevel, tLow);
  SetLevelValue(kTemperatureHighLevel, tHigh);
  SetLevelValue(kHumidityLowLevel, 0.0);
  SetLevelValue(kHumidityHighLevel, 100.0);
  if (v_.externalChecked) {
    if (v_.twoState) {
      SelectTwoState(0);
    } else {
      const auto [eLow, eHigh] = levels_.CancelExternal(ExternalSensor(), fahrenheit);
      SetLevelValue(kExternalLowLevel, eLow);
      SetLevelValue(kExternalHighLevel, eHigh);
    }
  }
  // All boxes are remembered at once, and the contact mode goes back to No alarm.
  remembered_ = v_.levels;
  v_.contactIndex = 0;
}

void SetupDialogModel::ClickTimerRun(bool checked) {
  if (autoSetup_) {
    v_.timerRun = v_.startEnabled = true;  // every unit starts at its own time
    return;
  }
  // Timer run and push-to-run exclude each other, so the click is refused with a message.
  if (checked && v_.pushToRun) {
    v_.timerRun = false;
    (void)prompt_.ShowMessage(text::kTimerAndPushToRun, platform::MessageType::kOk);
    return;
  }
  v_.timerRun = v_.startEnabled = checked;
  // Below firmware 6, timer run and cyclic run exclude each other; ClickCyclicRun applies the
  // reverse.
  if (checked && !New()) v_.cyclicRun = false;
}

void SetupDialogModel::ClickCyclicRun(bool checked) {
  v_.cyclicRun = checked;
  if (checked && !New() && !autoSetup_) v_.timerRun = v_.startEnabled = false;
}

void SetupDialogModel::ClickPushToRun(bool checked) {
  if (checked && v_.timerRun) {
    v_.pushToRun = false;
    (void)prompt_.ShowMessage(text::kTimerAndPushToRun, platform::MessageType::kOk);
    return;
  }
  // Has no effect while push-to-run is not offered.
  v_.pushToRun = checked && v_.pushToRunEnabled;
}

void SetupDialogModel::CradleIdLeft() {
  // The parsed number is limited by LimitedCradleId and written back, so the box always ends up
  // holding a number.
  v_.cradleIdText = std::to_string(
      setup::LimitedCradleId(static_cast<long long>(ParseFieldNumber(v_.cradleIdText))));
}

void SetupDialogModel::SetContactChecked(bool on) {
  v_.contactChecked = on;
  v_.contactListEnabled = on && v_.contactEnabled;
}

void SetupDialogModel::SetWorkday(int fromMinutes, int toMinutes) {
  // Each time is clamped to 0 to 1439 minutes after midnight; for example, 1500 becomes 1439
  // (23:59).
  v_.workdayFrom = std::clamp(fromMinutes, 0, 24 * 60 - 1);
  v_.workdayTo = std::clamp(toMinutes, 0, 24 * 60 - 1);
}

}  // namespace orv::ui
