// The meters' panels: where they lie, what their gauges point at and what their texts say.
#include "ui/MeterPanels.h"

#include <gtest/gtest.h>

#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "ui/ViewLayoutStates.h"

namespace orv::ui {
namespace {

namespace type = sensors::sensor_type;

TEST(MeterPanels, LayoutIsTwoRowsOfThreeAtAnySize) {
  // 67 columns: gap 1, panel 21; the first row is 10/23 of the height, the second starts H/92
  // below it and ends 65 pixels above the bottom.
  const auto small = MeterPanels::Layout(1340, 600);
  EXPECT_EQ(small[0], (PanelRect{20, 0, 420, 260}));
  EXPECT_EQ(small[1], (PanelRect{460, 0, 420, 260}));
  EXPECT_EQ(small[2], (PanelRect{900, 0, 420, 260}));
  EXPECT_EQ(small[3], (PanelRect{20, 266, 420, 269}));
  EXPECT_EQ(small[5], (PanelRect{900, 266, 420, 269}));

  // At 3800 by 2000 a column is 3800/67, so the gap truncates to 56 and the panel to 1191, putting
  // panel 4 at 56+1191+56 = 1303. The first row is 869 high. The second row starts 2000/92 = 21
  // below it at 890 and ends at 2000-65 = 1935, so it is 1045 high.
  const auto large = MeterPanels::Layout(3800, 2000);
  EXPECT_EQ(large[0], (PanelRect{56, 0, 1191, 869}));
  EXPECT_EQ(large[2], (PanelRect{2550, 0, 1191, 869}));
  EXPECT_EQ(large[4], (PanelRect{1303, 890, 1191, 1045}));
}

TEST(MeterPanels, APanelShowsCradlesOfItsPageOnly) {
  MeterPanels panels;
  const sensors::SensorCatalogue catalogue = sensors::BuildSensorCatalogue(6);
  MeterUnit unit;
  unit.comment = "Freezer";
  // Cradle 7 lies outside the page as it starts, so it has no panel and Show leaves panel 0
  // offline.
  EXPECT_EQ(panels.PanelFor(7), nullptr);
  panels.Show(7, &unit, catalogue, nullptr);  // ignored
  EXPECT_EQ(panels.panel(0).state(), PanelState::kOffline);

  // With first cradle 7, cradles 7 to 12 map to panels 0 to 5, and 13 has no panel.
  panels.SetFirstCradle(7);
  ASSERT_EQ(panels.PanelFor(7), &panels.panel(0));
  EXPECT_EQ(panels.PanelFor(12), &panels.panel(5));
  EXPECT_EQ(panels.PanelFor(13), nullptr);
  panels.Show(7, &unit, catalogue, nullptr);
  // The title is "ID ", the cradle number, " : " and the unit's comment.
  EXPECT_EQ(panels.panel(0).title(), "ID 7 : Freezer");
  EXPECT_EQ(panels.panel(0).state(), PanelState::kOnline);
}

TEST(MeterPanels, PanelStatesAndTheirColours) {
  CradlePanelModel p;
  p.SetCradle(3);
  // A fresh panel is disabled and draws value and alarm in the same colour, 0x959595, which going
  // offline brings back below.
  EXPECT_FALSE(p.enabled());
  EXPECT_EQ(p.valueColour(), 0x959595u);
  EXPECT_EQ(p.highAlarmColour(), 0x959595u);

  p.SetPanelState(PanelState::kOnline, true);
  p.SetTitle("Office");
  p.SetTimeText("13-Dec-26 08:00:00");
  p.SetBatteries(3.4, 3.1);
  p.ShowReading({type::kInternalTemperature, 21.5, -40, 80, -10, 30, "°C", {}, {}});
  EXPECT_TRUE(p.enabled());
  EXPECT_TRUE(p.labelsShown());
  EXPECT_TRUE(p.contactShown());
  EXPECT_EQ(p.contactText(), "Open");
  EXPECT_EQ(p.valueColour(), 0x31D22Du);
  EXPECT_EQ(p.highAlarmColour(), 0x0000FFu);
  EXPECT_FALSE(p.connectionLost());

  // Losing the connection keeps the last reading on its gauge.
  p.SetPanelState(PanelState::kConnectionLost, false);
  EXPECT_TRUE(p.connectionLost());
  EXPECT_EQ(p.gauge(0).ValueText(), "21.5 °C");  // the last reading stays

  // Going offline clears title, time and every gauge pointer and text, and restores the offline
  // colour.
  p.SetPanelState(PanelState::kOffline, false);
  EXPECT_FALSE(p.online());
  EXPECT_EQ(p.title(), "");
  EXPECT_EQ(p.timeText(), "");
  EXPECT_FALSE(p.gauge(0).value);
  EXPECT_FALSE(p.gauge(0).highAlarm);
  EXPECT_EQ(p.gauge(0).ValueText(), "");
  EXPECT_EQ(p.valueColour(), 0x959595u);
}

TEST(MeterPanels, AlarmPointersAtTheScaleEndsOrBeyondMeanNoAlarm) {
  struct Case {
    int sensorType;
    double scaleLow, scaleHigh, alarmLow, alarmHigh;
    MeterPointer low, high;
  };
  // A level equal to a scale end gives no pointer, as the second case shows. Light keeps only its
  // low pointer although 12000 lies inside 0..20000.
  const Case cases[] = {
      {type::kInternalTemperature, -40, 80, -10, 30, -10.0, 30.0},
      {type::kInternalTemperature, -40, 80, -40, 80, std::nullopt, std::nullopt},
      {type::kHumidity, 0, 100, 10, 9999, 10.0, std::nullopt},
      {type::kLight, 0, 20000, 4, 12000, 4.0, std::nullopt},
      // A level past its end of the scale cannot be drawn there either.
      {type::kExternalTemperature, -50, 110, -999999, 999999, std::nullopt, std::nullopt},
      // Two-state inputs: -1 hides, 0 and 1 sit just inside the 0..1 scale.
      {type::kExternalContact, 0, 1, -1, 1, std::nullopt, 0.95},
      {type::kExternalContact, 0, 1, 0, -1, 0.05, std::nullopt},
      {type::kExternalContact, 0, 1, 1, 0, 0.95, 0.05},
  };
  for (const Case& c : cases) {
    CradlePanelModel p;
    p.SetPanelState(PanelState::kOnline, false);
    p.ShowReading(
        {c.sensorType, 1.0, c.scaleLow, c.scaleHigh, c.alarmLow, c.alarmHigh, {}, "Off", "On"});
    // GaugeOf gives the gauge slot a sensor type is drawn on, so each case reads the gauge its
    // reading went to.
    const MeterGauge& g = p.gauge(CradlePanelModel::GaugeOf(c.sensorType));
    EXPECT_EQ(g.lowAlarm, c.low) << c.sensorType << " " << c.alarmLow;
    EXPECT_EQ(g.highAlarm, c.high) << c.sensorType << " " << c.alarmHigh;
  }
}

TEST(MeterPanels, ValueTextsInBothUnitsKeepTheUnitBelowNineCharacters) {
  struct Case {
    int sensorType;
    double value;
    const char* unit;
    bool celsius;
    const char* text;
  };
  // Decimals {2,1,3} give temperature two places, humidity one and current three, with trailing
  // zeros dropped, so 55.56 % shows as 55.6. Any text of nine characters or more loses its unit.
  // -18.25 °C is -18.25*1.8+32 = -0.85 °F, eight characters, so it keeps " °F". The °C value built
  // from (123.45-32)/1.8 reads 123.45 °F and drops its unit.
  const Case cases[] = {
      {type::kInternalTemperature, 21.5, "", true, "21.5 °C"},
      {type::kInternalTemperature, 21.5, "", false, "70.7 °F"},
      {type::kInternalTemperature, -18.25, "", true, "-18.25"},  // 9 characters with " °C"
      {type::kInternalTemperature, -18.25, "", false, "-0.85 °F"},
      {type::kExternalTemperature, (123.45 - 32.0) / 1.8, "", false, "123.45"},
      {type::kExternalTemperature, 50.0, "", true, "50 °C"},
      {type::kHumidity, 55.56, "%", true, "55.6 %"},
      {type::kCurrent, 12.345, "mA", true, "12.345"},
      {type::kCurrent, 2.5, "mA", false, "2.5 mA"},
  };
  for (const Case& c : cases) {
    CradlePanelModel p;
    p.SetDecimals({2, 1, 3});
    p.SetDisplayUnit(c.celsius);
    p.ShowReading({c.sensorType, c.value, -50, 150, -50, 150, c.unit, {}, {}});
    EXPECT_EQ(p.gauge(CradlePanelModel::GaugeOf(c.sensorType)).ValueText(), c.text)
        << c.value << (c.celsius ? " C" : " F");
  }
}

TEST(MeterPanels, TogglingTheUnitChangesTextsAndScaleLabelsWithoutNewReadings) {
  MeterPanels panels;
  const sensors::SensorCatalogue catalogue = sensors::BuildSensorCatalogue(10);
  storage::DataSetRecord t;
  t.sensorType = type::kInternalTemperature;
  t.values = std::vector<float>{0.0F, 20.0F};
  t.lowAlarm = -10.0F;
  t.highAlarm = 30.0F;
  storage::DataSetRecord probe = t;
  probe.sensorType = type::kExternalTemperature;
  probe.values = std::vector<float>{100.0F};
  MeterUnit unit;
  // Each channel pairs a record with its scale low and high; the gauge shows the record's last
  // value, 20 of {0, 20}.
  unit.channels = {{&t, -40, 80}, {&probe, -50, 110}};
  // Cradle 2 lands on panel 1, as the page starts at cradle 1 unless SetFirstCradle moves it.
  panels.Show(2, &unit, catalogue, nullptr);
  const CradlePanelModel& p = panels.panel(1);
  EXPECT_EQ(p.gauge(0).ValueText(), "20 °C");
  EXPECT_EQ(p.gauge(0).LabelFormat(), "");
  EXPECT_EQ(p.gauge(2).label, "Ext. Temp.");
  EXPECT_EQ(p.gauge(1).value, std::nullopt);  // no humidity channel

  // Switching to °F redraws the texts from the readings already held: 20 °C gives 20*1.8+32 = 68,
  // and the probe's 100 °C gives 212.
  panels.SetDisplayUnit(false);
  EXPECT_EQ(p.gauge(0).ValueText(), "68 °F");
  // The label format is the conversion applied to the °C scale labels, and it is empty while °C is
  // shown.
  EXPECT_EQ(p.gauge(0).LabelFormat(), "*1.8+32");
  EXPECT_EQ(p.gauge(2).ValueText(), "212 °F");
  // The scale stays in °C; its labels read in °F.
  EXPECT_EQ(p.gauge(0).scaleLow, -40.0);
}

TEST(MeterPanels, ContactStatesAndTexts) {
  const sensors::SensorCatalogue catalogue = sensors::BuildSensorCatalogue(10);
  sensors::CSensorsDefinition users;
  // AddSlot returns the index that SetSlot and a record's userSlot refer to.
  const std::uint8_t slot = users.AddSlot("Door");
  sensors::CSensorsDefinition::SlotValues door;
  door.name = "Door";
  door.baseType = type::kExternalContact;
  door.openText = "Shut";
  door.closeText = "Ajar";
  users.SetSlot(slot, door);

  storage::DataSetRecord input;
  input.sensorType = type::kExternalContact;
  input.values = std::vector<float>{1.0F};
  storage::DataSetRecord cradle;
  cradle.sensorType = type::kCradleContact;
  cradle.values = std::vector<float>{1.0F};
  MeterUnit unit;
  unit.usesContact = true;
  unit.channels = {{&input, 0, 1}, {&cradle, 0, 1}};

  MeterPanels panels;
  panels.Show(1, &unit, catalogue, &users);
  const CradlePanelModel& p = panels.panel(0);
  EXPECT_EQ(p.gauge(2).ValueText(), "Close");  // no user sensor: the catalogue's texts
  // The cradle-contact channel's 1 reads as closed, with the text "Close".
  EXPECT_TRUE(p.contactClosed());
  EXPECT_EQ(p.contactText(), "Close");

  // Pointing the input at the user slot swaps the catalogue's texts for the slot's: 0 shows its
  // openText, "Shut", and 1 its closeText, "Ajar".
  input.userSlot = slot;
  (*input.values)[0] = 0.0F;
  (*cradle.values)[0] = 0.0F;
  panels.Show(1, &unit, catalogue, &users);
  EXPECT_EQ(p.gauge(2).ValueText(), "Shut");
  EXPECT_EQ(p.contactText(), "Open");
  (*input.values)[0] = 1.0F;
  panels.Show(1, &unit, catalogue, &users);
  EXPECT_EQ(p.gauge(2).ValueText(), "Ajar");
  // With user texts the contact scale still tops out at 1.
  EXPECT_EQ(p.gauge(2).scaleHigh, 1.0);
}

TEST(MeterPanels, LayoutCommandsNoteTheLayoutInTheSettings) {
  settings::CSettings s("/tmp/", sensors::BuildSensorCatalogue(6),
                        analysis::DateTime::FromFields(2026, 12, 13));
  s.ApplyStartupLayout();
  // The chosen layout's state becomes 3 and each other layout's state 0.
  StoreViewLayout(s, ViewLayout::kCradleMap);
  EXPECT_EQ(s.viewLayoutState1, 0);
  EXPECT_EQ(s.metersLayoutState, 0);
  EXPECT_EQ(s.cradleMapLayoutState, 3);
  StoreViewLayout(s, ViewLayout::kMultipleGraphs);
  EXPECT_EQ(s.multiGraphLayoutState, 3);
  EXPECT_EQ(s.cradleMapLayoutState, 0);
  s.viewLayoutState1 = 5;
  StoreViewLayout(s, ViewLayout::kMeters);
  EXPECT_EQ(s.viewLayoutState1, 5);  // only the offline graph clears it
  EXPECT_EQ(s.metersLayoutState, 3);
  EXPECT_EQ(s.multiGraphLayoutState, 0);
  StoreViewLayout(s, ViewLayout::kOfflineGraph);
  EXPECT_EQ(s.viewLayoutState1, 0);
  EXPECT_EQ(s.metersLayoutState, 0);
}

}  // namespace
}  // namespace orv::ui
