/*
 * Drives the logger setup dialog over a SetupDialogModel built from facts about a Pro logger in a
 * cradle. The model must be started before the dialog is built on it. The dialog then shows the
 * model's values and passes edits back through it. After Send it offers the chosen values, and
 * after Cancel it offers none. The first callable handed to the dialog runs on Save Setup, which
 * also writes the interval into the SavedSetup the model was given.
 */
#include "gui/dialogs/SetupDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "ui/SetupDialogTexts.h"

namespace orv::gui {
namespace {

// A Pro logger (firmware 10) in a kind-4 cradle, as the link would describe it.
ui::SetupFacts ProInCradle() {
  ui::SetupFacts f;
  f.firmware = 10.0;
  f.comment = "Lab bench";
  f.serial = 10004711;
  f.battery = 3.0;
  f.temperatureOn = f.humidityOn = true;
  f.interval = 60;
  sensors::DeviceCoding coding;
  coding.firmwareVersion = 10.0;
  f.levelContext.firmware = 10.0;
  f.levelContext.converter.SetCoding(coding);
  f.levelContext.converter.SetCatalogue(sensors::BuildSensorCatalogue(10));
  // The second external sensor is a contact with two state names. Choosing it swaps the external
  // level boxes for the two-state choice.
  f.externalSensors = {{4, "Ext. Temperature -50 - 110°C", {}, {}},
                       {5, "Ext. Contact", "Open", "Close"}};
  f.externalSensor = 4;
  // Levels are held raw, so they are converted from readable values with the same converter
  // context the dialog uses. The last pair, 0 and 30, is what the temperature level boxes show, as
  // "30.00" for the high level.
  const ui::SetupLevelConverter c(f.levelContext);
  f.levels = {c.ToRaw(4, -50, false), c.ToRaw(4, 110, false), c.ToRaw(2, 20, false),
              c.ToRaw(2, 80, false),  c.ToRaw(1, 0, false),   c.ToRaw(1, 30, false)};
  f.cradlePresent = true;
  f.cradleKind = 4;
  f.cradleId = 3;
  f.cradleBattery = 3.2;
  f.startTime = analysis::DateTime::FromFields(2026, 5, 1, 8, 0, 0);
  return f;
}

TEST(SetupDialog, ShowsTheLoggerAndForwardsTheUser) {
  settings::SavedSetup saved;
  platform::ScriptedPrompt prompt;
  ui::SetupDialogModel model(ProInCradle(), saved, prompt);
  ASSERT_TRUE(model.Start());
  int saves = 0;
  // The empty third argument leaves the Define button disabled, as checked below.
  SetupDialog dialog(model, [&] { ++saves; }, {});
  const SetupDialog::Controls& c = dialog.controls();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Setup"));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(c.firmware->text(), QStringLiteral("Pro v.1.0"));
  EXPECT_EQ(c.serial->text(), QStringLiteral("10004711"));
  EXPECT_EQ(c.comment->text(), QStringLiteral("Lab bench"));
  EXPECT_EQ(c.send->text(), QStringLiteral("Send Setup"));
  EXPECT_EQ(c.cradleId->text(), QStringLiteral("3"));
  EXPECT_TRUE(c.celsius->isChecked());
  EXPECT_TRUE(c.cyclicRun->isChecked());
  EXPECT_TRUE(c.pushToRun->isEnabled());
  EXPECT_FALSE(c.startDate->isEnabled());
  EXPECT_FALSE(c.defineSensor->isEnabled());  // no Define dialog was handed in
  EXPECT_EQ(c.interval->time(), QTime(0, 1, 0));
  EXPECT_EQ(c.levels[ui::kTemperatureHighLevel]->text(), QStringLiteral("30.00"));
  EXPECT_FALSE(c.levels[ui::kExternalLowLevel]->isEnabled());
  // The alarm delay list is expected to have 16 entries, the last being "00:15:00".
  EXPECT_EQ(c.alarmDelay->count(), 16);
  EXPECT_EQ(c.alarmDelay->itemText(15), QStringLiteral("00:15:00"));
  EXPECT_EQ(c.contactChoice->count(), 3);

  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // A high level below the low one goes back when the box is left.
  QLineEdit* high = c.levels[ui::kTemperatureHighLevel];
  high->setFocus();
  high->selectAll();
  QTest::keyClicks(high, QStringLiteral("-5"));
  c.levels[ui::kTemperatureLowLevel]->setFocus();
  EXPECT_EQ(high->text(), QStringLiteral("30.00"));
  high->setFocus();
  high->selectAll();
  // A typed high level of 25.34 becomes 25.30 once focus leaves the box.
  QTest::keyClicks(high, QStringLiteral("25.34"));
  c.comment->setFocus();
  EXPECT_EQ(high->text(), QStringLiteral("25.30"));

  c.external->click();
  EXPECT_TRUE(c.levels[ui::kExternalLowLevel]->isEnabled());
  c.externalSensor->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so the signal is raised by hand, as a user's choice
  // would raise it.
  Q_EMIT c.externalSensor->activated(1);
  EXPECT_TRUE(c.twoState->isVisible());
  EXPECT_FALSE(c.levels[ui::kExternalLowLevel]->isVisible());
  c.fahrenheit->click();
  // Fahrenheit converts the shown level: 25.3 × 9 / 5 + 32 = 77.54.
  EXPECT_EQ(high->text(), QStringLiteral("77.54"));
  c.timerRun->click();
  EXPECT_TRUE(c.startDate->isEnabled());
  c.interval->setTime(QTime(0, 10, 0));
  // The expected recording time at 10 minutes is 111 days and 2:40, which is 160000 minutes, or
  // 16000 intervals.
  EXPECT_EQ(c.recordingTime->text(), QStringLiteral("15 Weeks, 6 Days, 02:40:00"));
  c.saveSetup->click();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(saved.intervalSeconds, 600);

  QTest::mouseClick(c.send, Qt::LeftButton);
  ASSERT_TRUE(dialog.values().has_value());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.values()->celsius);
  EXPECT_TRUE(dialog.values()->timerRun);
  EXPECT_EQ(dialog.values()->interval, 600);
  EXPECT_EQ(dialog.values()->cradleId, 3);
  // Sending with valid values showed no message.
  EXPECT_TRUE(prompt.shown().empty());
}

TEST(SetupDialog, CancelGivesNothing) {
  settings::SavedSetup saved;
  platform::ScriptedPrompt prompt;
  // With the two extra model arguments, the checks below expect the send button to read "OK", and
  // Save Setup and the cradle id to be disabled.
  ui::SetupDialogModel model(ProInCradle(), saved, prompt, true, 4);
  ASSERT_TRUE(model.Start());
  SetupDialog dialog(model, {}, {});
  EXPECT_EQ(dialog.controls().send->text(), QStringLiteral("OK"));
  EXPECT_FALSE(dialog.controls().saveSetup->isEnabled());
  EXPECT_FALSE(dialog.controls().cradleId->isEnabled());
  dialog.show();
  QTest::mouseClick(dialog.controls().cancel, Qt::LeftButton);
  EXPECT_FALSE(dialog.values().has_value());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace orv::gui
