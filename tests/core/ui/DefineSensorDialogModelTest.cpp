/*
 * Tests DefineSensorDialogModel, which edits user sensor slots stored in a CSensorsDefinition. Its
 * public fields (name, unit, symbol, base index and four value strings) belong to the slot shown.
 * Add, SelectRow and Accept first store the shown slot. They refuse to go on while its value pairs
 * are out of order, reporting the problem through the prompt. Changing the base fills the values
 * with that base's range.
 */
#include "ui/DefineSensorDialogModel.h"

#include <gtest/gtest.h>

#include "platform/ScriptedPrompt.h"

namespace orv::ui {
namespace {

namespace st = sensors::sensor_type;
using D = DefineSensorDialogModel;

class DefineSensorTest : public ::testing::Test {
 protected:
  // Each call builds a new model over the fixture's shared definition, so slots stored by one
  // model are what the next one shows.
  D Make(bool firstGeneration = false) {
    // The link's sensor list: internal ones, then the external inputs in its own order.
    return D(defs_, {1, 2, 6, 5, 7, 4}, sensors::BuildSensorCatalogue(10), calibration_,
             firstGeneration, prompt_);
  }
  // The four strings are, in order, base 1, base 2, new 1 and new 2.
  static void SetValues(D& d, const char* b1, const char* b2, const char* n1, const char* n2) {
    d.values = {b1, b2, n1, n2};
  }

  sensors::CSensorsDefinition defs_;
  sensors::CSensorCalibration calibration_;
  platform::ScriptedPrompt prompt_;
};

TEST_F(DefineSensorTest, OffersTheThreeBasesAndStartsEmpty) {
  D d = Make();
  ASSERT_EQ(d.bases().size(), 3U);
  EXPECT_EQ(d.bases()[0].text, "Ext. Current 0 - 20mA");
  EXPECT_EQ(d.bases()[1].text, "Ext. Contact");
  EXPECT_EQ(d.bases()[2].text, "Ext. Voltage 0 - 10V");
  EXPECT_EQ(D::SymbolNames(),
            (std::vector<std::string>{"EXT", "°C", "°F", "%RH", "pH", "mS", "V", "mA"}));
  EXPECT_FALSE(d.FieldsEnabled());
  EXPECT_TRUE(d.SlotNames().empty());
}

TEST_F(DefineSensorTest, AddedSlotStartsOnTheFirstBaseWithItsRange) {
  D d = Make();
  // Add shows a new slot with the default name on the first base and its 0–20 range; ChangeBase(2)
  // swaps in the 0–10 range.
  ASSERT_TRUE(d.Add());
  EXPECT_TRUE(d.FieldsEnabled());
  EXPECT_EQ(d.SlotNames(), std::vector<std::string>{"New Sensor"});
  EXPECT_EQ(d.name, "New Sensor");
  EXPECT_EQ(d.baseIndex, 0);
  EXPECT_EQ(d.values, (std::array<std::string, 4>{"0", "20", "0", "20"}));
  d.ChangeBase(2);
  EXPECT_EQ(d.values, (std::array<std::string, 4>{"0", "10", "0", "10"}));

  d.name = "Level";
  d.unit = "cm";
  d.symbol = 0;
  SetValues(d, "0", "10", "0", "100");
  // Accept writes the fields into slot 0: base index 2 is stored as kVoltage10 and the strings are
  // stored as doubles.
  ASSERT_TRUE(d.Accept());
  const sensors::CSensorsDefinition::Slot& s = defs_.slot(0);
  EXPECT_EQ(s.name, "Level");
  EXPECT_EQ(s.unit, "cm");
  EXPECT_EQ(s.baseType, st::kVoltage10);
  EXPECT_DOUBLE_EQ(s.newValue2, 100.0);
}

TEST_F(DefineSensorTest, StoringChecksTheOrderOfBothPairs) {
  D d = Make();
  ASSERT_TRUE(d.Add());
  ASSERT_TRUE(d.Add());  // the first is stored with its range, the second is shown
  EXPECT_EQ(d.shownRow(), 1);
  struct Case {
    const char *b1, *b2, *n1, *n2;
    const char* message;
  };
  // Each case breaks strict ascending order in one pair. Accept, SelectRow and Add are each
  // refused and show a prompt, so three appear, the first naming the order that failed, and row 1
  // stays shown.
  const Case cases[] = {
      {"4", "4", "0", "50", D::kVoltOrder},  // equal base values are refused too
      {"20", "4", "0", "50", D::kVoltOrder},
      {"4", "20", "50", "50", D::kValueOrder},
      {"4", "20", "50", "0", D::kValueOrder},
  };
  for (const Case& c : cases) {
    prompt_.Clear();
    SetValues(d, c.b1, c.b2, c.n1, c.n2);
    EXPECT_FALSE(d.Accept());
    EXPECT_FALSE(d.SelectRow(0));  // the dialog stays on the slot
    EXPECT_FALSE(d.Add());
    EXPECT_EQ(d.shownRow(), 1);
    ASSERT_EQ(prompt_.shown().size(), 3U);
    EXPECT_EQ(prompt_.shown()[0].text, c.message);
  }
  SetValues(d, "4", "20", "0", "50");
  // With valid values, SelectRow stores slot 1 before moving to row 0.
  EXPECT_TRUE(d.SelectRow(0));
  EXPECT_DOUBLE_EQ(defs_.slot(1).baseValue1, 4.0);
}

TEST_F(DefineSensorTest, ContactBaseNamesTheStates) {
  D d = Make();
  ASSERT_TRUE(d.Add());
  d.symbol = 3;
  // The contact base hides unit and symbol, resets the symbol to 0 and fills in state names. New
  // names may have 5 characters and base names 10, and on Accept the two new values become the
  // open and close texts.
  d.ChangeBase(1);
  EXPECT_FALSE(d.UnitVisible());
  EXPECT_FALSE(d.SymbolVisible());
  EXPECT_EQ(d.symbol, 0);
  EXPECT_EQ(d.values, (std::array<std::string, 4>{"Open", "Close", "Open", "Close"}));
  EXPECT_EQ(d.ValueLimit(D::kNew1), 5U);
  EXPECT_EQ(d.ValueLimit(D::kBase1), 10U);
  d.values[D::kNew1] = "Shut";
  d.values[D::kNew2] = "Ajar";
  ASSERT_TRUE(d.Accept());
  EXPECT_EQ(defs_.slot(0).openText, "Shut");
  EXPECT_EQ(defs_.slot(0).closeText, "Ajar");
  EXPECT_EQ(defs_.slot(0).baseType, st::kExternalContact);

  // A new model shows the stored open and close names in the new-value fields.
  D again = Make();  // shown again with its own names
  EXPECT_EQ(again.values, (std::array<std::string, 4>{"Open", "Close", "Shut", "Ajar"}));
  EXPECT_FALSE(Make(true).SymbolVisible());
}

TEST_F(DefineSensorTest, ShowsSlotsWithThreeDecimalsAndRemoves) {
  sensors::CSensorsDefinition::SlotValues v;
  v.name = "Flow";
  v.unit = "l/s";
  v.baseType = st::kCurrent;
  v.baseValue1 = 4;
  v.baseValue2 = 20;
  v.newValue1 = 0.12345;
  v.newValue2 = 50;
  v.symbol = 7;
  (void)defs_.AddSlot("x");
  (void)defs_.AddSlot("y");
  defs_.SetSlot(1, v);
  // Removing slot 0 leaves only slot 1, which is shown with three decimals at most (0.12345
  // becomes 0.123) and whole numbers without decimals.
  defs_.RemoveSlot(0);

  D d = Make();
  EXPECT_EQ(d.slots(), std::vector<std::uint8_t>{1});
  EXPECT_EQ(d.name, "Flow");
  EXPECT_EQ(d.symbol, 7);
  EXPECT_EQ(d.baseIndex, 0);
  EXPECT_EQ(d.values, (std::array<std::string, 4>{"4", "20", "0.123", "50"}));

  // Add takes the lowest free slot, 0, which lists first and is shown.
  ASSERT_TRUE(d.Add());  // takes the free slot 0, listed first
  EXPECT_EQ(d.slots(), (std::vector<std::uint8_t>{0, 1}));
  EXPECT_EQ(d.shownRow(), 0);
  // Remove deletes the shown slot and shows the remaining one; removing the last disables the
  // fields.
  d.Remove();
  EXPECT_FALSE(defs_.IsDefined(0));
  EXPECT_EQ(d.name, "Flow");
  d.Remove();
  EXPECT_FALSE(d.FieldsEnabled());
}

TEST_F(DefineSensorTest, SixteenthAddDoesNothing) {
  D d = Make();
  // Adding is refused once every one of the kUserSlotCount slots is taken, and the list does not
  // grow.
  for (int i = 0; i < sensors::kUserSlotCount; ++i) ASSERT_TRUE(d.Add()) << i;
  const std::size_t rows = d.SlotNames().size();
  EXPECT_FALSE(d.Add());
  EXPECT_EQ(d.SlotNames().size(), rows);
}

}  // namespace
}  // namespace orv::ui
