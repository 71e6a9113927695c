/*
 * Tests GraphView on a DataSetList holding one group with a temperature and a humidity channel of
 * 100 samples each. The view reaches the data through Context callbacks, which read Plotted's
 * members at call time. A test can therefore flip celsius and then call SetDisplayUnit. The tests
 * cover adding and removing plots, autoscale and the curve colour, cursor readouts, clearing after
 * the records vanish, and mouse drags on the axes. They also cover alarm-level annotations, the
 * copy to the clipboard, and the properties dialog writing a line width back to the data set.
 */
#include "gui/views/GraphView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QtTest/QTest>

#include "doc/DataSetList.h"
#include "gui/controls/Chart.h"
#include "gui/dialogs/GraphPropertiesDialog.h"
#include "sensors/SensorCatalogue.h"
#include "ui/chart/ChartModel.h"

namespace orv::gui {
namespace {

// view is declared after list, catalogue and celsius, which its callbacks reach through this. The
// two ids are filled in by the constructor body, after the view already exists.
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
    // Writes a slot's appearance into the list's record with the same id. This is how the
    // properties dialog's line width ends up on the data set.
    c.keepAppearance = [this](std::uint32_t id, const ui::SlotAppearance& a) {
      a.CopyTo(*list.FindRecord(id));
    };
    return c;
  }

  Plotted() {
    const std::uint32_t group = list.AddGroup("Logger(5)")->id;
    std::vector<float> positions;
    std::vector<float> t;
    std::vector<float> h;
    // Positions run from 0 to 99. Temperature repeats 20, 20.5, ... 24.5 every ten samples, and
    // humidity stays at 50.
    for (int i = 0; i < 100; ++i) {
      positions.push_back(static_cast<float>(i));
      t.push_back(20.0F + static_cast<float>(i % 10) * 0.5F);
      h.push_back(50.0F);
    }
    const auto start = analysis::DateTime::FromFields(2007, 4, 23, 8, 0, 0);
    // With the start at 08:00, the 60 here matches the readout's 08:49 for sample 49, one minute
    // per position.
    temperature =
        list.AddChannel(group, positions, t, "Temperature", 60, "°C", start, 0, 255, 1)->id;
    humidity = list.AddChannel(group, positions, h, "Humidity", 60, "%RH", start, 0, 255, 2)->id;
    view.resize(800, 500);
  }
  const storage::DataSetRecord& Record(std::uint32_t id) { return *list.FindRecord(id); }
};

TEST(GraphViewTest, PlotsAGroupWithOneAxisEachAndDrawsTheCurves) {
  Plotted p;
  // AddPlot returns the slot index. Adding temperature again gives back its slot 0 instead of
  // taking a new one.
  EXPECT_EQ(p.view.AddPlot(p.Record(p.temperature)), 0);
  EXPECT_EQ(p.view.AddPlot(p.Record(p.humidity)), 1);
  EXPECT_EQ(p.view.AddPlot(p.Record(p.temperature)), 0);
  EXPECT_EQ(p.view.PlotIds(), (std::vector<std::uint32_t>{p.temperature, p.humidity}));
  const ui::ChartModel& chart = p.view.chart()->model();
  ASSERT_EQ(chart.plots().size(), 2u);
  // 20 .. 24.5 autoscaled with its margins; X over all positions.
  EXPECT_NEAR(chart.AxisMinimum(ui::ChartModel::kFirstYAxis), 18.0, 1e-6);
  // The maximum works out to 24.5 × 1.1111112, about 27.22.
  EXPECT_NEAR(chart.AxisMaximum(ui::ChartModel::kFirstYAxis), 24.5 * 1.1111112, 1e-5);
  EXPECT_DOUBLE_EQ(chart.AxisMaximum(ui::ChartModel::kXAxis), 99.0);

  // Slot 0 draws in the first slot colour (Windows 0x0000FF is red).
  const QImage image = p.view.chart()->ToImage(QSize(800, 400));
  // Counts strongly red pixels in the rendered image. More than 200 shows the slot 0 curve was
  // actually drawn.
  int red = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++red;
    }
  }
  EXPECT_GT(red, 200);

  // Removing a plotted id returns true and leaves one plot in both the view and the chart model.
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
  // 24.5 °C × 9/5 + 32 gives 76.10 °F for the same sample.
  EXPECT_EQ(p.view.readout(), "X = 23-04-07 08:49:00  Y = 76.10(°F)");
  p.view.ToggleSecondCursor();
  EXPECT_EQ(p.view.Cursors().mode, ui::GraphCursors::Mode::kTwo);
  // With two cursors the readout switches to the Y1/Y2 form, starting from the first cursor's
  // value.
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
  // The records are already gone, so clearing must not depend on them. It also resets the cursors
  // to none.
  p.view.ClearPlots(false);
  EXPECT_TRUE(p.view.PlotIds().empty());
  EXPECT_EQ(p.view.Cursors().mode, ui::GraphCursors::Mode::kNone);
}

// Counts visible axes other than the X axis.
int VisibleYAxes(const ui::ChartModel& chart) {
  int visible = 0;
  for (const ui::ChartAxis& a : chart.axes()) {
    if (a.id != ui::ChartModel::kXAxis && a.visible) ++visible;
  }
  return visible;
}

TEST(GraphViewTest, DraggingTheTimeAxisStepsItsMaximumAndAClickAutoscalesIt) {
  Plotted p;
  (void)p.view.AddPlot(p.Record(p.temperature));
  p.view.show();
  Chart* chart = p.view.chart();
  const ui::ChartModel& model = chart->model();
  // Ten pixels above the chart's lower edge is where a press drags the time axis.
  const int bottom = chart->height() - 10;
  ASSERT_DOUBLE_EQ(model.AxisMaximum(ui::ChartModel::kXAxis), 99.0);
  QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(300, bottom));
  QTest::mouseMove(chart, QPoint(301, bottom));
  // One pixel right lowers the maximum by a tenth: 99 − 9.9 = 89.1. One pixel back left raises it
  // by a tenth of 89.1, to 98.01, which is not the original 99.
  EXPECT_NEAR(model.AxisMaximum(ui::ChartModel::kXAxis), 99.0 - 9.9, 1e-9);
  QTest::mouseMove(chart, QPoint(300, bottom));  // back left: up by a tenth of 89.1
  EXPECT_NEAR(model.AxisMaximum(ui::ChartModel::kXAxis), 89.1 + 8.91, 1e-9);
  QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(300, bottom));

  // A click without movement autoscales the time axis back to the data's 99.
  QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(300, bottom));
  EXPECT_DOUBLE_EQ(model.AxisMaximum(ui::ChartModel::kXAxis), 99.0);
  // The left band drags slot 0's axis: a move down raises its maximum.
  const double yMax = model.AxisMaximum(ui::ChartModel::kFirstYAxis);
  QTest::mousePress(chart, Qt::LeftButton, {}, QPoint(10, 50));
  QTest::mouseMove(chart, QPoint(10, 51));
  QTest::mouseRelease(chart, Qt::LeftButton, {}, QPoint(10, 51));
  EXPECT_GT(model.AxisMaximum(ui::ChartModel::kFirstYAxis), yMax);
  // Dragging a Y axis turns off autoscale for its slot.
  EXPECT_FALSE(p.view.slots().slot(0).autoscale);
}

TEST(GraphViewTest, AlarmLevelsFollowThePlotListAndCopyShowsEveryAxisOnlyForTheCopy) {
  Plotted p;
  p.list.FindRecord(p.temperature)->lowAlarm = 18.0F;
  p.list.FindRecord(p.temperature)->highAlarm = 25.0F;
  p.list.FindRecord(p.humidity)->lowAlarm = 30.0F;
  p.list.FindRecord(p.humidity)->highAlarm = 70.0F;
  (void)p.view.AddPlot(p.Record(p.temperature));
  (void)p.view.AddPlot(p.Record(p.humidity));
  ASSERT_EQ(p.view.plotList()->count(), 2);
  const ui::ChartModel& chart = p.view.chart()->model();
  EXPECT_TRUE(chart.annotations().empty());
  p.view.ShowAlarmLevels(true);
  // Two annotations, low then high, belong to the plot chosen in the list. With temperature chosen
  // the first is 18, and with humidity chosen the second is 70.
  ASSERT_EQ(chart.annotations().size(), 2u);
  EXPECT_DOUBLE_EQ(chart.annotations()[0].ys.front(), 18.0);
  p.view.plotList()->setCurrentIndex(1);
  ASSERT_EQ(chart.annotations().size(), 2u);
  EXPECT_DOUBLE_EQ(chart.annotations()[1].ys.front(), 70.0);
  p.view.ShowAlarmLevels(false);
  EXPECT_TRUE(chart.annotations().empty());

  // A third plot's axis is hidden; the copy shows all three, the graph afterwards two again.
  auto third = p.Record(p.temperature);
  // A copy of the temperature record under a new id counts as a third plot, because re-adding the
  // same id would only return slot 0.
  third.id = 999;
  (void)p.view.AddPlot(third);
  EXPECT_EQ(VisibleYAxes(chart), 2);
  p.view.CopyGraph();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  // The copy puts both SVG text and a bitmap image on the clipboard.
  EXPECT_TRUE(copied->data("image/svg+xml").contains("<svg"));
  EXPECT_TRUE(copied->hasImage());
  EXPECT_EQ(VisibleYAxes(chart), 2);
  p.view.ClearPlots(true);
}

TEST(GraphViewTest, GraphPropertiesSetAFixedRangeAndALineThatGoesBackToTheDataSet) {
  Plotted p;
  (void)p.view.AddPlot(p.Record(p.temperature));
  // The zero-delay timer fires inside the modal dialog's event loop that ShowProperties starts.
  // There it sets axis entry 1, which becomes the first Y axis below, to a fixed range of 10 to
  // 40. It also picks weight entry 2 for plot entry 1.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<GraphPropertiesDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->axisList()->setCurrentIndex(1);
    dialog->yAutoscale()->setChecked(false);
    dialog->minEdit()->setText("10");
    dialog->maxEdit()->setText("40");
    dialog->plotList()->setCurrentIndex(1);
    dialog->weightList()->setCurrentIndex(2);
    dialog->accept();
  });
  p.view.ShowProperties();
  const ui::ChartModel& chart = p.view.chart()->model();
  EXPECT_DOUBLE_EQ(chart.AxisMinimum(ui::ChartModel::kFirstYAxis), 10.0);
  EXPECT_DOUBLE_EQ(chart.AxisMaximum(ui::ChartModel::kFirstYAxis), 40.0);
  EXPECT_FALSE(p.view.slots().slot(0).autoscale);
  // Weight entry 2 comes out as line width 5 both in the record, through keepAppearance, and in
  // the chart's plot.
  EXPECT_EQ(p.list.FindRecord(p.temperature)->lineWidth, 5);
  EXPECT_EQ(chart.plots().front().appearance.lineWidth, 5);
}

}  // namespace
}  // namespace orv::gui
