/*
 * Checks the repeater setup dialog against its model, which is built from a prompt, an id, a
 * version and a flag byte. The dialog fills its controls from the model when built. Send turns the
 * controls into a request and closes the dialog, and Cancel gives no request. The scripted prompt
 * records every message the model shows, so the tests can check that a refusal is reported once
 * and that nothing else is.
 */
#include "gui/dialogs/RepeaterSetupDialog.h"

#include <gtest/gtest.h>

#include <QFormLayout>
#include <QLabel>
#include <QTest>

#include "platform/ScriptedPrompt.h"

namespace orv::gui {
namespace {

// Collects the text of every label in the dialog and sorts it, so the check below does not depend
// on layout order.
QStringList Labels(const QDialog& dialog) {
  QStringList out;
  for (auto* label : dialog.findChildren<QLabel*>()) out << label->text();
  out.sort();
  return out;
}

TEST(RepeaterSetupDialog, ShowsTheLastReply) {
  platform::ScriptedPrompt prompt;
  // The version is given as 23 × 0.1 and is expected to show as "2.3". With flag byte 0x01 the
  // checks below expect Fahrenheit, beeper on, and transmissions checked and enabled.
  ui::RepeaterSetupModel model(prompt, 17, 23 * 0.1, 0x01);
  RepeaterSetupDialog dialog(model);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Repeater Setup Dialog"));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(Labels(dialog),
            (QStringList{"Beeper:", "Repeater ID:", "Repeater Version:", "Temperature Units:"}));
  EXPECT_EQ(dialog.idField()->text(), QStringLiteral("17"));
  EXPECT_EQ(dialog.versionField()->text(), QStringLiteral("2.3"));
  EXPECT_TRUE(dialog.versionField()->isReadOnly());
  EXPECT_EQ(dialog.celsiusRadio()->text(), QStringLiteral("Celsius"));
  EXPECT_EQ(dialog.fahrenheitRadio()->text(), QStringLiteral("Fahrenheit"));
  EXPECT_EQ(dialog.beeperOnRadio()->text(), QStringLiteral("On"));
  EXPECT_EQ(dialog.beeperOffRadio()->text(), QStringLiteral("Off"));
  EXPECT_EQ(dialog.transmissionsBox()->text(), QStringLiteral("Enable Repeater Transmissions"));
  EXPECT_EQ(dialog.sendButton()->text(), QStringLiteral("Send"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(dialog.fahrenheitRadio()->isChecked());
  EXPECT_TRUE(dialog.beeperOnRadio()->isChecked());
  EXPECT_TRUE(dialog.transmissionsBox()->isChecked());
  EXPECT_TRUE(dialog.transmissionsBox()->isEnabled());

  // A second model with flag byte 0x02 is expected to give the opposite state: Celsius, beeper
  // off, and transmissions unchecked and disabled.
  ui::RepeaterSetupModel old(prompt, 3, 22 * 0.1, 0x02);
  RepeaterSetupDialog oldDialog(old);
  EXPECT_EQ(oldDialog.versionField()->text(), QStringLiteral("2.2"));
  EXPECT_TRUE(oldDialog.celsiusRadio()->isChecked());
  EXPECT_TRUE(oldDialog.beeperOffRadio()->isChecked());
  EXPECT_FALSE(oldDialog.transmissionsBox()->isChecked());
  EXPECT_FALSE(oldDialog.transmissionsBox()->isEnabled());
}

TEST(RepeaterSetupDialog, SendGivesTheControlsAndCancelGivesNothing) {
  platform::ScriptedPrompt prompt;
  {
    ui::RepeaterSetupModel model(prompt, 17, 2.5, 0x00);
    RepeaterSetupDialog dialog(model);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Selecting all first makes the typed "42" replace the shown id instead of being added to it.
    dialog.idField()->selectAll();
    QTest::keyClicks(dialog.idField(), QStringLiteral("42"));
    dialog.fahrenheitRadio()->click();
    dialog.beeperOffRadio()->click();
    // The two pairs of radio buttons do not exclude each other.
    EXPECT_TRUE(dialog.fahrenheitRadio()->isChecked());
    dialog.transmissionsBox()->click();
    QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog.request().has_value());
    // The request carries the typed id 42, and the three flags come from the controls as they were
    // clicked.
    EXPECT_EQ(*dialog.request(), (ui::RepeaterSetupRequest{42, false, false, false}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
  }
  // A fresh model and dialog, so the Cancel case starts without state left over from the Send
  // case.
  ui::RepeaterSetupModel model(prompt, 17, 2.5, 0x00);
  RepeaterSetupDialog dialog(model);
  dialog.show();
  dialog.fahrenheitRadio()->click();
  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.request().has_value());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Neither the Send case nor the Cancel case showed any message through the prompt.
  EXPECT_TRUE(prompt.shown().empty());
}

TEST(RepeaterSetupDialog, IdOutsideAByteIsRefusedAndTheDialogStaysOpen) {
  platform::ScriptedPrompt prompt;
  ui::RepeaterSetupModel model(prompt, 17, 2.5, 0x00);
  RepeaterSetupDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.idField()->selectAll();
  // The id field takes digits only, so "3a00" becomes "300", which is above 255.
  QTest::keyClicks(dialog.idField(), QStringLiteral("3a00"));  // the letter is not taken
  EXPECT_EQ(dialog.idField()->text(), QStringLiteral("300"));
  QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
  EXPECT_FALSE(dialog.request().has_value());
  EXPECT_TRUE(dialog.isVisible());
  // The refusal reaches the user exactly once, as the model's kBadId text, and the dialog stays
  // open for a correction.
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0].text, ui::RepeaterSetupModel::kBadId);

  dialog.idField()->clear();
  // 255 is the highest id accepted. It gives a request and closes the dialog.
  QTest::keyClicks(dialog.idField(), QStringLiteral("255"));
  QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
  ASSERT_TRUE(dialog.request().has_value());
  EXPECT_EQ(dialog.request()->unitId, 255);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace orv::gui
