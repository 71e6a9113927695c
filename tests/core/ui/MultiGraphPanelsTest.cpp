// The multiple graphs' rules: where the six panels lie, which panel shows a cradle, the states'
// looks, the contact axes, which channel the alarm-level list picks and where the cursor starts.
#include "ui/MultiGraphPanels.h"

#include <gtest/gtest.h>

#include <numeric>

#include "sensors/SensorTypes.h"

namespace orv::ui::multi_graph {
namespace {

namespace type = sensors::sensor_type;

TEST(MultiGraphPanels, LayoutIsTwoRowsOfThreeWithStripAndBanner) {
  // W = 1340: c = 20, a = 420; H = 920: d = 450, the second row from 460 to 910.
  const auto panels = Layout(1340, 920);
  EXPECT_EQ(panels[0], (PanelRect{20, 10, 420, 440}));
  EXPECT_EQ(panels[1], (PanelRect{460, 10, 420, 440}));
  EXPECT_EQ(panels[2], (PanelRect{900, 10, 420, 440}));
  EXPECT_EQ(panels[3], (PanelRect{20, 460, 420, 450}));
  EXPECT_EQ(panels[5], (PanelRect{900, 460, 420, 450}));

  // Without a strip the chart fills the panel and the indicator is centred in it: the panel's
  // centre is (230, 230), so a 360 by 80 box starts at (50, 190).
  const PanelParts plain = PartsOf(panels[0], false);
  EXPECT_EQ(plain.chart, panels[0]);
  EXPECT_EQ(plain.strip, PanelRect{});
  EXPECT_EQ(plain.indicator, (PanelRect{50, 190, 360, 80}));
  // With a strip, its 17 pixels come off the chart's bottom: the chart is 450-17 = 433 high and
  // the strip starts at 460+433 = 893.
  const PanelParts strip = PartsOf(panels[3], true);
  EXPECT_EQ(strip.chart, (PanelRect{20, 460, 420, 433}));
  EXPECT_EQ(strip.strip, (PanelRect{20, 893, 420, 17}));
}

TEST(MultiGraphPanels, OnlyCradlesOfThePageHaveAPanel) {
  // PanelOf(cradle, first) gives cradle minus first when that lies in 0..5, else nullopt. With
  // first 7, cradle 12 is panel 5, while 13 and 6 have no panel.
  EXPECT_EQ(PanelOf(13, 13), 0);
  EXPECT_EQ(PanelOf(18, 13), 5);
  EXPECT_EQ(PanelOf(13, 7), std::nullopt);
  EXPECT_EQ(PanelOf(6, 7), std::nullopt);
  EXPECT_EQ(PanelOf(12, 7), 5);
  // An empty comment still keeps the " : " separator.
  EXPECT_EQ(Title(9, ""), "ID 9 : ");
  EXPECT_EQ(Title(9, "Freezer"), "ID 9 : Freezer");
}

TEST(MultiGraphPanels, StatesLook) {
  // Only the offline look is disabled, and only the connection-lost look shows the lost marker.
  const PanelLook offline = LookOf(PanelState::kOffline);
  EXPECT_FALSE(offline.enabled);
  EXPECT_EQ(offline.background, 0x959595u);
  EXPECT_EQ(offline.axis, 0x808080u);
  EXPECT_FALSE(offline.lostShown);
  EXPECT_TRUE(LookOf(PanelState::kOnline).enabled);
  EXPECT_EQ(LookOf(PanelState::kOnline).background, 0xFFFFFFu);
  EXPECT_FALSE(LookOf(PanelState::kOnline).lostShown);
  EXPECT_TRUE(LookOf(PanelState::kConnectionLost).lostShown);
  EXPECT_TRUE(LookOf(PanelState::kConnectionLost).enabled);
}

TEST(MultiGraphPanels, PressBandsAreMeasuredOnTheSmallChart) {
  // 400 × 300 chart with three axes.
  struct Case {
    int x, y;
    AxisBand band;
  } const cases[] = {{10, 100, AxisBand::kLeft},    {39, 269, AxisBand::kLeft},
                     {39, 271, AxisBand::kNone},    {360, 100, AxisBand::kRight},
                     {200, 276, AxisBand::kBottom}, {200, 274, AxisBand::kNone}};
  // The left band stops just before the bottom band: (39, 269) is left and (39, 271) none, while y
  // = 276 is bottom and 274 none.
  for (const Case& c : cases) {
    EXPECT_EQ(AxisBandAt(c.x, c.y, 400, 300, 3, kPressBands), c.band) << c.x << "," << c.y;
  }
  // With two axes the point that fell in the right band falls in no band.
  EXPECT_EQ(AxisBandAt(360, 100, 400, 300, 2, kPressBands), AxisBand::kNone);
}

TEST(MultiGraphPanels, ContactAxesShowStateTexts) {
  storage::DataSetRecord contact;
  contact.sensorType = type::kCradleContact;
  ValueFormat format;
  format.openText = "Dry";
  format.closeText = "Wet";
  // The cradle contact ignores the format's texts, the external contact uses them, and other types
  // get no labels.
  EXPECT_EQ(ContactAxisLabels(contact, format),
            (std::vector<AxisTick>{{0.0, "Open"}, {1.0, "Close"}}));
  contact.sensorType = type::kExternalContact;
  EXPECT_EQ(ContactAxisLabels(contact, format),
            (std::vector<AxisTick>{{0.0, "Dry"}, {1.0, "Wet"}}));
  contact.sensorType = type::kHumidity;
  EXPECT_TRUE(ContactAxisLabels(contact, format).empty());
}

TEST(MultiGraphPanels, AlarmListPicksTheFirstFittingChannel) {
  const int kinds[] = {type::kInternalTemperature, type::kHumidity, type::kCradleContact,
                       type::kExternalTemperature};
  // Each entry returns the index of the first channel whose type fits it.
  EXPECT_EQ(AlarmLevelSlot(kinds, AlarmEntry::kTemperature), 0u);
  EXPECT_EQ(AlarmLevelSlot(kinds, AlarmEntry::kHumidity), 1u);
  EXPECT_EQ(AlarmLevelSlot(kinds, AlarmEntry::kExternal), 3u);
  EXPECT_EQ(AlarmLevelSlot(kinds, AlarmEntry::kCradleContact), 2u);
  const int noContact[] = {type::kExternalTemperature, type::kInternalTemperature};
  // Only the cradle contact fits "Cradle contact", even behind an external temperature.
  EXPECT_EQ(AlarmLevelSlot(noContact, AlarmEntry::kCradleContact), std::nullopt);
  EXPECT_EQ(AlarmLevelSlot(noContact, AlarmEntry::kHumidity), std::nullopt);
}

TEST(MultiGraphPanels, CursorStartsHalfwayThroughTheVisibleSamples) {
  std::vector<float> positions(300);
  std::iota(positions.begin(), positions.end(), 0.0F);
  // Positions 0..299 equal their indices here, and whole and fractional bounds alike give sample
  // 150.
  EXPECT_EQ(CursorSample(positions, {100.0, 201.0}), 150u);
  EXPECT_EQ(CursorSample(positions, {100.5, 201.9}), 150u);
  // A range reaching past the data stops at the last sample.
  EXPECT_EQ(CursorSample(positions, {298.0, 400.0}), 299u);
  // With no samples there is no cursor.
  EXPECT_EQ(CursorSample({}, {0.0, 10.0}), std::nullopt);
}

}  // namespace
}  // namespace orv::ui::multi_graph
