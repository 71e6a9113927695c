/*
 * Tests OpenFileDialog on top of ui::OpenFileModel. The model gets a ScriptedPrompt that records
 * messages instead of showing them, a unit lister backed by Folders, and a fixed today. The dialog
 * fills its unit list from the normal or backup folder and sets both dates to today. On OK it
 * stores an OpenFileChoice, which is rejected when From is after To. An empty normal folder makes
 * it close as rejected before it is ever shown, and an empty backup makes the backup box uncheck
 * itself.
 */
#include "gui/dialogs/OpenFileDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <vector>

#include "platform/ScriptedPrompt.h"

namespace orv::gui {
namespace {

using analysis::DateTime;

// A click on the box itself: the widget may be wider than its text.
void Click(QCheckBox* box) {
  // The click lands at x = 6, on the check indicator, halfway down the widget.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The lister captures this, so each call reads the vectors as they are at that moment; clearing
// backup later is seen by the model. Folders must outlive the model.
struct Folders {
  std::vector<int> normal;
  std::vector<int> backup;
  ui::OpenFileModel::UnitLister Lister() {
    return [this](bool fromBackup) { return fromBackup ? backup : normal; };
  }
};

QStringList Items(const QComboBox* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// Only the day of kToday reaches the date edits; its 09:30 is dropped.
const DateTime kToday = DateTime::FromFields(2007, 4, 23, 9, 30);

TEST(OpenFileDialog, ShowsTheUnitsAndTodayAndOkGivesTheChoice) {
  platform::ScriptedPrompt prompt;
  Folders folders{{3, 7, 150}, {}};
  ui::OpenFileModel model(prompt, folders.Lister(), kToday);
  OpenFileDialog dialog(model);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Open File"));
  QStringList labels;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("Unit ID:")));
  EXPECT_TRUE(labels.contains(QStringLiteral("From:")));
  EXPECT_TRUE(labels.contains(QStringLiteral("To:")));
  EXPECT_EQ(dialog.backupBox()->text(), QStringLiteral("Open files from backup"));
  EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  // Units appear in the lister's order as decimal text, 150 included.
  EXPECT_EQ(Items(dialog.unitList()), (QStringList{"3", "7", "150"}));
  EXPECT_EQ(dialog.unitList()->currentIndex(), 0);
  EXPECT_EQ(dialog.fromEdit()->date(), QDate(2007, 4, 23));
  EXPECT_EQ(dialog.toEdit()->date(), QDate(2007, 4, 23));
  EXPECT_FALSE(dialog.backupBox()->isChecked());

  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.unitList()->setCurrentIndex(1);
  dialog.fromEdit()->setDate(QDate(2007, 4, 20));
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(dialog.chosen().has_value());
  // Index 1 is unit 7. From comes from the edited day 20 and To stays at today, 23.
  EXPECT_EQ(*dialog.chosen(), (ui::OpenFileChoice{7, DateTime::FromFields(2007, 4, 20),
                                                  DateTime::FromFields(2007, 4, 23), false}));
  EXPECT_TRUE(prompt.shown().empty());
}

// The normal folder is empty while the backup holds unit 5, yet the dialog reports no files; only
// the normal folder is consulted on construction.
TEST(OpenFileDialog, NoDataFilesClosesAsCancelledWithoutShowing) {
  platform::ScriptedPrompt prompt;
  Folders folders{{}, {5}};
  ui::OpenFileModel model(prompt, folders.Lister(), kToday);
  OpenFileDialog dialog(model);
  // The message is recorded by the constructor, before exec is ever called.
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0].text, "There are no data files available");
  EXPECT_FALSE(dialog.available());
  EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.chosen().has_value());
}

TEST(OpenFileDialog, BackupBoxSwitchesTheListAndUnchecksItselfWhenTheBackupIsEmpty) {
  platform::ScriptedPrompt prompt;
  Folders folders{{3, 7}, {12}};
  ui::OpenFileModel model(prompt, folders.Lister(), kToday);
  OpenFileDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  Click(dialog.backupBox());
  EXPECT_TRUE(dialog.backupBox()->isChecked());
  EXPECT_EQ(Items(dialog.unitList()), QStringList{"12"});
  Click(dialog.backupBox());
  EXPECT_EQ(Items(dialog.unitList()), (QStringList{"3", "7"}));
  EXPECT_TRUE(prompt.shown().empty());

  folders.backup.clear();
  // Index 1 is chosen so that the reset to index 0 at the uncheck can be seen.
  dialog.unitList()->setCurrentIndex(1);
  Click(dialog.backupBox());
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0].text, "There are no data files in the Backup folder.");
  EXPECT_FALSE(dialog.backupBox()->isChecked());
  EXPECT_EQ(Items(dialog.unitList()), (QStringList{"3", "7"}));
  // The failed switch rebuilds the normal list, so OK now gives unit 3, not 7.
  EXPECT_EQ(dialog.unitList()->currentIndex(), 0);
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  ASSERT_TRUE(dialog.chosen().has_value());
  EXPECT_EQ(dialog.chosen()->unit, 3);
  EXPECT_FALSE(dialog.chosen()->fromBackup);
}

TEST(OpenFileDialog, FromAfterToShowsErrorAndStaysOpen) {
  platform::ScriptedPrompt prompt;
  Folders folders{{5}, {}};
  ui::OpenFileModel model(prompt, folders.Lister(), kToday);
  OpenFileDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // From is 24 April and To is still 23 April, so From is after To.
  dialog.fromEdit()->setDate(QDate(2007, 4, 24));
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  ASSERT_EQ(prompt.shown().size(), 1u);
  EXPECT_EQ(prompt.shown()[0].text, "Error");
  // The error keeps the dialog open and leaves chosen empty.
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.chosen().has_value());

  // Equal From and To dates are accepted.
  dialog.toEdit()->setDate(QDate(2007, 4, 24));
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(dialog.chosen().has_value());
  EXPECT_EQ(dialog.chosen()->from, dialog.chosen()->to);
}

}  // namespace
}  // namespace orv::gui
