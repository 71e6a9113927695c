/*
 * Tests the Display Properties dialog against an in-memory settings store. The dialog shows the
 * stored decimals for temperature (2), humidity (1) and external (3), and date order button 2 is
 * checked. A typed decimals value is clamped to 0..4 when its field loses focus or when OK is
 * pressed. Arrow steps stop at those same bounds. Cancel leaves the store unsaved, and OK saves
 * exactly once.
 */
#include "gui/dialogs/DisplayPropertiesDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace orv::gui {
namespace {

// Finds a button by its visible text and returns null when no button matches, so the tests can
// reach the dialog's OK and Cancel without accessors.
QPushButton* ButtonNamed(QDialog& dialog, const QString& text) {
  for (auto* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// Selecting all first makes the typed keys replace the spin box's current text instead of being
// inserted beside it.
void Type(DecimalsSpinBox* field, const QString& text) {
  auto* edit = field->findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST(DisplayPropertiesDialog, ShowsTheStoredValuesAndLabels) {
  ui::InMemoryDisplaySettingsStore store;
  DisplayPropertiesDialog dialog(store);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Display Properties"));
  EXPECT_EQ(dialog.temperatureField()->text(), QStringLiteral("2"));
  EXPECT_EQ(dialog.humidityField()->text(), QStringLiteral("1"));
  EXPECT_EQ(dialog.externalField()->text(), QStringLiteral("3"));
  EXPECT_EQ(dialog.dateOrderGroup()->checkedId(), 2);
  QStringList labels;
  for (auto* b : dialog.dateOrderGroup()->buttons()) labels << b->text();
  EXPECT_EQ(labels, (QStringList{"dd-mm-yy  (24-03-02)", "mm-dd-yy (03-24-02)",
                                 "dd-mmm-yy (02-Mar-02)", "mmm-dd-yy (Mar-02-02)"}));
}

TEST(DisplayPropertiesDialog, TypedValueIsClampedOnFocusLossAndSpinStopsAtFour) {
  ui::InMemoryDisplaySettingsStore store;
  DisplayPropertiesDialog dialog(store);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.temperatureField()->setFocus();
  Type(dialog.temperatureField(), QStringLiteral("9"));
  EXPECT_EQ(dialog.temperatureField()->text(), QStringLiteral("9"));
  dialog.humidityField()->setFocus();  // the temperature field loses the focus
  EXPECT_EQ(dialog.temperatureField()->text(), QStringLiteral("4"));

  // At the maximum of 4 a further step keeps 4. Humidity's 1 stepped by -3 stops at 0 instead of
  // reaching -2.
  dialog.temperatureField()->stepBy(1);
  EXPECT_EQ(dialog.temperatureField()->text(), QStringLiteral("4"));
  dialog.humidityField()->stepBy(-3);
  EXPECT_EQ(dialog.humidityField()->text(), QStringLiteral("0"));
}

TEST(DisplayPropertiesDialog, OkStoresClampedValuesAndCancelStoresNothing) {
  ui::InMemoryDisplaySettingsStore store;
  {
    DisplayPropertiesDialog dialog(store);
    dialog.show();
    dialog.externalField()->setFocus();
    Type(dialog.externalField(), QStringLiteral("-7"));
    dialog.dateOrderGroup()->button(3)->click();
    QTest::mouseClick(ButtonNamed(dialog, QStringLiteral("Cancel")), Qt::LeftButton);
  }
  EXPECT_EQ(store.saves(), 0);
  EXPECT_EQ(store.Get(), ui::DisplaySettings{});

  DisplayPropertiesDialog dialog(store);
  dialog.show();
  dialog.externalField()->setFocus();
  Type(dialog.externalField(), QStringLiteral("77"));  // still focused when OK is pressed
  dialog.dateOrderGroup()->button(0)->click();
  ButtonNamed(dialog, QStringLiteral("OK"))->click();
  EXPECT_EQ(store.saves(), 1);
  // Temperature and humidity keep their shown 2 and 1, the focused external field's 77 is clamped
  // to 4 by OK itself, and date order takes button 0.
  EXPECT_EQ(store.Get(), (ui::DisplaySettings{2, 1, 4, 0}));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace orv::gui
