// The F0 and histogram data sets the document makes from a plot of the graph.
#include "doc/AnalysisFunctions.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <vector>

#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"

namespace orv::doc {
namespace {

using Mode = ui::GraphCursors::Mode;

class AnalysisFunctionsTest : public ::testing::Test {
 protected:
  AnalysisFunctionsTest() {
    // Each channel the fixture makes is added to this one group, so derived data sets can be
    // checked against it through GroupOf.
    group_ = data_.AddGroup("Unit 7")->id;
    // Samples every second interval: positions 0, 2, 4, ... 18.
    humidity_ = Channel("Humidity", std::vector<float>(10, 50.0F), 2);
    // The first five samples sit at the F0 reference for the F0 tests; samples 5 to 9 (-60, 20,
    // 20.5, 100, 150) are the ones the histogram tests take.
    temperature_ = Channel(
        "Temp.", {121.5F, 121.5F, 121.5F, 121.5F, 121.5F, -60.0F, 20.0F, 20.5F, 100.0F, 150.0F}, 1);
    // These fields are set so the tests can check that F0 and histogram data sets copy the
    // source's comment, serial number and unit identifier.
    DataSetRecord* t = data_.FindRecord(temperature_);
    t->comment = "Autoclave";
    t->serialNumber = 4711;
    t->unitIdentifier = 7;
    // A reference exact as a float: a sample at it adds exactly 1.
    settings_.functionParameters[3] = 121.5;
  }

  // Puts sample i at position 2·i, so cursor and visible bounds map to indices by halving and
  // rounding up to the next sample. Returns the new record's id; the kind is passed as the last
  // argument of AddChannel.
  std::uint32_t Channel(const char* name, std::vector<float> values, std::uint16_t kind,
                        std::uint16_t interval = 60) {
    std::vector<float> positions(values.size());
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i] = 2.0F * float(i);
    return data_
        .AddChannel(group_, std::move(positions), std::move(values), name, interval, "°C",
                    analysis::DateTime::FromFields(2026, 3, 1), -1, 255, kind)
        ->id;
  }

  // Keeps the prompt texts in the order shown, so a case can require exactly one message or none.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& shown : prompt_.shown()) texts.push_back(shown.text);
    return texts;
  }

  // functions_ takes references to data_, settings_ and prompt_, so it must stay declared after
  // them: members are constructed in declaration order.
  DataSetList data_;
  settings::CSettings settings_{"/tmp/", sensors::BuildSensorCatalogue(6), {}};
  platform::ScriptedPrompt prompt_;
  AnalysisFunctions functions_{data_, settings_, prompt_};
  std::uint32_t group_ = 0;
  std::uint32_t humidity_ = 0;
  std::uint32_t temperature_ = 0;
};

// Worked example for the first case: the visible bounds 2.0 and 7.0 give index 1 (position 2) and
// index 4 (position 8, the first sample at or after 7), so the range is 1..4.
TEST_F(AnalysisFunctionsTest, ChoosesThePlotAndRangeFromTheCursors) {
  struct Case {
    const char* name;
    ui::GraphCursors cursors;
    std::vector<std::uint32_t> plots;  // by slot
    std::optional<PlotRange> want;
    bool asksForAPlot;
  };
  // A bound of 500, far beyond position 18, ends the range on the last sample, 9. Cursors at 7 and
  // 2 are put back in order and give the same 1..4 as the visible range in the first case.
  const std::vector<Case> cases = {
      {"no cursor, one plot: the visible range",
       {Mode::kNone, 0, 0, 0, 2.0, 7.0},
       {temperature_},
       PlotRange{temperature_, 1, 4},
       false},
      {"no cursor, several plots",
       {Mode::kNone, 0, 0, 0, 2.0, 7.0},
       {temperature_, humidity_},
       std::nullopt,
       true},
      {"no plot at all", {Mode::kNone, 0, 0, 0, 2.0, 7.0}, {}, std::nullopt, false},
      {"one cursor: its plot over the visible range",
       {Mode::kOne, 3.0, 0, 1, 0.0, 500.0},
       {temperature_, humidity_},
       PlotRange{humidity_, 0, 9},
       false},
      {"two cursors, the second left of the first",
       {Mode::kTwo, 7.0, 2.0, 0, 0.0, 500.0},
       {temperature_, humidity_},
       PlotRange{temperature_, 1, 4},
       false},
      {"a cursor on an empty slot",
       {Mode::kOne, 3.0, 0, 1, 0.0, 5.0},
       {temperature_, 0},
       std::nullopt,
       false},
  };
  for (const Case& c : cases) {
    // Cleared before each case so Messages sees only what this case showed.
    prompt_.Clear();
    EXPECT_EQ(functions_.ChoosePlot(c.cursors, c.plots), c.want) << c.name;
    EXPECT_EQ(Messages(), c.asksForAPlot ? std::vector<std::string>{AnalysisFunctions::kSelectPlot}
                                         : std::vector<std::string>{})
        << c.name;
  }
}

// A nonzero sourceId marks a data set made from another one, and F0 is refused for it even when
// its kind would be accepted.
TEST_F(AnalysisFunctionsTest, F0IsOfferedOnlyForTemperaturesThatAreNoHistograms) {
  struct Case {
    std::uint16_t kind;
    std::uint32_t sourceId;
    bool accepted;
  };
  const Case cases[] = {{1, 0, true},    {4, 0, true},    {10, 0, true},
                        {11, 0, true},   {2, 0, false},   {3, 0, false},
                        {200, 0, false}, {255, 0, false}, {1, 9, false}};
  for (const Case& c : cases) {
    DataSetRecord record;
    record.sensorType = c.kind;
    record.sourceId = c.sourceId;
    EXPECT_EQ(AnalysisFunctions::AcceptsF0(record), c.accepted) << c.kind << " " << c.sourceId;
  }
  // The count is taken first so the test can prove that a refused F0 adds no data set.
  const std::size_t before = data_.size();
  EXPECT_EQ(functions_.ComputeF0(humidity_, -1, -1), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "FO Pasteurization function requires a Temperature plot.\nPlease "
                            "select a Temperature plot and try again."}));
  EXPECT_EQ(data_.size(), before);
}

TEST_F(AnalysisFunctionsTest, F0DataSetInEquivalentMinutes) {
  // Cursors at 0 and 8 cover indices 0..4: five samples at the reference, one minute apart.
  const ui::GraphCursors twoCursors{Mode::kTwo, 0.0, 8.0, 0, 0.0, 100.0};
  const std::vector<std::uint32_t> plots = {temperature_};
  // RunF0 takes the same cursors and plot list as ChoosePlot, and no prompt appears because a
  // single plot is given.
  DataSetRecord* f0 = functions_.RunF0(twoCursors, plots);
  ASSERT_NE(f0, nullptr);
  EXPECT_TRUE(prompt_.shown().empty());
  EXPECT_EQ(f0->name, "FO Pasteurization(Temp.)");
  EXPECT_EQ(f0->unit, "min");
  EXPECT_EQ(f0->sensorType, 255);
  EXPECT_EQ(f0->userSlot, 1);  // the source's kind
  EXPECT_EQ(f0->functionKind, 1);
  EXPECT_EQ(f0->sourceId, 0u);
  EXPECT_EQ(f0->extraWord1, -1);
  EXPECT_EQ(f0->interval, 60);
  EXPECT_EQ(f0->comment, "Autoclave");
  EXPECT_EQ(f0->serialNumber, 4711u);
  EXPECT_EQ(f0->unitIdentifier, 7);
  EXPECT_EQ(data_.GroupOf(f0->id), group_);
  // One-minute samples at the reference temperature add exactly 1 each.
  EXPECT_EQ(*f0->positions, (std::vector<float>{0.0F, 2.0F, 4.0F, 6.0F, 8.0F}));
  EXPECT_EQ(*f0->values, (std::vector<float>{1.0F, 2.0F, 3.0F, 4.0F, 5.0F}));
  EXPECT_EQ(f0->minimum, 1.0F);
  EXPECT_EQ(f0->maximum, 5.0F);

  // Ten-second samples count a sixth of a minute each.
  const std::uint32_t fast = Channel("Fast", std::vector<float>(3, 121.5F), 4, 10);
  DataSetRecord* sixths = functions_.ComputeF0(fast, -1, -1);
  ASSERT_NE(sixths, nullptr);
  ASSERT_EQ(sixths->values->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ((*sixths->values)[i], float(double(i + 1) / 6.0)) << i;
  }
  EXPECT_FLOAT_EQ(sixths->maximum, 0.5F);

  // Without an interval the lethality is unknown.
  const std::uint32_t noInterval = Channel("Old", std::vector<float>(3, 121.5F), 1, 0);
  prompt_.Clear();
  EXPECT_EQ(functions_.ComputeF0(noInterval, -1, -1), nullptr);
  EXPECT_EQ(Messages(), (std::vector<std::string>{AnalysisFunctions::kF0NeedsInterval}));
}

TEST_F(AnalysisFunctionsTest, HistogramDataSetAndItsRefresh) {
  // Indices 5..9 take the five samples -60, 20, 20.5, 100 and 150, so each sample is worth 20 of
  // the 100 shared among the entries.
  DataSetRecord* histogram = functions_.ComputeHistogram(temperature_, 5, 9);
  ASSERT_NE(histogram, nullptr);
  const std::uint32_t id = histogram->id;
  EXPECT_EQ(histogram->name, "Histogram(Temp.)");
  EXPECT_EQ(histogram->unit, "°C");
  EXPECT_EQ(histogram->sensorType, 1);
  EXPECT_EQ(histogram->userSlot, 255);
  EXPECT_EQ(histogram->functionKind, 2);
  EXPECT_EQ(histogram->sourceId, temperature_);
  EXPECT_EQ(histogram->firstSourceIndex, 5.0);
  EXPECT_EQ(histogram->lastSourceIndex, 9.0);
  EXPECT_EQ(histogram->extraWord1, 1);  // the second channel of its group
  EXPECT_EQ(histogram->comment, "Autoclave");
  EXPECT_EQ(data_.GroupOf(id), group_);
  // -60, 20, 20.5, 100, 150 over 16 bins of 10 from -50 and the leading point.
  ASSERT_EQ(histogram->values->size(), 17u);
  EXPECT_EQ((*histogram->positions)[0], -60.0F);
  EXPECT_FLOAT_EQ((*histogram->values)[1], 20.0F);
  EXPECT_FLOAT_EQ((*histogram->values)[8], 20.0F);
  EXPECT_FLOAT_EQ((*histogram->values)[9], 20.0F);
  // 100 and 150 both fall in the last entry, so it holds two of the five samples: 40.
  EXPECT_FLOAT_EQ((*histogram->values)[16], 40.0F);
  // Some entries receive no sample, which gives a minimum of 0.
  EXPECT_EQ(histogram->minimum, 0.0F);
  EXPECT_FLOAT_EQ(histogram->maximum, 40.0F);

  // Run again on the histogram itself: refilled from its source over its stored range, with the
  // settings of now, whatever range the graph gives.
  settings_.functionParameters[5] = 0.0;
  settings_.functionParameters[6] = 50.0;
  settings_.functionParameters[7] = 100.0;
  (*data_.FindRecord(temperature_)->values)[9] = 60.0F;
  const std::size_t count = data_.size();
  // Passing the histogram's own id reuses its stored range 5..9 and fills the same record again,
  // so the data set count stays the same.
  DataSetRecord* refreshed = functions_.ComputeHistogram(id, 0, 0);
  ASSERT_EQ(refreshed, histogram);
  EXPECT_EQ(refreshed->id, id);
  EXPECT_EQ(data_.size(), count);
  EXPECT_EQ(*refreshed->positions, (std::vector<float>{-50.0F, 0.0F, 50.0F, 100.0F}));
  // -60 | 20, 20.5 | 60, 100 of five samples.
  EXPECT_EQ(*refreshed->values, (std::vector<float>{20.0F, 20.0F, 40.0F, 40.0F}));
  EXPECT_FLOAT_EQ(refreshed->maximum, 40.0F);
  // No entry is empty now, so the minimum is 20.
  EXPECT_FLOAT_EQ(refreshed->minimum, 20.0F);
  EXPECT_TRUE(prompt_.shown().empty());
}

TEST_F(AnalysisFunctionsTest, UnusableHistogramSettingsAreRefusedBeforeComputing) {
  struct Case {
    double first, width, last;
    const char* message;
  };
  // A width of zero or below, or a last bin below the first, is each reported with its own
  // message.
  const Case cases[] = {
      {-50.0, 0.0, 100.0, "The bin width must be greater than 0."},
      {-50.0, -10.0, 100.0, "The bin width must be greater than 0."},
      {100.0, 10.0, -50.0, "The last bin must not be below the first bin."},
  };
  for (const Case& c : cases) {
    settings_.functionParameters[5] = c.first;
    settings_.functionParameters[6] = c.width;
    settings_.functionParameters[7] = c.last;
    prompt_.Clear();
    const std::size_t before = data_.size();
    // A refusal returns null, adds no data set and shows exactly one prompt.
    EXPECT_EQ(functions_.ComputeHistogram(temperature_, -1, -1), nullptr);
    EXPECT_EQ(data_.size(), before);
    ASSERT_EQ(prompt_.shown().size(), 1u);
    EXPECT_EQ(prompt_.shown()[0].text, c.message);
  }
}

}  // namespace
}  // namespace orv::doc
