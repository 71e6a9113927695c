/*
 * Tests the functions' parameters dialog through its model, with a ScriptedPrompt that records any
 * message instead of showing it. The dialog lays out five fields in two group boxes and fills them
 * from functionParameters whatever the display unit. If a field holds a non-number, OK shows
 * "Please enter a number.", keeps the dialog open and puts the focus on that field. In that case
 * nothing is stored. Valid values are written on OK, and Cancel writes nothing and prompts
 * nothing.
 */
#include "gui/dialogs/FunctionParametersDialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"

namespace orv::gui {
namespace {

using Field = ui::FunctionParametersModel::Field;

// Collects the labels' texts in findChildren order, which the tests compare against the on-screen
// order inside a group.
QStringList Texts(const QList<QLabel*>& labels) {
  QStringList out;
  for (auto* label : labels) out << label->text();
  return out;
}

// Members are built in declaration order: the model takes references to settings and prompt, and
// the dialog takes one to the model. Destruction runs in reverse, so the dialog goes first and the
// settings it refers to go last.
struct Opened {
  settings::CSettings settings{"/tmp/", sensors::BuildSensorCatalogue(6), {}};
  platform::ScriptedPrompt prompt;
  std::unique_ptr<ui::FunctionParametersModel> model;
  std::unique_ptr<FunctionParametersDialog> dialog;

  // celsius is set before the model is made, so the model reads the chosen display unit from the
  // start.
  explicit Opened(bool celsius) {
    settings.celsius = celsius ? 1 : 0;
    model = std::make_unique<ui::FunctionParametersModel>(settings, prompt);
    dialog = std::make_unique<FunctionParametersDialog>(*model);
  }
  void Show() {
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  }
  // Selecting all before typing makes the keys replace the field's text, so "8" after "8 C" leaves
  // just "8".
  void Type(Field field, const QString& text) {
    dialog->field(field)->selectAll();
    QTest::keyClicks(dialog->field(field), text);
  }
};

TEST(FunctionParametersDialog, ShowsTheParametersInCelsiusUnderTheirGroups) {
  Opened o(false);  // a Fahrenheit display changes nothing here
  FunctionParametersDialog& d = *o.dialog;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Functions' Parameters Dialog"));
  EXPECT_TRUE(d.isModal());
  const auto groups = d.findChildren<QGroupBox*>();
  ASSERT_EQ(groups.size(), 2);
  EXPECT_EQ(groups[0]->title(), QStringLiteral("MKT (Mean Kinetic Temperature)"));
  EXPECT_EQ(Texts(groups[0]->findChildren<QLabel*>()),
            (QStringList{"Activation energy:", "Low Limit:", "High Limit:"}));
  EXPECT_EQ(groups[1]->title(), QStringLiteral("FO Pasteurization"));
  EXPECT_EQ(Texts(groups[1]->findChildren<QLabel*>()),
            (QStringList{"Reference temperature:", "Temperature Of bacterium death:"}));
  // Field values 0 to 4 index the five fields in this order, which is the order of the first five
  // functionParameters entries.
  const QStringList shown = {"100", "0", "20", "121.1", "10"};
  for (int i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(d.field(static_cast<Field>(i))->text(), shown[i]) << i;
  }
  EXPECT_EQ(d.okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(d.cancelButton()->text(), QStringLiteral("Cancel"));
}

TEST(FunctionParametersDialog, OkRefusesANonNumberAndThenStoresTheValues) {
  Opened o(true);
  o.Show();
  o.Type(Field::kLowLimit, QStringLiteral("2"));
  // "8 C" does not parse as a number, so the OK below must be refused.
  o.Type(Field::kHighLimit, QStringLiteral("8 C"));
  QTest::mouseClick(o.dialog->okButton(), Qt::LeftButton);
  EXPECT_TRUE(o.dialog->isVisible());
  ASSERT_EQ(o.prompt.shown().size(), 1u);
  EXPECT_EQ(o.prompt.shown()[0].text, "Please enter a number.");
  EXPECT_TRUE(o.dialog->field(Field::kHighLimit)->hasFocus());
  EXPECT_EQ(o.settings.functionParameters, settings::CSettings::kDefaultFunctionParameters);

  o.Type(Field::kHighLimit, QStringLiteral("8"));
  QTest::mouseClick(o.dialog->okButton(), Qt::LeftButton);
  EXPECT_EQ(o.dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(o.dialog->isVisible());
  // Only the low and high limits changed, from the shown 0 and 20 to 2 and 8. The three entries
  // after the five fields are not on the dialog.
  EXPECT_EQ(o.settings.functionParameters,
            (std::array<double, 8>{100.0, 2.0, 8.0, 121.1, 10.0, -50.0, 10.0, 100.0}));
}

TEST(FunctionParametersDialog, CancelKeepsTheStoredValues) {
  Opened o(true);
  o.Show();
  o.Type(Field::kActivationEnergy, QStringLiteral("50"));
  QTest::mouseClick(o.dialog->cancelButton(), Qt::LeftButton);
  EXPECT_EQ(o.dialog->result(), QDialog::Rejected);
  EXPECT_EQ(o.settings.functionParameters, settings::CSettings::kDefaultFunctionParameters);
  EXPECT_TRUE(o.prompt.shown().empty());
}

}  // namespace
}  // namespace orv::gui
