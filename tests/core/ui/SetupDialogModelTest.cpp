/*
 * Drives SetupDialogModel, the logger setup form, through the Dialog harness across several
 * firmware generations. FactsFor builds the SetupFacts a logger would report, with alarm levels
 * made raw by a SetupLevelConverter over the same context. Each test calls Start first, after
 * which the view reflects the facts and each Set, Select or Click call updates it. Type stands for
 * focusing, editing and leaving a level box, and Accept, SaveSetup and LoadSetup read the values
 * out. Questions and warnings go through a ScriptedPrompt, whose queued answers and shown list the
 * tests inspect.
 */
#include "ui/SetupDialogModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "ui/SetupDialogTexts.h"

namespace orv::ui {
namespace {

namespace text = setup_text;
using platform::message_result::kNo;
using platform::message_result::kYes;

// Firmware below 10 counts as the first generation, and 7.2 up to 10 also marks the linear
// thermistor. The catalogue is built for the whole-number part, so 7.2 asks for catalogue 7.
sensors::SensorConverter ConverterFor(double firmware) {
  sensors::SensorConverter c;
  sensors::DeviceCoding coding;
  coding.firmwareVersion = firmware;
  coding.firstGenerationStatus = firmware < 10.0;
  coding.firstGenerationLinearThermistor = firmware >= 7.2 && firmware < 10.0;
  c.SetCoding(coding);
  c.SetCatalogue(sensors::BuildSensorCatalogue(static_cast<int>(firmware)));
  return c;
}

// A logger of this firmware reporting temperature 0 to 30 °C, humidity 20 to 80 % and an
// external probe -50 to 100 °C.
SetupFacts FactsFor(double firmware) {
  SetupFacts f;
  f.firmware = firmware;
  f.comment = "  Cold room 4  ";
  f.serial = 7200042;
  f.battery = 3.01;
  f.temperatureOn = f.humidityOn = true;
  f.interval = 60;
  f.levelContext.firmware = firmware;
  f.levelContext.converter = ConverterFor(firmware);
  for (std::uint8_t t = 0; t < sensors::kCatalogueSize; ++t) {
    f.levelContext.ranges[t] = sensors::CSensorCalibration::DefaultRange(t);
  }
  // The first numbers are the sensor codes 4, 5 and 6, and only the contact entry names its
  // states. SelectExternal picks by position, so index 1 is the contact and index 2 the current
  // input, whose code 6 is what Accept reports.
  f.externalSensors = {{4, "Ext. Temperature", {}, {}},
                       {5, "Ext. Contact", "Open", "Close"},
                       {6, "Ext. Current 0 - 20mA", {}, {}}};
  f.externalSensor = 4;
  const SetupLevelConverter c(f.levelContext);
  // The raw steps stand for these Celsius values, which is why Start shows 0.00 and 30.00 in
  // Celsius and 32.00 and 86.00 in Fahrenheit.
  f.levels[kTemperatureLowLevel] = c.ToRaw(1, 0.0, false);
  f.levels[kTemperatureHighLevel] = c.ToRaw(1, 30.0, false);
  f.levels[kHumidityLowLevel] = c.ToRaw(2, 20.0, false);
  f.levels[kHumidityHighLevel] = c.ToRaw(2, 80.0, false);
  f.levels[kExternalLowLevel] = c.ToRaw(4, -50.0, false);
  f.levels[kExternalHighLevel] = c.ToRaw(4, 100.0, false);
  f.startTime = analysis::DateTime::FromFields(2026, 3, 2, 8, 0, 0);
  return f;
}

// saved and prompt are declared before model, so both are constructed before model's constructor
// receives them; declaring model first would hand it unconstructed members.
struct Dialog {
  explicit Dialog(SetupFacts facts, bool autoSetup = false, int units = 1)
      : model(std::move(facts), saved, prompt, autoSetup, units) {}
  const SetupView& v() const { return model.view(); }
  // The user types into a level box and leaves it.
  bool Type(SetupLevel level, const std::string& text) {
    model.LevelFocused(level);
    model.SetLevelText(level, text);
    // LevelLeft's result tells whether the typed value was kept or the box went back to its
    // earlier text.
    return model.LevelLeft(level);
  }
  std::string Level(SetupLevel level) const { return v().levels[level].text; }

  settings::SavedSetup saved;
  platform::ScriptedPrompt prompt;
  SetupDialogModel model;
};

const double kGenerations[] = {5.0, 7.2, 10.0, 13.0};

TEST(SetupDialogModel, StartShowsWhatEachGenerationReports) {
  struct Case {
    double firmware;
    const char* firmwareText;
    const char* serialText;
    bool infoEnabled;
    bool pushToRunEnabled;
    bool cyclic;
  };
  // 5.0 reports neither firmware nor serial, so the info and live controls are disabled.
  // Push-to-run is offered from 10, and cyclic run starts on from 7.2.
  const Case cases[] = {
      {5.0, "N/A", "N/A", false, false, false},
      {7.2, "v.7.2", "7200042", true, false, true},
      {10.0, "Pro v.1.0", "7200042", true, true, true},
      {13.0, "Pro v.1.3", "7200042", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    Dialog d(FactsFor(c.firmware));
    ASSERT_TRUE(d.model.Start());
    EXPECT_EQ(d.v().firmwareText, c.firmwareText);
    EXPECT_EQ(d.v().serialText, c.serialText);
    EXPECT_EQ(d.v().firmwareEnabled, c.infoEnabled);
    EXPECT_EQ(d.v().serialEnabled, c.infoEnabled);
    EXPECT_EQ(d.v().liveEnabled, c.infoEnabled);
    EXPECT_EQ(d.v().pushToRunEnabled, c.pushToRunEnabled);
    EXPECT_FALSE(d.v().pushToRun);
    EXPECT_EQ(d.v().cyclicRun, c.cyclic);
    EXPECT_FALSE(d.v().timerRun);
    // The facts' comment is shown trimmed of its surrounding spaces.
    EXPECT_EQ(d.v().comment, "Cold room 4");
    EXPECT_EQ(d.v().sendText, text::kSendSetup);
    EXPECT_EQ(d.v().recordingTime.empty(), false);
    EXPECT_TRUE(d.prompt.shown().empty());
  }
  // At firmware 2.0 the sensor definition button is disabled and the comment box starts empty,
  // dropping the facts' comment.
  Dialog v20(FactsFor(2.0));
  ASSERT_TRUE(v20.model.Start());
  EXPECT_FALSE(v20.v().defineSensorEnabled);
  EXPECT_EQ(v20.v().comment, "");
}

TEST(SetupDialogModel, ALoggerWaitingForItsTimerIsSetUpOnlyWhenTheUserAgrees) {
  for (double firmware : kGenerations) {
    for (bool autoSetup : {false, true}) {
      SCOPED_TRACE(::testing::Message() << firmware << " auto " << autoSetup);
      SetupFacts f = FactsFor(firmware);
      f.waitingToStart = true;
      Dialog d(f, autoSetup);
      d.prompt.QueueAnswer(kNo);
      // Only loggers from 6 on are asked, and never in auto setup. Answering No makes Start return
      // false, while unasked loggers start normally.
      const bool asked = firmware >= 6.0 && !autoSetup;
      EXPECT_EQ(d.model.Start(), !asked);
      ASSERT_EQ(d.prompt.shown().size(), asked ? 1u : 0u);
      if (asked) {
        EXPECT_EQ(d.prompt.shown()[0].text, text::kWaitingToStart);
      }
    }
  }
}

TEST(SetupDialogModel, CradleControlsFollowTheCradle) {
  struct Case {
    bool present;
    int kind;
    bool contact;
    bool times;
    bool id;
  };
  // Kinds 4 and 2 get the contact controls, kind 1 only the times and id, and kind 0 only the id.
  // Without a cradle none of them are enabled, yet the id and alarm values are still filled from
  // the bytes.
  const Case cases[] = {
      {true, 4, true, true, true},     {true, 2, true, true, true},
      {true, 1, false, true, true},    {true, 0, false, false, true},
      {false, 0, false, false, false}, {false, 4, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.present << " kind " << c.kind);
    SetupFacts f = FactsFor(10.0);
    f.cradlePresent = c.present;
    f.cradleKind = c.kind;
    f.cradleId = 17;
    f.contactEnabled = true;
    f.cradleAlarmBytes = {0xC3, 200, 8, 30, 17, 45};  // delay 3 with "Close", duration 200
    Dialog d(f);
    ASSERT_TRUE(d.model.Start());
    EXPECT_EQ(d.v().contactEnabled, c.contact);
    EXPECT_EQ(d.v().contactListEnabled, c.contact);
    EXPECT_EQ(d.v().cradleTimesEnabled, c.times);
    EXPECT_EQ(d.v().cradleIdEnabled, c.id);
    EXPECT_EQ(d.v().cradleInfoEnabled, c.present);
    EXPECT_EQ(d.v().cradleBatteryDimmed, !c.present);
    EXPECT_EQ(d.v().cradleIdText, "17");
    // Stored delay 3 becomes list index 2, matching AlarmDelaySelection, which maps stored n to n
    // − 1.
    EXPECT_EQ(d.v().delayIndex, 2);
    EXPECT_EQ(d.v().durationIndex, 0);  // above 180 counts as 0
    // Bytes 2 to 5 hold the workday's hours and minutes, 8:30 to 17:45, shown as minutes after
    // midnight: 8 × 60 + 30 = 510.
    EXPECT_EQ(d.v().workdayFrom, 8 * 60 + 30);
    EXPECT_EQ(d.v().workdayTo, 17 * 60 + 45);
    if (c.contact) {
      EXPECT_EQ(d.v().contactEntries,
                (std::vector<std::string>{text::kNoAlarm, text::kClose, text::kOpen}));
      EXPECT_EQ(d.v().contactIndex, 1);
      EXPECT_TRUE(d.v().contactChecked);
    }
  }
  SetupFacts f = FactsFor(10.0);
  f.cradleId = 250;
  Dialog d(f);
  ASSERT_TRUE(d.model.Start());
  // A cradle id of 250 shows kNoCradleId. A typed id is clamped on leaving the box as
  // LimitedCradleId does: 0 and non-numbers become 1, and 250 becomes 200.
  EXPECT_EQ(d.v().cradleIdText, text::kNoCradleId);
  for (auto [typed, shown] : {std::pair{"0", "1"}, {"250", "200"}, {"abc", "1"}, {"42", "42"}}) {
    d.model.SetCradleIdText(typed);
    d.model.CradleIdLeft();
    EXPECT_EQ(d.v().cradleIdText, shown) << typed;
  }
}

TEST(SetupDialogModel, LevelsShowTheStepTheLoggerStoresAndKeepHighAboveLow) {
  struct Case {
    double firmware;
    const char* typed;
    const char* shown;  // the value the raw step stands for
  };
  const Case cases[] = {
      {5.0, "25.3", "25.33"},    // the eight-bit table's nearest entry
      {7.2, "25.3", "25.34"},    // the linear thermistor's third of a degree
      {10.0, "25.3", "25.30"},   // tenths
      {13.0, "25.34", "25.30"},  // tenths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firmware);
    Dialog d(FactsFor(c.firmware));
    ASSERT_TRUE(d.model.Start());
    EXPECT_EQ(d.Level(kTemperatureLowLevel), "0.00");
    EXPECT_EQ(d.Level(kTemperatureHighLevel), "30.00");
    EXPECT_EQ(d.Level(kHumidityHighLevel), "80.00");
    EXPECT_TRUE(d.Type(kTemperatureHighLevel, c.typed));
    EXPECT_EQ(d.Level(kTemperatureHighLevel), c.shown);
    // A high level below the low one goes back to what the box held before the edit.
    const auto before = d.v().levels[kTemperatureHighLevel];
    EXPECT_FALSE(d.Type(kTemperatureHighLevel, "-5"));
    EXPECT_EQ(d.Level(kTemperatureHighLevel), before.text);
    EXPECT_EQ(d.v().levels[kTemperatureHighLevel].raw, before.raw);
    // A low level above the high one (40 over 30) is refused in the same way.
    EXPECT_FALSE(d.Type(kTemperatureLowLevel, "40"));
    EXPECT_EQ(d.Level(kTemperatureLowLevel), "0.00");
    EXPECT_TRUE(d.Type(kTemperatureLowLevel, c.shown));  // equal levels pass
    EXPECT_FALSE(d.Type(kHumidityLowLevel, "90"));
    EXPECT_EQ(d.Level(kHumidityLowLevel), "20.00");
    // The external pair is checked below Pro only.
    ASSERT_TRUE(d.Type(kExternalLowLevel, "10"));
    // Low 10 over high 0 inverts the external pair; below Pro that edit is refused, and from Pro
    // it is kept.
    EXPECT_EQ(d.Type(kExternalHighLevel, "0"), c.firmware >= 10.0);
    EXPECT_TRUE(d.prompt.shown().empty());
  }
}

TEST(SetupDialogModel, TemperatureLevelsFollowTheUnit) {
  for (double firmware : kGenerations) {
    SCOPED_TRACE(firmware);
    SetupFacts f = FactsFor(firmware);
    f.celsius = false;
    f.externalOn = true;
    Dialog d(f);
    ASSERT_TRUE(d.model.Start());
    // The same raw steps read in Fahrenheit as 0 °C → 32, 30 °C → 86 and -50 °C → -58, while
    // humidity is not converted. Each switch of the unit converts the boxes again.
    EXPECT_EQ(d.Level(kTemperatureLowLevel), "32.00");
    EXPECT_EQ(d.Level(kTemperatureHighLevel), "86.00");
    EXPECT_EQ(d.Level(kExternalLowLevel), "-58.00");
    EXPECT_EQ(d.Level(kHumidityHighLevel), "80.00");
    d.model.SetCelsius(true);
    EXPECT_EQ(d.Level(kTemperatureHighLevel), "30.00");
    EXPECT_EQ(d.Level(kExternalLowLevel), "-50.00");
    EXPECT_EQ(d.Level(kHumidityHighLevel), "80.00");
    d.model.SetCelsius(false);
    EXPECT_EQ(d.Level(kExternalHighLevel), "212.00");
  }
}

TEST(SetupDialogModel, CancelAlarmLevels) {
  struct Case {
    double firmware;
    bool fahrenheit;
    bool rhBytes;
    const char* tLow;
    const char* tHigh;
    const char* eLow;
    const char* eHigh;
  };
  // Cancelling sets every level box to its sensor's range ends and resets the cradle contact to No
  // alarm. The temperature ends depend on the firmware and, at 7.2, on rhCalibrationBytes, and the
  // Pro external probe's range ends at 110.
  const Case cases[] = {
      {10.0, false, false, "-40.00", "80.00", "-50.00", "110.00"},
      {10.0, true, false, "-40.00", "176.00", "-58.00", "230.00"},
      {7.2, false, true, "-30.00", "50.00", "-50.00", "100.00"},
      // The ends of the sensors' ranges; the external probe's range is -50 to 100 °C.
      {5.0, false, false, "-30.00", "50.00", "-50.00", "100.00"},
      {6.0, true, false, "-22.00", "122.00", "-58.00", "212.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.firmware << " F " << c.fahrenheit);
    SetupFacts f = FactsFor(c.firmware);
    f.celsius = !c.fahrenheit;
    f.externalOn = true;
    f.levelContext.rhCalibrationBytes = c.rhBytes;
    f.cradlePresent = true;
    f.cradleKind = 4;
    // This first alarm byte gives contact index 1, so the reset to index 0 is visible.
    f.cradleAlarmBytes[0] = 0xC1;
    Dialog d(f);
    ASSERT_TRUE(d.model.Start());
    ASSERT_EQ(d.v().contactIndex, 1);
    d.model.CancelAlarmLevels();
    EXPECT_EQ(d.Level(kTemperatureLowLevel), c.tLow);
    EXPECT_EQ(d.Level(kTemperatureHighLevel), c.tHigh);
    EXPECT_EQ(d.Level(kHumidityLowLevel), "0.00");
    EXPECT_EQ(d.Level(kHumidityHighLevel), "100.00");
    EXPECT_EQ(d.Level(kExternalLowLevel), c.eLow);
    EXPECT_EQ(d.Level(kExternalHighLevel), c.eHigh);
    EXPECT_EQ(d.v().contactIndex, 0);
  }
}

TEST(SetupDialogModel, AContactInputOffersItsStatesInsteadOfLevels) {
  for (double firmware : {5.0, 7.2, 10.0}) {
    SCOPED_TRACE(firmware);
    SetupFacts f = FactsFor(firmware);
    f.externalOn = true;
    Dialog d(f);
    ASSERT_TRUE(d.model.Start());
    d.model.SelectExternal(1);
    ASSERT_TRUE(d.v().twoState);
    // Below 6 a contact offers only Close; from 6 Open is offered too.
    const bool older = firmware < 6.0;
    const std::vector<std::string> entries =
        older ? std::vector<std::string>{"No alarm", "Close"}
              : std::vector<std::string>{"No alarm", "Open", "Close"};
    EXPECT_EQ(d.v().twoStateEntries, entries);
    EXPECT_EQ(d.v().twoStateIndex, 0);
    EXPECT_EQ(d.v().levels[kExternalLowLevel].raw, 0);
    EXPECT_EQ(d.v().levels[kExternalHighLevel].raw, 255);
    // An alarm on the closed contact is the high level; on the open one the low level.
    d.model.SelectTwoState(older ? 1 : 2);
    EXPECT_EQ(d.v().levels[kExternalLowLevel].raw, 0);
    EXPECT_EQ(d.v().levels[kExternalHighLevel].raw, 0);
    if (!older) {
      d.model.SelectTwoState(1);
      EXPECT_EQ(d.v().levels[kExternalLowLevel].raw, 255);
      EXPECT_EQ(d.v().levels[kExternalHighLevel].raw, 255);
    }
    // Another sensor: the boxes come back at the ends of its range.
    d.model.SelectExternal(2);
    EXPECT_FALSE(d.v().twoState);
    EXPECT_EQ(d.Level(kExternalLowLevel), "0.00");
    EXPECT_EQ(d.Level(kExternalHighLevel), "20.00");
  }
}

TEST(SetupDialogModel, StartModesExcludeEachOther) {
  Dialog pro(FactsFor(10.0));
  ASSERT_TRUE(pro.model.Start());
  // Push-to-run and the timer exclude each other: the second click is undone and
  // kTimerAndPushToRun is shown. startEnabled follows the timer box.
  pro.model.ClickPushToRun(true);
  ASSERT_TRUE(pro.v().pushToRun);
  pro.model.ClickTimerRun(true);
  EXPECT_FALSE(pro.v().timerRun);
  EXPECT_FALSE(pro.v().startEnabled);
  ASSERT_EQ(pro.prompt.shown().size(), 1u);
  EXPECT_EQ(pro.prompt.shown()[0].text, text::kTimerAndPushToRun);
  pro.model.ClickPushToRun(false);
  pro.model.ClickTimerRun(true);
  EXPECT_TRUE(pro.v().timerRun);
  EXPECT_TRUE(pro.v().startEnabled);
  EXPECT_TRUE(pro.v().cyclicRun);  // new loggers run timed and cyclic together
  pro.model.ClickPushToRun(true);
  EXPECT_FALSE(pro.v().pushToRun);
  EXPECT_EQ(pro.prompt.shown().size(), 2u);

  Dialog old(FactsFor(5.0));
  ASSERT_TRUE(old.model.Start());
  // On 5.0 cyclic and timer run exclude each other, the later click clearing the other box.
  old.model.ClickCyclicRun(true);
  old.model.ClickTimerRun(true);
  EXPECT_FALSE(old.v().cyclicRun);
  old.model.ClickCyclicRun(true);
  EXPECT_FALSE(old.v().timerRun);
  EXPECT_FALSE(old.v().startEnabled);

  // Auto setup starts every unit by its timer.
  Dialog autoSetup(FactsFor(10.0), true, 4);
  ASSERT_TRUE(autoSetup.model.Start());
  EXPECT_TRUE(autoSetup.v().timerRun);
  EXPECT_TRUE(autoSetup.v().cyclicRun);
  EXPECT_FALSE(autoSetup.v().cyclicEnabled);
  EXPECT_FALSE(autoSetup.v().saveLoadEnabled);
  EXPECT_FALSE(autoSetup.v().cradleIdEnabled);
  EXPECT_EQ(autoSetup.v().sendText, text::kOk);
  // Four units raise the interval minimum to 5 × 4 = 20, as MinimumInterval(true, 4) gives.
  EXPECT_EQ(autoSetup.v().intervalMinimum, 20);
  // In auto setup the timer cannot be switched off.
  autoSetup.model.ClickTimerRun(false);
  EXPECT_TRUE(autoSetup.v().timerRun);
}

TEST(SetupDialogModel, PushToRunIsKeptForAProLoggerWithItsExternalInput) {
  for (double firmware : kGenerations) {
    SetupFacts f = FactsFor(firmware);
    f.pushToRunReported = true;
    f.externalOn = true;
    Dialog d(f);
    ASSERT_TRUE(d.model.Start());
    // A reported push-to-run survives only on Pro loggers, and only while the external input is
    // checked.
    EXPECT_EQ(d.v().pushToRun, firmware >= 10.0) << firmware;
    d.model.SetExternalChecked(false);
    EXPECT_FALSE(d.v().pushToRun);
  }
}

TEST(SetupDialogModel, SendSetupChecksThenYieldsTheValues) {
  SetupFacts f = FactsFor(10.0);
  f.cradlePresent = true;
  f.cradleKind = 4;
  f.cradleAlarmBytes = {0x02, 3, 0, 0, 0, 0};
  Dialog d(f);
  ASSERT_TRUE(d.model.Start());
  d.model.SetTemperatureChecked(false);
  d.model.SetHumidityChecked(false);
  // With no sensor checked, Accept refuses with kNoSensor; checking the external input then
  // supplies the one sensor.
  EXPECT_FALSE(d.model.Accept());
  EXPECT_EQ(d.prompt.shown().back().text, text::kNoSensor);
  d.model.SetExternalChecked(true);
  d.model.SelectExternal(2);
  d.model.SetComment("Freezer: 12");
  // A colon is among the characters HasForbiddenCommentCharacter rejects, so Accept refuses with
  // kBadComment.
  EXPECT_FALSE(d.model.Accept());
  EXPECT_EQ(d.prompt.shown().back().text, text::kBadComment);
  d.model.SetComment(std::string(40, 'c'));
  d.model.SetInterval(5);  // below the picker's minimum
  EXPECT_EQ(d.v().interval, 10);
  d.model.SetInterval(120);
  d.model.SelectDuration(3);
  d.model.SetContactChecked(true);
  d.model.SelectContact(2);
  d.model.SelectDelay(4);
  d.model.SetWorkday(7 * 60 + 15, 18 * 60);
  // 250 is clamped to 200 when the box is left, and that clamped id is what Accept reports.
  d.model.SetCradleIdText("250");
  d.model.CradleIdLeft();
  const auto values = d.model.Accept();
  ASSERT_TRUE(values);
  // Only the checked external sensor is sent, as code 6. The 40-character comment is cut to 32, as
  // DeviceComment does. The alarm bytes carry delay index 4 as stored 5, duration 3, and the
  // workday 7:15 to 18:00.
  EXPECT_EQ(values->sensors, (std::vector<std::uint8_t>{6}));
  EXPECT_EQ(values->externalSensor, 6);
  EXPECT_EQ(values->interval, 120);
  EXPECT_EQ(values->commentBox, std::string(32, 'c'));
  EXPECT_TRUE(values->cyclicRun);
  EXPECT_FALSE(values->runNow);
  EXPECT_TRUE(values->cradle);
  EXPECT_EQ(values->cradleId, 200);
  EXPECT_EQ(values->cradleAlarmBytes,
            (std::array<std::uint8_t, 6>{0x45, 3, 7, 15, 18, 0}));  // delay 5 with "Open"
  EXPECT_EQ(values->levels[kExternalLowLevel], d.v().levels[kExternalLowLevel].raw);
  // Without the contact input checked, its list raises no alarm.
  d.model.SetContactChecked(false);
  // Unchecking the contact keeps the delay and clears only the contact part, so 0x45 becomes 0x05.
  EXPECT_EQ(d.model.Accept()->cradleAlarmBytes[0], 0x05);
}

TEST(SetupDialogModel, SavedSetupComesBackAsSaved) {
  SetupFacts f = FactsFor(7.2);
  f.cradlePresent = true;
  f.cradleKind = 2;
  Dialog d(f);
  ASSERT_TRUE(d.model.Start());
  d.model.SetComment("Cellar");
  d.model.SetHumidityChecked(false);
  d.model.SetExternalChecked(true);
  d.model.SelectExternal(1);
  d.model.SelectTwoState(2);
  d.model.SetCelsius(false);
  d.model.SetInterval(600);
  ASSERT_TRUE(d.Type(kTemperatureHighLevel, "59"));
  d.model.ClickCyclicRun(false);
  d.model.ClickTimerRun(true);
  d.model.SetContactChecked(true);
  d.model.SelectContact(1);
  d.model.SelectDuration(3);
  // SaveSetup stores each level as its box text.
  ASSERT_TRUE(d.model.SaveSetup());
  const SetupView saved = d.v();
  EXPECT_EQ(d.saved.alarmLevels[kTemperatureHighLevel], saved.levels[kTemperatureHighLevel].text);
  EXPECT_EQ(d.saved.cradleContactChoice, 0);

  // other.saved is replaced after the model is built, so the test relies on LoadSetup reading
  // saved when it runs. The saved text then rebuilds the same raw step.
  Dialog other(FactsFor(7.2));
  other.saved = d.saved;
  ASSERT_TRUE(other.model.Start());
  other.model.LoadSetup();
  const SetupView& v = other.v();
  EXPECT_EQ(v.comment, "Cellar");
  EXPECT_FALSE(v.humidityChecked);
  EXPECT_TRUE(v.externalChecked);
  EXPECT_TRUE(v.twoState);
  EXPECT_EQ(v.twoStateIndex, 2);
  EXPECT_FALSE(v.celsius);
  EXPECT_EQ(v.interval, 600);
  EXPECT_EQ(v.levels[kTemperatureHighLevel].text, saved.levels[kTemperatureHighLevel].text);
  EXPECT_EQ(v.levels[kTemperatureHighLevel].raw, saved.levels[kTemperatureHighLevel].raw);
  EXPECT_TRUE(v.timerRun);
  EXPECT_FALSE(v.cyclicRun);
  EXPECT_EQ(v.durationIndex, 3);
  EXPECT_FALSE(v.contactChecked);  // no cradle here: the contact input stays as it is
}

TEST(SetupLevelConverter, UserDefinedSensorsByGeneration) {
  sensors::CSensorsDefinition users;
  // The slot scales its base type 7 so that the base's 10 reads as 100 in the new unit, and its
  // sensor code is 200 plus the slot.
  const std::uint8_t slot = users.AddSlot("Tank");
  sensors::CSensorsDefinition::SlotValues line;
  line.name = "Tank";
  line.unit = "%";
  line.baseType = 7;
  line.baseValue2 = 10.0;
  line.newValue2 = 100.0;
  users.SetSlot(slot, line);
  users.ComputeSlot(slot);
  const auto code = static_cast<std::uint8_t>(200 + slot);
  for (double firmware : {7.2, 10.0}) {
    SCOPED_TRACE(firmware);
    SetupLevelContext cx = FactsFor(firmware).levelContext;
    SetupLevelConverter c(cx);
    c.SetUserSensors(&users);
    EXPECT_EQ(c.CatalogueType(code), 7);
    EXPECT_FALSE(c.IsTwoState(code));
    // 50 in the new unit is 5 V on the base, which is raw 100 below firmware 10. On both
    // generations, reading it back must come within 0.12 of 50.
    const std::uint16_t raw = c.ToRaw(code, 50.0, false);
    // Below 10 the logger holds the 0-10 V code of 5 V; from 10 the sensor's own code.
    if (firmware < 10.0) {
      EXPECT_EQ(raw, 100);
    }
    EXPECT_NEAR(c.FromRaw(code, raw, true), 50.0, 0.12);
    // Older loggers cancel the levels by the base sensor's range, 0 to 10 V.
    if (firmware < 10.0) {
      EXPECT_EQ(c.CancelExternal(code, false), (std::pair{-1.0, 15.0}));
    }
  }
}

}  // namespace
}  // namespace orv::ui
