/*
 * Checks the status dialog, a view over StatusDialogModel. Progress reports go into the model, and
 * Refresh copies the model's view into rows of labels with done or failed icons, a status line,
 * and Close and Resend buttons. The dialog shows only what the model held at the last Refresh.
 * CloseReported and ResendRequested tell the owner what the user did.
 */
#include "gui/dialogs/StatusDialog.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace orv::gui {
namespace {

using ui::StatusIcon;

// Pixmaps are compared by their images. A null pixmap never matches, so a missing icon cannot pass
// as equal to another missing one.
bool SameImage(const QPixmap& a, const QPixmap& b) {
  return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

// Pairs each model report with a Refresh, because the dialog does not read the model on its own.
void Report(ui::StatusDialogModel& model, StatusDialog& dialog, int first, int second,
            const std::string& text = "", double firmware = 6.0) {
  (void)model.OnCommandProgress(first, second, text, firmware);
  dialog.Refresh();
}

TEST(StatusDialog, ShowsTheRowsMarksAndStatusLineOfTheModel) {
  EXPECT_FALSE(StatusDialog::IconPixmap(StatusIcon::kDone).isNull());
  EXPECT_FALSE(StatusDialog::IconPixmap(StatusIcon::kFailed).isNull());
  EXPECT_TRUE(StatusDialog::IconPixmap(StatusIcon::kNone).isNull());
  EXPECT_FALSE(SameImage(StatusDialog::IconPixmap(StatusIcon::kDone),
                         StatusDialog::IconPixmap(StatusIcon::kFailed)));

  ui::StatusDialogModel model;
  StatusDialog dialog(model);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Status"));
  EXPECT_EQ(dialog.closeButton()->text(), QStringLiteral("Close"));
  EXPECT_EQ(dialog.resendButton()->text(), QStringLiteral("Resend"));

  // The first report opens the non-modal dialog. Both buttons stay disabled while the list runs.
  Report(model, dialog, 1, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_FALSE(dialog.closeButton()->isEnabled());
  EXPECT_FALSE(dialog.resendButton()->isEnabled());

  // Under firmware 6 this sequence is expected to leave seven visible rows: row 0 done, row 1
  // failed, row 2 unmarked. The status line keeps the last text that was reported.
  Report(model, dialog, 6, 0);
  Report(model, dialog, 2, 0, "Setting Comment...");
  Report(model, dialog, 4, 3);
  Report(model, dialog, 10, 7);
  EXPECT_EQ(dialog.statusLine()->text(), QStringLiteral("Setting Comment..."));
  EXPECT_EQ(dialog.rowLabel(0)->text(), QStringLiteral("Stop Tessadyn"));
  EXPECT_EQ(dialog.rowLabel(6)->text(), QStringLiteral("Run/Timer/Cyclic"));
  for (int row = 0; row < ui::StatusDialogView::kRows; ++row)
    EXPECT_TRUE(dialog.rowLabel(row)->isVisible()) << row;
  EXPECT_TRUE(SameImage(dialog.rowIcon(0)->pixmap(), StatusDialog::IconPixmap(StatusIcon::kDone)));
  EXPECT_TRUE(
      SameImage(dialog.rowIcon(1)->pixmap(), StatusDialog::IconPixmap(StatusIcon::kFailed)));
  EXPECT_TRUE(dialog.rowIcon(2)->pixmap().isNull());

  // A report of 5 enables Resend and moves focus to it. A following report of 3 enables Close and
  // gives it the focus.
  Report(model, dialog, 5, 0);
  EXPECT_TRUE(dialog.resendButton()->isEnabled());
  EXPECT_EQ(dialog.focusWidget(), dialog.resendButton());
  Report(model, dialog, 3, 0);
  EXPECT_TRUE(dialog.closeButton()->isEnabled());
  EXPECT_EQ(dialog.focusWidget(), dialog.closeButton());

  // A new list on a newer logger starts the dialog afresh, six rows.
  Report(model, dialog, 1, 0, "", 10.0);
  Report(model, dialog, 6, 0, "", 10.0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.closeButton()->isEnabled());
  EXPECT_TRUE(dialog.rowIcon(0)->pixmap().isNull());
  EXPECT_EQ(dialog.rowLabel(4)->text(), QStringLiteral("Set Tessadyn"));
  EXPECT_TRUE(dialog.rowLabel(5)->isVisible());
  EXPECT_FALSE(dialog.rowLabel(6)->isVisible());
  EXPECT_FALSE(dialog.rowIcon(6)->isVisible());
  EXPECT_EQ(dialog.statusLine()->text(), QString());
}

TEST(StatusDialog, ButtonsAndClosingAreReportedToTheOwner) {
  ui::StatusDialogModel model;
  StatusDialog dialog(model);
  QSignalSpy closes(&dialog, &StatusDialog::CloseReported);
  QSignalSpy resends(&dialog, &StatusDialog::ResendRequested);
  Report(model, dialog, 1, 0);
  Report(model, dialog, 6, 0);
  Report(model, dialog, 5, 0);
  Report(model, dialog, 3, 0);

  QTest::mouseClick(dialog.resendButton(), Qt::LeftButton);
  EXPECT_EQ(resends.count(), 1);
  EXPECT_TRUE(dialog.isVisible());
  QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
  EXPECT_EQ(closes.count(), 1);
  EXPECT_FALSE(dialog.isVisible());
  // Closing also marks the model's view as closed, which is why the late report below does not
  // show the dialog again.
  EXPECT_FALSE(model.view().open);
  // Updates stop once it is closed.
  Report(model, dialog, 2, 0, "late");
  EXPECT_FALSE(dialog.isVisible());

  // Escape (or the frame) while the list still runs closes it the same way.
  Report(model, dialog, 1, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Resend is disabled while the list runs, so this click emits nothing.
  QTest::mouseClick(dialog.resendButton(), Qt::LeftButton);  // disabled: nothing
  EXPECT_EQ(resends.count(), 1);
  // Escape reports a close just as the Close button does.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(closes.count(), 2);
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace orv::gui
