/*
 * Checks the IR print dialog over an opened IrPrintModel. The radios pick format 1 or 2 and enable
 * the line count only for format 2. The count is clamped to 1..127 when its field gains or loses
 * focus. OK yields an IrPrintRequest of format and count, while Cancel yields none. Opened opens
 * the model with a chosen format and count, and ShowAndActivate makes the dialog active so focus
 * changes and key presses reach it.
 */
#include "gui/dialogs/IrPrintDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/ScriptedPrompt.h"

namespace orv::gui {
namespace {

struct Opened {
  platform::ScriptedPrompt prompt;
  ui::IrPrintModel model{prompt};
  // A failing Open fails the test here, before any dialog is built on the model.
  Opened(bool format1, int lines) { EXPECT_TRUE(model.Open(false, format1, lines)); }
};

void ShowAndActivate(QDialog& dialog) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // The clamping depends on focus events, which only arrive in an active window, so exposure alone
  // is not enough.
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

TEST(IrPrintDialog, ShowsTheReportedSettingsAndTheRadiosSwitchTheField) {
  Opened o(true, 33);
  IrPrintDialog dialog(o.model);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("IR print settings dialog"));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.format1Radio()->text(), QStringLiteral("Print format 1"));
  EXPECT_EQ(dialog.format2Radio()->text(), QStringLiteral("Print format 2"));
  EXPECT_EQ(dialog.linesLabel()->text(), QStringLiteral("(1 - 127) lines"));
  EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_TRUE(dialog.format1Radio()->isChecked());
  EXPECT_EQ(dialog.linesField()->text(), QStringLiteral("33"));
  // Format 1 needs no line count, so the field and its label start disabled.
  EXPECT_FALSE(dialog.linesField()->isEnabled());
  EXPECT_FALSE(dialog.linesLabel()->isEnabled());

  dialog.format2Radio()->click();
  EXPECT_TRUE(dialog.linesField()->isEnabled());
  EXPECT_TRUE(dialog.linesLabel()->isEnabled());
  // The radio writes through to the model at once, not only on OK.
  EXPECT_FALSE(o.model.format1());
  dialog.format1Radio()->click();
  EXPECT_FALSE(dialog.linesField()->isEnabled());

  Opened limited(false, 0);
  IrPrintDialog second(limited.model);
  EXPECT_TRUE(second.format2Radio()->isChecked());
  EXPECT_TRUE(second.linesField()->isEnabled());
  // A count of 0 is below the range and is shown as 1.
  EXPECT_EQ(second.linesField()->text(), QStringLiteral("1"));
}

TEST(IrPrintDialog, CountIsLimitedWhenTheFieldGainsOrLosesTheFocus) {
  Opened o(false, 20);
  IrPrintDialog dialog(o.model);
  ShowAndActivate(dialog);
  dialog.linesField()->setFocus();
  dialog.linesField()->selectAll();
  QTest::keyClicks(dialog.linesField(), QStringLiteral("300"));
  // Nothing is clamped while typing: 300 stays until focus leaves.
  EXPECT_EQ(dialog.linesField()->text(), QStringLiteral("300"));
  dialog.format2Radio()->setFocus();
  // Leaving the field clamps 300 to the upper limit 127 and stores it in the model.
  EXPECT_EQ(dialog.linesField()->text(), QStringLiteral("127"));
  EXPECT_EQ(o.model.lines(), 127);

  // setText does not clamp; gaining focus turns the non-number into the lower limit 1.
  dialog.linesField()->setText(QStringLiteral("x"));
  dialog.linesField()->setFocus();
  EXPECT_EQ(dialog.linesField()->text(), QStringLiteral("1"));
}

TEST(IrPrintDialog, OkGivesTheChoiceAndCancelGivesNothing) {
  {
    // Each case lives in its own scope so its model and dialog are gone before the next starts.
    Opened o(true, 20);
    IrPrintDialog dialog(o.model);
    ShowAndActivate(dialog);
    dialog.format2Radio()->click();
    dialog.linesField()->setFocus();
    dialog.linesField()->selectAll();
    QTest::keyClicks(dialog.linesField(), QStringLiteral("64"));
    QTest::keyClick(dialog.linesField(), Qt::Key_Return);  // OK without leaving the field
    ASSERT_TRUE(dialog.request().has_value());
    // Return accepts with the typed 64 although the field never lost focus, so the count is read
    // from the field on accept; false marks format 2.
    EXPECT_EQ(*dialog.request(), (ui::IrPrintRequest{false, 64}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  {
    Opened o(false, 20);
    IrPrintDialog dialog(o.model);
    ShowAndActivate(dialog);
    dialog.format1Radio()->click();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog.request().has_value());
    // Switching to format 1 keeps the opened count of 20 in the request.
    EXPECT_EQ(*dialog.request(), (ui::IrPrintRequest{true, 20}));
  }
  Opened o(false, 20);
  IrPrintDialog dialog(o.model);
  ShowAndActivate(dialog);
  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  // Cancel leaves request() empty and hides the dialog.
  EXPECT_FALSE(dialog.request().has_value());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace orv::gui
