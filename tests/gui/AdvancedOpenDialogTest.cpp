/*
 * Tests the dialog that picks a display rate and a resample method, built on a DisplayRateModel
 * made from an optional group, a stored rate in seconds and a stored method number. It checks the
 * rate list and the stored selection, that the methods are off at the list's first rate, that OK
 * gives the rate in seconds and the method, that Cancel gives nothing, and that without a group
 * exec returns Rejected at once.
 */
#include "gui/dialogs/AdvancedOpenDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace orv::gui {
namespace {

using analysis::ResampleMethod;
using Group = ui::DisplayRateModel::Group;

// The combo box entries, read in order.
QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

TEST(AdvancedOpenDialog, ShowsTheRatesAndTheStoredChoice) {
  // The group starts the list at 45 s. The stored 600 s is entry 4 (00:10:00), and stored method 2
  // shows as Close sample, while 1 shows as Average.
  ui::DisplayRateModel model(Group{45, 1440}, 600, 2);
  AdvancedOpenDialog dialog(model);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Advanced Open"));
  EXPECT_TRUE(dialog.isModal());
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Display rate:")));
  EXPECT_EQ(dialog.averageButton()->text(), QStringLiteral("Average"));
  EXPECT_EQ(dialog.closeSampleButton()->text(), QStringLiteral("Close sample"));
  EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  // After the group's own 45 s, the list goes through fixed steps up to one hour.
  EXPECT_EQ(Items(dialog.rateList()),
            (QStringList{"00:00:45 (hh:mm:ss)", "00:01:00 (hh:mm:ss)", "00:02:00 (hh:mm:ss)",
                         "00:05:00 (hh:mm:ss)", "00:10:00 (hh:mm:ss)", "00:15:00 (hh:mm:ss)",
                         "00:20:00 (hh:mm:ss)", "00:30:00 (hh:mm:ss)", "01:00:00 (hh:mm:ss)"}));
  EXPECT_EQ(dialog.rateList()->currentIndex(), 4);
  EXPECT_FALSE(dialog.averageButton()->isChecked());
  EXPECT_TRUE(dialog.closeSampleButton()->isChecked());
  EXPECT_TRUE(dialog.averageButton()->isEnabled());
  EXPECT_TRUE(dialog.closeSampleButton()->isEnabled());
}

TEST(AdvancedOpenDialog, TheMethodsAreEnabledOnlyOffTheFirstRateAndOkGivesTheChoice) {
  ui::DisplayRateModel model(Group{60, 1440}, 60, 1);
  AdvancedOpenDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // A stored rate equal to the group's 60 s selects entry 0, where both method buttons are
  // disabled.
  EXPECT_EQ(dialog.rateList()->currentIndex(), 0);
  EXPECT_TRUE(dialog.averageButton()->isChecked());
  EXPECT_FALSE(dialog.averageButton()->isEnabled());
  EXPECT_FALSE(dialog.closeSampleButton()->isEnabled());

  // With a 60 s group, the list reads 1, 2, 5 minutes, so entry 2 is 300 s, the rate that OK
  // returns.
  dialog.rateList()->setCurrentIndex(2);  // 5 minutes
  EXPECT_TRUE(dialog.averageButton()->isEnabled());
  EXPECT_TRUE(dialog.closeSampleButton()->isEnabled());
  // The click goes near the left edge at mid-height, on the radio's indicator.
  QTest::mouseClick(dialog.closeSampleButton(), Qt::LeftButton, {},
                    QPoint(6, dialog.closeSampleButton()->height() / 2));
  EXPECT_TRUE(dialog.closeSampleButton()->isChecked());
  EXPECT_FALSE(dialog.averageButton()->isChecked());
  // Going back to the first rate disables the methods. Returning to entry 2 shows that Close
  // sample is kept through the round trip.
  dialog.rateList()->setCurrentIndex(0);
  EXPECT_FALSE(dialog.closeSampleButton()->isEnabled());
  dialog.rateList()->setCurrentIndex(2);

  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(dialog.chosen().has_value());
  EXPECT_EQ(*dialog.chosen(), (ui::DisplayRateChoice{300, ResampleMethod::kCloseSample}));
}

TEST(AdvancedOpenDialog, CancelGivesNothingAndWithoutAGroupItCancelsItself) {
  // A 7200 s group is longer than every fixed step, so the list holds only its own rate and the
  // methods stay off.
  ui::DisplayRateModel model(Group{7200, 10}, 60, 1);
  AdvancedOpenDialog dialog(model);
  EXPECT_EQ(Items(dialog.rateList()), QStringList{"02:00:00 (hh:mm:ss)"});
  EXPECT_FALSE(dialog.averageButton()->isEnabled());
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.chosen().has_value());

  // Without a group, exec returns Rejected without showing the dialog.
  ui::DisplayRateModel none(std::nullopt, 60, 1);
  AdvancedOpenDialog empty(none);
  EXPECT_EQ(empty.exec(), QDialog::Rejected);  // returns at once, nothing shown
  EXPECT_FALSE(empty.isVisible());
  EXPECT_FALSE(empty.chosen().has_value());
}

}  // namespace
}  // namespace orv::gui
