/*
 * These tests check the graph's plain rules without any window. GraphSlots places data sets into
 * at most eight slots, decides which Y axes are shown, switches to bar style for histograms,
 * autoscales, labels the axes and lists the plots. The free functions check what turns a pointer
 * position into an axis band and how a drag steps a range. ZoomHistory stacks and restores the
 * ranges that rectangle zooms leave behind. The tests also cover where a cursor is placed and how
 * its readout is formatted. Channel builds every record the tests use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sensors/SensorCatalogue.h"
#include "storage/DataSetRecord.h"
#include "ui/GraphCursorRules.h"
#include "ui/GraphScale.h"
#include "ui/GraphSlots.h"
#include "ui/ValueFormat.h"

namespace orv::ui {
namespace {

using storage::DataSetRecord;

// Channel builds a record with one sample every 60 seconds whose positions are the sample indices
// 0, 1, 2 and so on. As a result, X ranges in these tests are counted in samples. Kind 2 gets the
// unit "%RH" and every other kind gets "°C".
std::unique_ptr<DataSetRecord> Channel(std::uint32_t id, int kind, std::vector<float> values,
                                       const std::string& name = "Temp") {
  auto r = std::make_unique<DataSetRecord>();
  r->id = id;
  r->name = name;
  r->unit = kind == 2 ? "%RH" : "°C";
  r->sensorType = static_cast<std::uint16_t>(kind);
  r->interval = 60;
  r->startTime = analysis::DateTime::FromFields(2007, 4, 23, 8, 0, 0);
  r->positions.emplace();
  for (std::size_t i = 0; i < values.size(); ++i) r->positions->push_back(static_cast<float>(i));
  r->values = std::move(values);
  return r;
}

// The nine sets are all temperatures with one sample, so only the slot rules differ between them.
TEST(GraphSlotsTest, OneSlotPerDataSetEightAtMostAndTheAxisRule) {
  std::vector<std::unique_ptr<DataSetRecord>> sets;
  for (std::uint32_t id = 1; id <= 9; ++id) sets.push_back(Channel(id, 1, {20.0F}));
  GraphSlots g;
  EXPECT_EQ(g.AddPlot(*sets[0], 0).slot, 0);
  // Adding a data set that is already plotted returns its existing slot with added false, and it
  // takes no new slot.
  const auto again = g.AddPlot(*sets[0], 0);
  EXPECT_EQ(again.slot, 0);
  EXPECT_FALSE(again.added);
  // With only one plot there is no right axis yet, so visibleSlot is -1.
  EXPECT_EQ(g.visibleSlot(), -1);
  EXPECT_EQ(g.AddPlot(*sets[1], 1).slot, 1);
  EXPECT_EQ(g.AddPlot(*sets[2], 2).slot, 2);
  // Slot 0 on the left; the second plot's axis on the right; the third's only once cursor 1
  // moves onto it.
  EXPECT_TRUE(g.AxisShown(0));
  EXPECT_TRUE(g.AxisShown(1));
  EXPECT_FALSE(g.AxisShown(2));
  g.ShowAxisOf(2);
  EXPECT_TRUE(g.AxisShown(2));
  EXPECT_FALSE(g.AxisShown(1));
  // These calls fill slots 3 to 7. The ninth set then gets no slot and the count stays at eight.
  for (std::size_t i = 3; i < 8; ++i) EXPECT_EQ(g.AddPlot(*sets[i], 0).slot, static_cast<int>(i));
  EXPECT_FALSE(g.AddPlot(*sets[8], 8).slot.has_value());
  EXPECT_EQ(g.used(), 8);

  // Removing closes the gap; the shown right axis follows its slot.
  EXPECT_TRUE(g.RemovePlot(2));
  EXPECT_EQ(g.used(), 7);
  EXPECT_EQ(g.slot(1).dataSet->id, 3u);
  EXPECT_EQ(g.visibleSlot(), 1);
  EXPECT_FALSE(g.RemovePlot(2));
}

TEST(GraphScaleTest, AutoscaleMarginsAndTheZeroRule) {
  struct Case {
    float low, high;
    bool bar;
    double min, max;
  };
  // The expected values fit this rule: a positive low is scaled by 0.9 and the high by about
  // 1.111, computed in float, so 20 to 30 gives 18 to 33.333336. A negative low is pushed down the
  // same way, so -5 gives -5.555556. A zero low drops to minus a ninth of the high. Bars keep 0.
  const Case cases[] = {
      {20.0F, 30.0F, false, 18.0, 33.333336},
      {-5.0F, 10.0F, false, -5.555556, 11.111112},
      {0.0F, 10.0F, false, -1.1111112, 11.111112},
      {0.0F, 10.0F, true, 0.0, 11.111112},  // bars stand on zero
  };
  for (const Case& c : cases) {
    auto ch = Channel(1, 1, {c.low, (c.low + c.high) / 2, c.high});
    GraphSlots g;
    (void)g.AddPlot(*ch, 0);
    // The bar case calls AutoscaleRange directly, while the other cases go through slot 0 of the
    // GraphSlots.
    const AxisRange r = c.bar ? AutoscaleRange(c.low, c.high, true) : *g.AutoscaleY(0);
    EXPECT_NEAR(r.min, c.min, 1e-6) << c.low << ".." << c.high;
    EXPECT_NEAR(r.max, c.max, 1e-6) << c.low << ".." << c.high;
  }
  // A dew point and its source scale together; X follows the longest plot.
  auto temperature = Channel(1, 1, {20.0F, 22.0F, 21.0F, 20.5F});
  auto dew = Channel(2, 200, {5.0F, 6.0F});
  temperature->partnerId = 2;
  dew->partnerId = 1;
  GraphSlots g;
  (void)g.AddPlot(*temperature, 0);
  (void)g.AddPlot(*dew, 1);
  EXPECT_NEAR(g.AutoscaleY(1)->max, 22.0 * 1.1111112, 1e-5);
  EXPECT_NEAR(g.slot(1).axis.min, 4.5, 1e-6);
  EXPECT_EQ(*g.AutoscaleX(), (AxisRange{0.0, 3.0}));
}

TEST(GraphSlotsTest, DisplayUnitCaptionsLabelsAndBarStyle) {
  auto t = Channel(1, 1, {20.0F, 21.0F}, "Internal");
  auto h = Channel(2, 2, {50.0F}, "Humidity");
  GraphSlots g;
  (void)g.AddPlot(*t, 0);
  (void)g.AddPlot(*h, 1);
  // With the display unit set to Fahrenheit, a temperature's caption and label format convert the
  // stored Celsius values. A humidity plot keeps its own unit and the ".##" format.
  g.SetDisplayUnit(false);
  EXPECT_EQ(g.YCaption(0, false), "Internal(°F)");
  EXPECT_EQ(g.YLabelFormat(0), ".##*1.8+32");  // the axis shows 68 where 20 is stored
  EXPECT_EQ(g.YCaption(1, false), "Humidity(%RH)");
  EXPECT_EQ(g.YLabelFormat(1), ".##");
  g.SetDisplayUnit(true);
  EXPECT_EQ(g.YLabelFormat(0), ".##");
  EXPECT_EQ(g.YCaption(0, true), "Internal(°C)");
  EXPECT_EQ(g.XCaption(), "Time");
  EXPECT_FALSE(g.XLabelFormat(0, true).empty());

  // A histogram switches to bar style, clearing the plots; ordinary data switches back.
  auto histogram = Channel(3, 1, {0.0F, 50.0F, 50.0F});
  histogram->sourceId = 1;
  const auto bar = g.AddPlot(*histogram, 0);
  EXPECT_TRUE(bar.styleChanged && bar.cleared);
  EXPECT_TRUE(g.barStyle());
  EXPECT_EQ(g.used(), 1);
  EXPECT_EQ(g.XLabelFormat(0, false), "*1.8+32");  // the temperatures lie on X
  // Adding ordinary data switches the style back. Afterwards only t remains, in slot 0.
  const auto back = g.AddPlot(*t, 0);
  EXPECT_TRUE(back.styleChanged);
  EXPECT_FALSE(g.barStyle());
  EXPECT_EQ(g.used(), 1);
  EXPECT_EQ(g.slot(0).dataSet->id, 1u);
}

TEST(GraphSlotsTest, PlotListLeavesOutContactsWithoutAlarmAndRestoreDefaultsColoursByKind) {
  auto t = Channel(1, 1, {1.0F}, "Internal");
  auto contact = Channel(2, 3, {0.0F}, "Door");
  contact->lowAlarm = -1.0F;
  auto external = Channel(3, 6, {1.0F}, "Current");
  auto contactOn = Channel(4, 3, {0.0F}, "Lid");
  contactOn->lowAlarm = 1.0F;
  GraphSlots g;
  // Each set is added in turn, so the slots follow the order of the list. The first number in each
  // PlotList entry is the slot.
  for (auto* d : {t.get(), contact.get(), external.get(), contactOn.get()}) (void)g.AddPlot(*d, 0);
  // The contact in slot 1 has a low alarm of -1, so it is left out of the list. The contact in
  // slot 3 has a low alarm of 1, so it is listed. Kind 6 gets "External " put before its name.
  const std::vector<std::pair<int, std::string>> want = {
      {0, "Internal"}, {2, "External Current"}, {3, "Lid"}};
  EXPECT_EQ(g.PlotList(), want);
  // The restored colours depend on each slot's kind for slots 0 to 2. The empty slot 7 takes its
  // colour from kSlotColours.
  g.RestoreDefaults();
  EXPECT_EQ(g.slot(0).appearance.lineColour, 0x0000FFu);
  EXPECT_EQ(g.slot(1).appearance.lineColour, 0xDD22BCu);
  EXPECT_EQ(g.slot(2).appearance.lineColour, 0x4B964Bu);
  EXPECT_EQ(g.slot(7).appearance.lineColour, kSlotColours[7]);

  // The alarm-level lines: both levels of a measurement, the alarm state of a contact.
  t->lowAlarm = 2.0F;
  t->highAlarm = 8.0F;
  contact->highAlarm = -1.0F;
  contactOn->highAlarm = -1.0F;
  EXPECT_EQ(AlarmLevelLines(*t), (std::vector<double>{2.0, 8.0}));
  EXPECT_EQ(AlarmLevelLines(*contactOn), (std::vector<double>{1.0}));
  EXPECT_TRUE(AlarmLevelLines(*contact).empty());
}

TEST(GraphScaleTest, AxisBandsAndDragSteps) {
  // These calls check a plot area of 800 by 600 pixels. The left band is near x 0, the bottom band
  // near y 600, and the right band near x 800. The middle belongs to no band, and neither does a
  // point at y 550 near the left edge.
  EXPECT_EQ(AxisBandAt(10, 100, 800, 600, 3), AxisBand::kLeft);
  EXPECT_EQ(AxisBandAt(10, 580, 800, 600, 3), AxisBand::kBottom);
  EXPECT_EQ(AxisBandAt(10, 550, 800, 600, 3), AxisBand::kNone);
  EXPECT_EQ(AxisBandAt(780, 100, 800, 600, 3), AxisBand::kRight);
  // With 2 as the last argument, no right band is offered.
  EXPECT_EQ(AxisBandAt(780, 100, 800, 600, 2), AxisBand::kNone);
  EXPECT_EQ(AxisBandAt(400, 300, 800, 600, 3), AxisBand::kNone);

  // Each move right lowers the X maximum by a tenth of the range it has then; 0.5 moves by 0.1.
  AxisRange x{0.0, 100.0};
  // Only the direction of the move counts: a move of 3 pixels and a move of 1 pixel each take a
  // single step.
  x = DragMove(AxisBand::kBottom, x, 3, 0);
  EXPECT_DOUBLE_EQ(x.max, 90.0);
  x = DragMove(AxisBand::kBottom, x, 1, 0);
  EXPECT_DOUBLE_EQ(x.max, 81.0);
  EXPECT_DOUBLE_EQ(DragMove(AxisBand::kBottom, {0.0, 0.5}, 1, 0).max, 0.4);
  EXPECT_DOUBLE_EQ(DragMove(AxisBand::kBottom, {0.0, 0.5}, -1, 0).max, 0.6);
  // On the Y bands, a positive vertical move raises the max by a tenth of the range and a negative
  // one lowers it.
  EXPECT_DOUBLE_EQ(DragMove(AxisBand::kLeft, {0.0, 10.0}, 0, 2).max, 11.0);
  EXPECT_DOUBLE_EQ(DragMove(AxisBand::kRight, {0.0, 10.0}, 0, -2).max, 9.0);
}

TEST(GraphScaleTest, AxisDragStepsFromTheLastPointRefusesAnEmptyRangeAndTellsClicks) {
  AxisDrag drag;
  // Press records the band and the starting point. Each Move steps from the last point it
  // accepted.
  drag.Press(AxisBand::kBottom, 100, 580);
  ASSERT_TRUE(drag.active());
  // A vertical move on the bottom band is not a move along its axis, so it gives no range.
  EXPECT_FALSE(drag.Move(100, 590, {0.0, 0.3}).has_value());  // no move along the axis
  // 0.3 - 0.1 leaves a range; the next step would not, so it is refused and the point kept.
  const auto first = drag.Move(101, 580, {0.0, 0.3});
  ASSERT_TRUE(first.has_value());
  EXPECT_NEAR(first->max, 0.2, 1e-12);
  EXPECT_NEAR(drag.Move(102, 580, *first)->max, 0.1, 1e-12);
  EXPECT_FALSE(drag.Move(103, 580, {0.0, 0.1}).has_value());
  // The refused point was not recorded: moving back left from 102 raises the maximum.
  EXPECT_NEAR(drag.Move(101, 580, {0.0, 0.1})->max, 0.2, 1e-12);
  // Once any step has been taken, Release returns kNone.
  EXPECT_EQ(drag.Release(), AxisBand::kNone);  // a drag, not a click
  EXPECT_FALSE(drag.active());

  drag.Press(AxisBand::kLeft, 10, 100);
  EXPECT_EQ(drag.Release(), AxisBand::kLeft);  // no step: a click on the left axis
}

TEST(GraphScaleTest, ZoomHistoryRestoresInReverseAndEndsWhenPlotsChange) {
  using R = ZoomHistory::Record;
  const R full{{0, 100}, {{0, 10}}};
  const R first{{20, 60}, {{2, 8}}};
  const R second{{30, 40}, {{3, 4}}};
  // The 1 passed to Start and Move is compared against later values. When it changes, as in the
  // Move with 2 below, zoom mode ends and the stack is emptied.
  ZoomHistory zoom;
  zoom.Start(1);
  for (const R* now : {&full, &first}) {  // two rectangle zooms, each recording what it left
    zoom.LeftPress();
    // After LeftPress arms the history, the first Move pushes the ranges being left and disarms
    // it. Further moves push nothing until the next press.
    EXPECT_EQ(zoom.Move(*now, 1), ZoomHistory::Outcome::kPushed);
    EXPECT_EQ(zoom.Move(second, 1), ZoomHistory::Outcome::kNothing);  // disarmed
    zoom.Release();
  }
  R restored;
  // Each OtherPress pops the most recent record, so the stack restores the latest zoom first and
  // reports kNothing once it is empty.
  EXPECT_EQ(zoom.OtherPress(1, &restored), ZoomHistory::Outcome::kRestore);
  EXPECT_EQ(restored, first);
  EXPECT_EQ(zoom.OtherPress(1, &restored), ZoomHistory::Outcome::kRestore);
  EXPECT_EQ(restored, full);
  EXPECT_EQ(zoom.OtherPress(1, &restored), ZoomHistory::Outcome::kNothing);

  // Unchanged ranges are not pushed twice; a plot added since zoom mode began ends it.
  zoom.LeftPress();
  EXPECT_EQ(zoom.Move(full, 1), ZoomHistory::Outcome::kPushed);
  zoom.LeftPress();
  // The range equals the record on top of the stack, so it is not pushed again.
  EXPECT_EQ(zoom.Move(full, 1), ZoomHistory::Outcome::kNothing);
  zoom.LeftPress();
  EXPECT_EQ(zoom.Move(first, 2), ZoomHistory::Outcome::kEndZoom);
  EXPECT_FALSE(zoom.active());
  EXPECT_EQ(zoom.depth(), 0u);
}

TEST(GraphCursorRulesTest, PlacementPrefersTheMiddleThenTheNearestInsideSample) {
  // The cursor positions are the sample indices 0 to 9.
  const std::vector<float> positions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  struct Case {
    std::vector<float> values;
    AxisRange x, y;
    std::size_t from;
    std::optional<std::size_t> want;
  };
  const std::vector<float> flat(10, 5.0F);
  std::vector<float> spike = flat;
  spike[4] = 50.0F;  // the middle of 0..9 is 4, outside y
  spike[3] = 50.0F;
  // The first choice is the middle visible sample, when its value lies inside Y. Otherwise the
  // nearest visible sample inside Y is chosen, or the middle itself when none lies inside. With a
  // starting sample set, the search begins after it, so starting from 6 gives 7. An X range
  // holding no sample gives no place.
  const Case cases[] = {
      {flat, {0, 9}, {0, 10}, 0, 4},
      {flat, {2.5, 6.5}, {0, 10}, 0, 4},  // visible 3..6, middle 4
      {spike, {0, 9}, {0, 10}, 0, 5},     // 3 is outside too, 5 is next
      {flat, {0, 9}, {6, 10}, 0, 4},      // nothing inside: the middle
      {flat, {0, 9}, {0, 10}, 6, 7},      // cursor 2 from cursor 1's sample 6
      {flat, {9.5, 20}, {0, 10}, 0, std::nullopt},
      {flat, {2.2, 2.8}, {0, 10}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceCursor(positions, c.values, c.x, c.y, c.from), c.want)
        << c.x.min << ".." << c.x.max << " from " << c.from;
  }
}

TEST(GraphCursorRulesTest, ReadoutsByKindUnitAndCursorCount) {
  const sensors::SensorCatalogue catalogue = sensors::BuildSensorCatalogue(6);
  auto t = Channel(1, 1, {20.0F, 21.5F});
  const ValueFormat celsius =
      MakeValueFormat(*t, ValueUse::kGraph, true, {}, catalogue, nullptr, 255);
  const ValueFormat fahrenheit =
      MakeValueFormat(*t, ValueUse::kGraph, false, {}, catalogue, nullptr, 255);
  // Position 1 lies 60 seconds after the start, so the time reads 08:01:00. Values show two
  // decimals with the unit, and 20 °C reads as 68.00 in Fahrenheit.
  EXPECT_EQ(OneCursorReadout(*t, 1.0F, 21.5, celsius, 0), "X = 23-04-07 08:01:00  Y = 21.50(°C)");
  EXPECT_EQ(OneCursorReadout(*t, 0.0F, 20.0, fahrenheit, 0),
            "X = 23-04-07 08:00:00  Y = 68.00(°F)");

  auto door = Channel(2, 3, {0.0F, 1.0F}, "Door");
  const ValueFormat contact =
      MakeValueFormat(*door, ValueUse::kGraph, true, {}, catalogue, nullptr, 255);
  // A contact shows the catalogue's open text for 0 and its close text for 1, in place of a
  // number.
  EXPECT_EQ(TwoCursorReadout(0.0, contact, 1.0, contact),
            "Y1 = " + catalogue[3].openText + "  Y2= " + catalogue[3].closeText);
  auto h = Channel(3, 2, {55.25F});
  const ValueFormat humidity =
      MakeValueFormat(*h, ValueUse::kGraph, true, {2, 1, 3}, catalogue, nullptr, 255);
  EXPECT_EQ(TwoCursorReadout(20.0, celsius, 55.25, humidity), "Y1 = 20.00(°C)  Y2 = 55.2(%RH)");

  auto histogram = Channel(4, 1, {10.0F, 10.0F, 90.0F});
  *histogram->positions = {15.0F, 20.0F, 30.0F};
  EXPECT_EQ(HistogramReadout(*histogram, 2, true), "X = 20-30 °C Y = 90 (%)");
  EXPECT_EQ(HistogramReadout(*histogram, 2, false), "X = 68-86 °F Y = 90 (%)");
}

}  // namespace
}  // namespace orv::ui
