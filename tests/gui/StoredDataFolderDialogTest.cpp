/*
 * Checks the stored data folder dialog over a StoredDataFolderModel that edits a CSettings. Two
 * switches choose between saving program files and saving text files, each enabling its own Browse
 * button. The dialog keeps at least one switch on. The folder picker can be replaced by a
 * callable, so tests answer it without a native dialog. The settings change only on OK.
 */
#include "gui/dialogs/StoredDataFolderDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "sensors/SensorCatalogue.h"

namespace orv::gui {
namespace {

// A click on the box itself: the widget may be wider than its text.
void Click(QCheckBox* box) {
  // Clicks 6 pixels from the left edge, at half height.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

settings::CSettings Defaults() {
  // The default data folder is the home folder plus "Orvantis Data/", as checked below.
  return settings::CSettings("/home/u/orv", sensors::BuildSensorCatalogue(6), {});
}

TEST(StoredDataFolderDialog, ShowsTheSettingsAndKeepsOneSwitchOn) {
  settings::CSettings settings = Defaults();
  ui::StoredDataFolderModel model(settings);
  StoredDataFolderDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stored Data Folder"));
  EXPECT_EQ(dialog.saveDataBox()->text(), QStringLiteral("Save Orvantis Plus files"));
  EXPECT_EQ(dialog.saveTextBox()->text(), QStringLiteral("Save text files"));
  EXPECT_EQ(dialog.dataBrowseButton()->text(), QStringLiteral("Browse..."));
  EXPECT_EQ(dialog.textBrowseButton()->text(), QStringLiteral("Browse..."));
  EXPECT_EQ(dialog.dataFolderField()->text(), QStringLiteral("/home/u/orv/Orvantis Data/"));
  EXPECT_TRUE(dialog.saveDataBox()->isChecked());
  EXPECT_FALSE(dialog.saveTextBox()->isChecked());
  EXPECT_TRUE(dialog.dataBrowseButton()->isEnabled());
  EXPECT_FALSE(dialog.textBrowseButton()->isEnabled());

  // The only switch on cannot go off.
  Click(dialog.saveDataBox());
  EXPECT_TRUE(dialog.saveDataBox()->isChecked());
  EXPECT_TRUE(dialog.dataBrowseButton()->isEnabled());

  // Once text saving is on as well, program files can be switched off. Text saving is then the
  // only switch on and refuses to go off.
  Click(dialog.saveTextBox());
  Click(dialog.saveDataBox());
  EXPECT_FALSE(dialog.saveDataBox()->isChecked());
  EXPECT_FALSE(dialog.dataBrowseButton()->isEnabled());
  EXPECT_TRUE(dialog.textBrowseButton()->isEnabled());
  Click(dialog.saveTextBox());
  EXPECT_TRUE(dialog.saveTextBox()->isChecked());

  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // Cancel leaves the settings as they were, although both switches were changed in the dialog.
  EXPECT_EQ(settings.saveDataFiles, 1);
  EXPECT_EQ(settings.saveTextFiles, 0);
}

TEST(StoredDataFolderDialog, BrowsedFoldersGetASlashAndOkStoresThem) {
  settings::CSettings settings = Defaults();
  settings.saveTextFiles = 1;
  ui::StoredDataFolderModel model(settings);
  StoredDataFolderDialog dialog(model);
  QStringList asked;
  QString answer;
  // The picker receives the dialog as parent and the folder currently shown. An empty answer means
  // cancelled and keeps that folder.
  dialog.SetFolderPicker([&](QWidget* parent, const QString& current) {
    EXPECT_EQ(parent, &dialog);
    asked << current;
    return answer;
  });
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  answer = QStringLiteral("/media/usb/data");
  QTest::mouseClick(dialog.dataBrowseButton(), Qt::LeftButton);
  answer = QStringLiteral("/srv/csv");
  QTest::mouseClick(dialog.textBrowseButton(), Qt::LeftButton);
  answer.clear();  // cancelled
  QTest::mouseClick(dialog.textBrowseButton(), Qt::LeftButton);
  // In these settings the text folder starts at the data folder's path. The third call is asked
  // with the folder just picked, now ending in a slash.
  EXPECT_EQ(asked,
            (QStringList{"/home/u/orv/Orvantis Data/", "/home/u/orv/Orvantis Data/", "/srv/csv/"}));
  EXPECT_EQ(dialog.dataFolderField()->text(), QStringLiteral("/media/usb/data/"));
  EXPECT_EQ(dialog.textFolderField()->text(), QStringLiteral("/srv/csv/"));
  EXPECT_TRUE(dialog.dataFolderField()->isReadOnly());

  // Switching program files off before OK shows that OK stores the switches as well as the
  // folders.
  Click(dialog.saveDataBox());
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings.dataFolder, "/media/usb/data/");
  EXPECT_EQ(settings.textFileFolder, "/srv/csv/");
  EXPECT_EQ(settings.saveDataFiles, 0);
  EXPECT_EQ(settings.saveTextFiles, 1);
}

}  // namespace
}  // namespace orv::gui
