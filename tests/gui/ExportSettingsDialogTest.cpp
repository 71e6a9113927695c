/*
 * Tests the export file settings dialog, which edits only the ignoreRegionalSettings flag of a
 * CSettings through ui::ExportSettingsModel. Any nonzero stored value shows as a checked box, as 5
 * does here. A click alone changes nothing. OK writes 1 or 0 to match the box. Cancel leaves the
 * stored value as it was.
 */
#include "gui/dialogs/ExportSettingsDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"

namespace orv::gui {
namespace {

// Builds settings from a folder path and the catalogue made here, with only the regional flag set
// by the caller.
settings::CSettings Settings(std::int32_t ignore) {
  settings::CSettings s("/nonexistent/", sensors::BuildSensorCatalogue(6), {});
  s.ignoreRegionalSettings = ignore;
  return s;
}

// Clicks near the left edge at half height, so the press lands on the check indicator itself.
void Click(QCheckBox* box) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

TEST(ExportSettingsDialog, ShowsTheStoredFlagAndOkStoresTheChange) {
  settings::CSettings settings = Settings(0);
  ui::ExportSettingsModel model(settings);
  ExportSettingsDialog dialog(model);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Export file settings"));
  EXPECT_TRUE(dialog.isModal());
  EXPECT_EQ(dialog.ignoreBox()->text(), QStringLiteral("Ignore regional settings"));
  EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_FALSE(dialog.ignoreBox()->isChecked());

  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  Click(dialog.ignoreBox());
  EXPECT_EQ(settings.ignoreRegionalSettings, 0);  // not before OK
  QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settings.ignoreRegionalSettings, 1);

  // The stored 5 reads as checked, and unchecking then pressing OK writes 0.
  settings::CSettings set = Settings(5);
  ui::ExportSettingsModel setModel(set);
  ExportSettingsDialog unchecking(setModel);
  EXPECT_TRUE(unchecking.ignoreBox()->isChecked());
  unchecking.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&unchecking));
  Click(unchecking.ignoreBox());
  QTest::mouseClick(unchecking.okButton(), Qt::LeftButton);
  EXPECT_EQ(set.ignoreRegionalSettings, 0);
}

TEST(ExportSettingsDialog, CancelChangesNothing) {
  settings::CSettings settings = Settings(1);
  ui::ExportSettingsModel model(settings);
  ExportSettingsDialog dialog(model);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  Click(dialog.ignoreBox());
  QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settings.ignoreRegionalSettings, 1);
}

}  // namespace
}  // namespace orv::gui
