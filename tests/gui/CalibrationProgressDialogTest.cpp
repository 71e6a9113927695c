/*
 * Drives a calibration progress model with a fake timer host and a scripted prompt. It checks that
 * the dialog appears on the first progress call and shows the trimmed comment, the percentage and
 * the bar. It also checks that the dialog hides when told to or when cancelled. The failure prompt
 * comes from the model on the fake clock, even after the window is closed or destroyed.
 */
#include "gui/dialogs/CalibrationProgressDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/FakeTimerHost.h"
#include "platform/ScriptedPrompt.h"

namespace orv::gui {
namespace {

struct Rig {
  platform::FakeTimerHost timers;
  platform::ScriptedPrompt prompt;
  int cancels = 0;
  // Declared after timers and prompt so that both exist when the model is built; the callback only
  // counts cancels.
  ui::CalibrationProgressModel model{timers, prompt, [this] { ++cancels; }};
};

TEST(CalibrationProgressDialog, FollowsTheCalibrationUntilItIsAnswered) {
  Rig r;
  CalibrationProgressDialog dialog(r.model);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Calibration progress"));
  EXPECT_EQ(dialog.calibratingText()->text(), QStringLiteral("Calibrating... Please wait"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(dialog.progressBar()->minimum(), 0);
  EXPECT_EQ(dialog.progressBar()->maximum(), 100);

  r.model.OnProgress(257, 100, "  Cold room 2   ");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.commentText()->text(), QStringLiteral("Cold room 2"));
  // Percent and bar are read after 1500 ms of fake time, where 9% is expected.
  r.timers.AdvanceMs(1500);
  EXPECT_EQ(dialog.percentText()->text(), QStringLiteral("9%"));
  EXPECT_EQ(dialog.progressBar()->value(), 9);

  r.model.OnProgress(258, 100, "");
  EXPECT_EQ(dialog.percentText()->text(), QStringLiteral("100%"));
  EXPECT_EQ(dialog.progressBar()->value(), 100);
  EXPECT_TRUE(dialog.isVisible());
  r.model.OnProgress(256, 0, "");
  EXPECT_FALSE(dialog.isVisible());
  // A full minute after the dialog hides, no failure prompt has been shown.
  r.timers.AdvanceMs(60000);
  EXPECT_TRUE(r.prompt.shown().empty());
}

TEST(CalibrationProgressDialog, CancelAndEscapeCloseTheWindowAndTheFailureStillFollows) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    Rig r;
    CalibrationProgressDialog dialog(r.model);
    r.model.OnProgress(257, 100, "");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    r.timers.AdvanceMs(1500);
    if (escape) {
      QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
      QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    }
    EXPECT_EQ(r.cancels, 1);
    EXPECT_FALSE(dialog.isVisible());
    // Brings the fake clock to 15300 ms after the first progress call.
    r.timers.AdvanceMs(15300 - 1500);
    ASSERT_EQ(r.prompt.shown().size(), 1u);
    EXPECT_EQ(r.prompt.shown()[0].text, "Calibration failed");
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST(CalibrationProgressDialog, ModelOutlivesADestroyedWindow) {
  Rig r;
  {
    CalibrationProgressDialog dialog(r.model);
    r.model.OnProgress(257, 100, "");
    EXPECT_TRUE(dialog.isVisible());
  }
  r.timers.AdvanceMs(15300);
  EXPECT_EQ(r.prompt.shown().size(), 1u);
}

}  // namespace
}  // namespace orv::gui
