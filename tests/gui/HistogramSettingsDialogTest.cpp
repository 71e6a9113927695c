/*
 * Drives the histogram settings dialog through its model against real settings, checking that bin
 * limits are shown in the display unit and written back in Celsius. Opened builds the settings, a
 * scripted prompt, the model over both and the dialog over the model, in that order, then shows
 * the dialog. Type replaces a field's text by keystrokes. OK either stores the three bins in
 * functionParameters or leaves them untouched and reports through the prompt.
 */
#include "gui/dialogs/HistogramSettingsDialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"

namespace orv::gui {
namespace {

using Field = ui::HistogramSettingsModel::Field;

struct Opened {
  settings::CSettings settings{"/tmp/", sensors::BuildSensorCatalogue(6), {}};
  platform::ScriptedPrompt prompt;
  std::unique_ptr<ui::HistogramSettingsModel> model;
  std::unique_ptr<HistogramSettingsDialog> dialog;

  // celsius picks the display unit; it is set before the model is built, so the model sees it from
  // the start.
  explicit Opened(bool celsius) {
    settings.celsius = celsius ? 1 : 0;
    model = std::make_unique<ui::HistogramSettingsModel>(settings, prompt);
    dialog = std::make_unique<HistogramSettingsDialog>(*model);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  QString Shown(Field field) const { return dialog->field(field)->text(); }
  // Selecting all first makes the typed keys replace the current value instead of adding to it.
  void Type(Field field, const QString& text) {
    dialog->field(field)->selectAll();
    QTest::keyClicks(dialog->field(field), text);
  }
};

TEST(HistogramSettingsDialog, ShowsTheBinsInTheDisplayUnit) {
  Opened c(true);
  EXPECT_EQ(c.dialog->windowTitle(), QStringLiteral("Histogram settings"));
  EXPECT_TRUE(c.dialog->isModal());
  QStringList labels;
  for (auto* label : c.dialog->findChildren<QLabel*>()) labels << label->text();
  // The comparison is order sensitive, so it also fixes the order of the labels.
  EXPECT_EQ(labels, (QStringList{"First bin:", "Bin width:", "Last bin:"}));
  EXPECT_EQ(c.dialog->okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(c.dialog->cancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(c.Shown(Field::kFirstBin), QStringLiteral("-50"));
  EXPECT_EQ(c.Shown(Field::kBinWidth), QStringLiteral("10"));
  EXPECT_EQ(c.Shown(Field::kLastBin), QStringLiteral("100"));

  Opened f(false);
  // The default Celsius bins become -50*9/5+32 = -58, 10*9/5 = 18 and 100*9/5+32 = 212; the width
  // gets no offset because it is a difference.
  EXPECT_EQ(f.Shown(Field::kFirstBin), QStringLiteral("-58"));
  EXPECT_EQ(f.Shown(Field::kBinWidth), QStringLiteral("18"));
  EXPECT_EQ(f.Shown(Field::kLastBin), QStringLiteral("212"));
}

TEST(HistogramSettingsDialog, OkStoresFahrenheitBinsInCelsius) {
  Opened f(false);
  f.Type(Field::kFirstBin, QStringLiteral("14"));
  f.Type(Field::kBinWidth, QStringLiteral("4.5"));
  f.Type(Field::kLastBin, QStringLiteral("50"));
  QTest::mouseClick(f.dialog->okButton(), Qt::LeftButton);
  EXPECT_EQ(f.dialog->result(), QDialog::Accepted);
  // Slots 5 to 7 hold first bin, width and last bin in Celsius: (14-32)*5/9 = -10, 4.5*5/9 = 2.5
  // and (50-32)*5/9 = 10; NEAR allows for rounding in the conversion.
  EXPECT_NEAR(f.settings.functionParameters[5], -10.0, 1e-12);
  EXPECT_DOUBLE_EQ(f.settings.functionParameters[6], 2.5);
  EXPECT_NEAR(f.settings.functionParameters[7], 10.0, 1e-12);
  EXPECT_TRUE(f.prompt.shown().empty());
}

TEST(HistogramSettingsDialog, OkRefusesSettingsWithoutBinsAndCancelKeepsThem) {
  Opened c(true);
  // -60 lies below the default first bin of -50, so OK must refuse.
  c.Type(Field::kLastBin, QStringLiteral("-60"));
  QTest::mouseClick(c.dialog->okButton(), Qt::LeftButton);
  EXPECT_TRUE(c.dialog->isVisible());
  ASSERT_EQ(c.prompt.shown().size(), 1u);
  EXPECT_EQ(c.prompt.shown()[0].text, "The last bin must not be below the first bin.");
  // The refusal moves focus to the offending field, and nothing reaches the settings.
  EXPECT_TRUE(c.dialog->field(Field::kLastBin)->hasFocus());
  EXPECT_EQ(c.settings.functionParameters, settings::CSettings::kDefaultFunctionParameters);

  QTest::mouseClick(c.dialog->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(c.dialog->result(), QDialog::Rejected);
  EXPECT_EQ(c.settings.functionParameters, settings::CSettings::kDefaultFunctionParameters);
}

}  // namespace
}  // namespace orv::gui
