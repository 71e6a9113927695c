#include "gui/views/GraphView.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "doc/DataSetList.h"
#include "gui/controls/Chart.h"
#include "sensors/SensorCatalogue.h"
#include "ui/chart/ChartModel.h"

namespace orv::gui {
namespace {

struct Plotted {
  doc::DataSetList list;
  sensors::SensorCatalogue catalogue = sensors::BuildSensorCatalogue(6);
  bool celsius = true;
  GraphView view{Context()};
  std::uint32_t temperature = 0;
  std::uint32_t humidity = 0;

  GraphView::Context Context() {
    GraphView::Context c;
    c.celsius = [this] { return celsius; };
    c.dateOrder = [] { return 0; };
    c.format = [this](const storage::DataSetRecord& d) {
      return ui::MakeValueFormat(d, ui::ValueUse::kGraph, celsius, {}, catalogue, nullptr, 255);
    };
    return c;
  }

  Plotted() {
    const std::uint32_t group = list.AddGroup("Logger(5)")->id;
    std::vector<float> positions;
    std::vector<float> t;
    std::vector<float> h;
    for (int i = 0; i < 100; ++i) {
      positions.push_back(static_cast<float>(i));
      t.push_back(20.0F + static_cast<float>(i % 10) * 0.5F);
      h.push_back(50.0F);
    }
    const auto start = analysis::DateTime::FromFields(2007, 4, 23, 8, 0, 0);
    temperature =
        list.AddChannel(group, positions, t, "Temperature", 60, "°C", start, 0, 255, 1)->id;
    humidity = list.AddChannel(group, positions, h, "Humidity", 60, "%RH", start, 0, 255, 2)->id;
    view.resize(800, 500);
  }
  const storage::DataSetRecord& Record(std::uint32_t id) { return *list.FindRecord(id); }
};

TEST(GraphViewTest, PlotsAGroupWithOneAxisEachAndDrawsTheCurves) {
  Plotted p;
  EXPECT_EQ(p.view.AddPlot(p.Record(p.temperature)), 0);
  EXPECT_EQ(p.view.AddPlot(p.Record(p.humidity)), 1);
  EXPECT_EQ(p.view.AddPlot(p.Record(p.temperature)), 0);
  EXPECT_EQ(p.view.PlotIds(), (std::vector<std::uint32_t>{p.temperature, p.humidity}));
  const ui::ChartModel& chart = p.view.chart()->model();
  ASSERT_EQ(chart.plots().size(), 2u);
  // 20 .. 24.5 autoscaled with its margins; X over all positions.
  EXPECT_NEAR(chart.AxisMinimum(ui::ChartModel::kFirstYAxis), 18.0, 1e-6);
  EXPECT_NEAR(chart.AxisMaximum(ui::ChartModel::kFirstYAxis), 24.5 * 1.1111112, 1e-5);
  EXPECT_DOUBLE_EQ(chart.AxisMaximum(ui::ChartModel::kXAxis), 99.0);

  // Slot 0 draws in the first slot colour (Windows 0x0000FF is red).
  const QImage image = p.view.chart()->ToImage(QSize(800, 400));
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
    }
  }
  EXPECT_GT(red, 200);

  EXPECT_TRUE(p.view.RemovePlot(p.temperature));
  EXPECT_EQ(p.view.PlotIds(), std::vector<std::uint32_t>{p.humidity});
  EXPECT_EQ(p.view.chart()->model().plots().size(), 1u);
}

TEST(GraphViewTest, CursorsReadOutTheirSamplesInTheDisplayUnit) {
  Plotted p;
  (void)p.view.AddPlot(p.Record(p.temperature));
  p.view.ToggleCursor();
  ASSERT_EQ(p.view.Cursors().mode, ui::GraphCursors::Mode::kOne);
  // The middle of 0..99 is sample 49: 08:49, 20 + 9 × 0.5.
  EXPECT_EQ(p.view.readout(), "X = 23-04-07 08:49:00  Y = 24.50(°C)");
  p.celsius = false;
  p.view.SetDisplayUnit();
  EXPECT_EQ(p.view.readout(), "X = 23-04-07 08:49:00  Y = 76.10(°F)");
  p.view.ToggleSecondCursor();
  EXPECT_EQ(p.view.Cursors().mode, ui::GraphCursors::Mode::kTwo);
  EXPECT_TRUE(p.view.readout().startsWith("Y1 = 76.10(°F)  Y2 = "));
  p.view.ToggleCursor();
  EXPECT_EQ(p.view.Cursors().mode, ui::GraphCursors::Mode::kNone);
  EXPECT_TRUE(p.view.readout().isEmpty());
}

TEST(GraphViewTest, ARemovedRecordClearsTheGraphWithoutTouchingIt) {
  Plotted p;
  (void)p.view.AddPlot(p.Record(p.temperature));
  p.view.ToggleCursor();
  p.view.ShowStatistics(true);
  p.list.RemoveAll();  // the records are gone before anyone hears of it
  p.view.ClearPlots(false);
  EXPECT_TRUE(p.view.PlotIds().empty());
  EXPECT_EQ(p.view.Cursors().mode, ui::GraphCursors::Mode::kNone);
}

}  // namespace
}  // namespace orv::gui
