#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "platform/Prompt.h"
#include "settings/SettingsRecords.h"
#include "ui/SetupLevels.h"

namespace orv::ui {

// The six alarm levels in the dialog's order.
enum SetupLevel : int {
  kExternalLowLevel = 0,
  kExternalHighLevel = 1,
  kHumidityLowLevel = 2,
  kHumidityHighLevel = 3,
  kTemperatureLowLevel = 4,
  kTemperatureHighLevel = 5,
};
using SetupLevelRaw = std::array<std::uint16_t, 6>;

// One entry of the external sensor list.
struct SetupSensorChoice {
  std::uint8_t code = 0;  // catalogue code, 199 or 200 + slot
  std::string name;
  std::string openText;  // the two states of a contact input
  std::string closeText;
};

// What the dialog starts from: the logger's and the cradle's last statuses, as the link
// decoded them, and the sensors the logger's external input can take.
struct SetupFacts {
  double firmware = 6.0;
  bool marked = false;  // shown as " R" after the firmware
  bool waitingToStart = false;
  bool pushToRunReported = false;
  bool statusTypeZero = false;
  std::string comment;
  std::uint32_t serial = 0;
  double battery = 0.0;
  bool temperatureOn = false;
  bool humidityOn = false;
  bool externalOn = false;
  bool humidityFitted = true;
  std::uint8_t externalSensor = 0;  // the list entry to select; 0 the first
  // The external levels belong to externalSensor; when not, the boxes start at the ends of
  // the selected sensor's range.
  bool externalLevelsReported = true;
  std::uint16_t interval = 0;
  bool celsius = true;
  SetupLevelRaw levels{};
  std::array<double, 3> liveValues{};  // external, temperature, humidity (°C)
  bool liveValuesPresent = false;      // real-time readings have arrived
  analysis::DateTime startTime;        // where the timer start pickers begin
  bool cradlePresent = false;
  int cradleKind = 0;
  int cradleFineVersion = 0;
  int cradleId = 1;
  double cradleBattery = 0.0;
  bool contactEnabled = false;
  std::array<std::uint8_t, 6> cradleAlarmBytes{};
  std::vector<SetupSensorChoice> externalSensors;
  SetupLevelContext levelContext;
};

// What "Send Setup" yields for the send step.
struct SetupValues {
  std::vector<std::uint8_t> sensors;  // 1, 2 and the external sensor, as checked
  std::uint8_t externalSensor = 0;    // as selected (200 + slot for a user-defined one)
  bool externalChecked = false;
  std::uint16_t interval = 0;
  bool celsius = true;
  SetupLevelRaw levels{};
  std::string commentBox;  // the box's text, at most 32 characters
  bool cyclicRun = false;
  bool pushToRun = false;
  bool timerRun = false;
  bool runNow = false;
  analysis::DateTime startTime;
  // For a logger in a cradle.
  bool cradle = false;
  int cradleKind = 0;
  std::uint8_t cradleId = 1;
  std::array<std::uint8_t, 6> cradleAlarmBytes{};  // delay and contact, duration, workday
  bool contactEnabled = false;
};

// Every control of the dialog as the rules leave it.
struct SetupView {
  struct LevelBox {
    std::string text;
    std::uint16_t raw = 0;
    bool enabled = true;
  };
  std::string firmwareText;
  bool firmwareEnabled = true;
  std::string serialText;
  bool serialEnabled = true;
  std::string batteryText;
  std::string comment;
  std::array<std::string, 3> liveTexts;  // external, temperature, humidity
  bool liveEnabled = true;
  bool temperatureChecked = false;
  bool humidityChecked = false;
  bool humidityEnabled = true;
  bool externalChecked = false;
  std::vector<std::string> externalNames;
  int externalIndex = -1;
  bool defineSensorEnabled = true;
  bool celsius = true;
  int interval = 60;
  int intervalMinimum = 10;
  std::string recordingTime;
  std::array<LevelBox, 6> levels;
  bool twoState = false;  // a contact input: the state list replaces the external boxes
  std::vector<std::string> twoStateEntries;
  int twoStateIndex = 0;
  bool timerRun = false;
  bool timerEnabled = true;
  bool cyclicRun = false;
  bool cyclicEnabled = true;
  bool pushToRun = false;
  bool pushToRunEnabled = false;
  bool startEnabled = false;
  analysis::DateTime startTime;
  // Cradle.
  std::string cradleIdText;
  bool cradleIdEnabled = true;
  bool cradleInfoEnabled = true;
  std::string cradleFirmwareText;
  std::string cradleBatteryText;
  bool cradleBatteryDimmed = false;
  bool contactChecked = false;
  bool contactEnabled = true;
  std::vector<std::string> contactEntries;
  int contactIndex = 0;
  bool contactListEnabled = false;
  std::vector<std::string> delayEntries;
  int delayIndex = 0;
  std::vector<std::string> durationEntries;
  int durationIndex = 0;
  bool cradleTimesEnabled = true;  // alarm delay, alarm duration and workday
  int workdayFrom = 0;             // minutes after midnight
  int workdayTo = 0;
  // Buttons.
  std::string sendText;
  bool saveLoadEnabled = true;
};

// The rules of the logger "Setup" dialog: what each control shows and allows for the logger's
// generation (below 6, 6 up to 10, Pro from 10) and its cradle, the alarm-level conversion and
// checks, the start modes, the cradle lists, the saved setup, and the values "Send Setup"
// yields. The dialog widget only shows view() and forwards the user's actions.
class SetupDialogModel {
 public:
  // The saved setup is read by "Load Setup" and written by "Save Setup" (the caller then
  // writes the settings file).
  SetupDialogModel(SetupFacts facts, settings::SavedSetup& saved, platform::Prompt& prompt,
                   bool autoSetup = false, int units = 1);

  // Fills the controls. False when the user declined to set up a logger that waits for its
  // timer start (the dialog is then not shown).
  [[nodiscard]] bool Start();

  [[nodiscard]] const SetupView& view() const { return v_; }
  [[nodiscard]] bool autoSetup() const { return autoSetup_; }

  // Info and comment.
  void SetComment(const std::string& text);
  // Leaving the comment box: false (and the message) when it holds a forbidden character.
  bool CommentLeft();
  void SetLiveValues(const std::array<double, 3>& celsiusValues);

  // Sensors, unit, interval.
  void SetTemperatureChecked(bool on);
  void SetHumidityChecked(bool on);
  void SetExternalChecked(bool on);
  void SelectExternal(int index);
  // After "Define new sensor": the list is refilled and the selection's rules run again.
  void RefillExternalSensors(std::vector<SetupSensorChoice> sensors,
                             const sensors::CSensorsDefinition* userSensors);
  void SetCelsius(bool celsius);
  void SetInterval(int seconds);

  // Alarm levels: a box remembers its text and raw value when it gets the focus; leaving it
  // converts the text and checks the pair, putting the remembered pair back when the check
  // fails (false).
  void LevelFocused(SetupLevel level);
  void SetLevelText(SetupLevel level, const std::string& text);
  bool LevelLeft(SetupLevel level);
  void SelectTwoState(int index);
  void CancelAlarmLevels();

  // Start modes. Each takes the state the user clicked the box to.
  void ClickTimerRun(bool checked);
  void ClickCyclicRun(bool checked);
  void ClickPushToRun(bool checked);
  void SetStartTime(const analysis::DateTime& start) { v_.startTime = start; }

  // Cradle.
  void SetCradleIdText(const std::string& text) { v_.cradleIdText = text; }
  void CradleIdLeft();
  void SetContactChecked(bool on);
  void SelectContact(int index) { v_.contactIndex = index; }
  void SelectDelay(int index) { v_.delayIndex = index; }
  void SelectDuration(int index) { v_.durationIndex = index; }
  void SetWorkday(int fromMinutes, int toMinutes);

  // "Send Setup" (or "OK" in auto setup): the checks, then the values; nothing while a check
  // fails (its message has been shown and the dialog stays).
  [[nodiscard]] std::optional<SetupValues> Accept();
  // "Save Setup": the same checks, then the controls into the saved setup; false when refused.
  bool SaveSetup();
  void LoadSetup();

  [[nodiscard]] const SetupFacts& facts() const { return facts_; }
  [[nodiscard]] const SetupLevelConverter& levels() const { return levels_; }

 private:
  [[nodiscard]] bool Pro() const { return facts_.firmware >= 10.0; }
  [[nodiscard]] bool New() const { return facts_.firmware >= 6.0; }
  [[nodiscard]] bool ContactListInUse() const;
  [[nodiscard]] std::uint8_t ExternalSensor() const;
  [[nodiscard]] std::uint8_t LevelSensor(SetupLevel level) const;
  [[nodiscard]] int CheckedSensors() const;
  void FillInfo();
  void FillCradle();
  void FillExternalList(std::uint8_t select);
  void FillLevels();
  void ApplySensorRules();
  void ExternalSensorChanged();
  void ShowTwoState(std::uint16_t low, std::uint16_t high);
  void IntervalChanged();
  void ShowLevel(SetupLevel level, std::uint16_t raw);
  void SetLevelValue(SetupLevel level, double shown);
  void ConvertLevel(SetupLevel level);
  [[nodiscard]] bool PairHolds(SetupLevel level) const;
  void ShowLiveValues();
  // The checks "Send Setup" and "Save Setup" share.
  bool CheckAll();
  [[nodiscard]] SetupLevelRaw Levels() const;
  [[nodiscard]] std::array<std::uint8_t, 6> CradleAlarmBytes() const;

  SetupFacts facts_;
  settings::SavedSetup& saved_;
  platform::Prompt& prompt_;
  bool autoSetup_;
  int units_;
  SetupLevelConverter levels_;
  SetupView v_;
  std::array<double, 3> live_{};
  std::array<SetupView::LevelBox, 6> remembered_{};
  bool filling_ = false;
};

}  // namespace orv::ui
