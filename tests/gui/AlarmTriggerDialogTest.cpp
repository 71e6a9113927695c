/*
 * Tests the alarm trigger dialog, which is built on a model that holds a scripted prompt and the
 * stored AlarmTriggerSettings. The five numbers of the settings are the enable flag followed by
 * the four sensors in dialog order: {1, 0, 1, 0, 1} is on, with humidity and cradle contact
 * checked. The tests check the labels and the stored values, that turning the trigger off clears
 * and disables the boxes, that OK needs at least two sensors while the trigger is on, and that
 * Cancel gives nothing.
 */
#include "gui/dialogs/AlarmTriggerDialog.h"

#include <gtest/gtest.h>

#include <QTest>
#include <array>

#include "platform/ScriptedPrompt.h"

namespace orv::gui {
namespace {

using settings::AlarmTriggerSettings;
using Sensor = ui::AlarmTriggerModel::Sensor;

// The boxes in their order on screen. This matches the labels and the last four settings fields.
constexpr std::array<Sensor, 4> kOrder = {Sensor::kInternalTemperature, Sensor::kInternalHumidity,
                                          Sensor::kExternalSensor, Sensor::kCradleContact};

// The members are declared in the order they must be built, since members are built in declaration
// order and the model takes the prompt while the dialog takes the model.
struct Opened {
  platform::ScriptedPrompt prompt;
  ui::AlarmTriggerModel model;
  AlarmTriggerDialog dialog;
  explicit Opened(const AlarmTriggerSettings& stored) : model(prompt, stored), dialog(model) {}

  void Show() {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }
  QCheckBox* Box(Sensor sensor) const { return dialog.sensorBox(sensor); }
  // Checks of the four boxes as shown, in dialog order.
  std::array<bool, 4> Shown() const {
    std::array<bool, 4> checks{};
    for (std::size_t i = 0; i < kOrder.size(); ++i) checks[i] = Box(kOrder[i])->isChecked();
    return checks;
  }
  bool AnyBoxEnabled() const {
    for (Sensor s : kOrder)
      if (Box(s)->isEnabled()) return true;
    return false;
  }
  bool AllBoxesEnabled() const {
    for (Sensor s : kOrder)
      if (!Box(s)->isEnabled()) return false;
    return true;
  }
};

TEST(AlarmTriggerDialog, ShowsTheLabelsAndTheStoredValues) {
  // The default settings are off, yet temperature and humidity are shown checked, on disabled
  // boxes.
  Opened off(AlarmTriggerSettings{});  // off, temperature and humidity checked
  EXPECT_EQ(off.dialog.windowTitle(), QStringLiteral("Alarm trigger settings dialog"));
  EXPECT_TRUE(off.dialog.isModal());
  EXPECT_EQ(off.dialog.enableBox()->text(), QStringLiteral("Enable alarm trigger "));
  const char* const labels[] = {"Internal temperature sensor", "Internal humidity sensor",
                                "External sensor", "Cradle contact"};
  for (std::size_t i = 0; i < kOrder.size(); ++i)
    EXPECT_EQ(off.Box(kOrder[i])->text(), QString::fromUtf8(labels[i]));
  EXPECT_EQ(off.dialog.okButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(off.dialog.cancelButton()->text(), QStringLiteral("Cancel"));

  EXPECT_FALSE(off.dialog.enableBox()->isChecked());
  EXPECT_EQ(off.Shown(), (std::array<bool, 4>{true, true, false, false}));
  EXPECT_FALSE(off.AnyBoxEnabled());

  // The first field turns the trigger on and enables every box. The others check humidity and
  // cradle contact.
  Opened on(AlarmTriggerSettings{1, 0, 1, 0, 1});
  EXPECT_TRUE(on.dialog.enableBox()->isChecked());
  EXPECT_EQ(on.Shown(), (std::array<bool, 4>{false, true, false, true}));
  EXPECT_TRUE(on.AllBoxesEnabled());
}

TEST(AlarmTriggerDialog, UncheckingTheTriggerClearsAndDisablesTheBoxes) {
  Opened o(AlarmTriggerSettings{1, 1, 1, 1, 1});
  o.Show();
  // Unchecking clears every box in the model as well (checkedCount is 0). Checking again enables
  // the boxes but does not bring back the old checks.
  QTest::mouseClick(o.dialog.enableBox(), Qt::LeftButton);
  EXPECT_FALSE(o.dialog.enableBox()->isChecked());
  EXPECT_EQ(o.Shown(), (std::array<bool, 4>{}));
  EXPECT_FALSE(o.AnyBoxEnabled());
  EXPECT_EQ(o.model.checkedCount(), 0);

  QTest::mouseClick(o.dialog.enableBox(), Qt::LeftButton);
  EXPECT_TRUE(o.AllBoxesEnabled());
  EXPECT_EQ(o.Shown(), (std::array<bool, 4>{}));
  QTest::mouseClick(o.Box(Sensor::kExternalSensor), Qt::LeftButton);
  EXPECT_TRUE(o.Box(Sensor::kExternalSensor)->isChecked());
  EXPECT_TRUE(o.model.checked(Sensor::kExternalSensor));
}

// With only the cradle contact checked, OK shows the message once, keeps the dialog open, chooses
// nothing and leaves the check in place.
TEST(AlarmTriggerDialog, OkWithOneSensorStaysOpenUntilASecondIsChecked) {
  Opened o(AlarmTriggerSettings{0, 0, 0, 0, 0});
  o.Show();
  QTest::mouseClick(o.dialog.enableBox(), Qt::LeftButton);
  QTest::mouseClick(o.Box(Sensor::kCradleContact), Qt::LeftButton);
  QTest::mouseClick(o.dialog.okButton(), Qt::LeftButton);
  ASSERT_EQ(o.prompt.shown().size(), 1u);
  EXPECT_EQ(o.prompt.shown()[0].text,
            "Please select at least two sensors to enable the alarm triggering feature");
  EXPECT_TRUE(o.dialog.isVisible());
  EXPECT_FALSE(o.dialog.chosen().has_value());
  EXPECT_EQ(o.Shown(), (std::array<bool, 4>{false, false, false, true}));

  QTest::mouseClick(o.Box(Sensor::kInternalHumidity), Qt::LeftButton);
  QTest::mouseClick(o.dialog.okButton(), Qt::LeftButton);
  EXPECT_EQ(o.dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(o.dialog.isVisible());
  EXPECT_EQ(o.dialog.chosen(), (AlarmTriggerSettings{1, 0, 1, 0, 1}));
  EXPECT_EQ(o.prompt.shown().size(), 1u);
}

TEST(AlarmTriggerDialog, OkWithTheTriggerOffAndCancel) {
  {
    Opened o(AlarmTriggerSettings{1, 1, 0, 0, 0});
    o.Show();
    // Starting from one checked sensor and turning the trigger off gives all zeros without a
    // message, because the two-sensor rule applies only while the trigger is on.
    QTest::mouseClick(o.dialog.enableBox(), Qt::LeftButton);
    QTest::mouseClick(o.dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(o.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(o.dialog.chosen(), (AlarmTriggerSettings{0, 0, 0, 0, 0}));
    EXPECT_TRUE(o.prompt.shown().empty());
  }
  Opened o(AlarmTriggerSettings{1, 1, 1, 0, 0});
  o.Show();
  // Changes made before Cancel are dropped, and chosen stays empty.
  QTest::mouseClick(o.dialog.enableBox(), Qt::LeftButton);
  QTest::mouseClick(o.dialog.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(o.dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(o.dialog.isVisible());
  EXPECT_FALSE(o.dialog.chosen().has_value());
  EXPECT_TRUE(o.prompt.shown().empty());
}

}  // namespace
}  // namespace orv::gui
