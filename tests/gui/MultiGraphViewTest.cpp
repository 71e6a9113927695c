// The multiple graphs with eight simulated units: the layout's command shows six charts whose
// curves are drawn where their latest readings lie, the cursor fills every strip, the alarm
// levels of "External" appear on the unit with an external probe only, a unit that falls
// silent shows "Connection Lost" over its chart, and paging moves them with the meters.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

#include "gui/SimulatedProgram.h"
#include "gui/app/Application.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/MeterSession.h"
#include "gui/app/MultiGraphSession.h"
#include "gui/controls/Chart.h"
#include "gui/controls/Indicator.h"
#include "gui/views/CradlePanelView.h"
#include "gui/views/MeterView.h"
#include "gui/views/MultiGraphView.h"
#include "gui/views/SlotLook.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;
constexpr int kWaitMs = 30'000;

bool IsColour(QRgb pixel, QRgb colour) {
  const int d = std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour)) +
                std::abs(qBlue(pixel) - qBlue(colour));
  return d < 200;
}

// Whether the chart draws its first plot's line colour near the plot's last sample.
bool CurveDrawnAtLastSample(MultiGraphPanel& panel) {
  Chart& chart = *panel.chart();
  const ui::ChartModel& m = chart.model();
  const ui::ChartPlot& plot = m.plots().front();
  const auto& data = *panel.slots().slot(0).dataSet;
  if (!data.values || data.values->size() < 2) return false;
  const double x = data.positions->back();
  const double y = data.values->back();
  const QRectF area = chart.PlotArea();
  const double xMin = m.AxisMinimum(ui::ChartModel::kXAxis);
  const double xMax = m.AxisMaximum(ui::ChartModel::kXAxis);
  const double yMin = m.AxisMinimum(plot.yAxis);
  const double yMax = m.AxisMaximum(plot.yAxis);
  const QPointF at(area.left() + (x - xMin) / (xMax - xMin) * area.width(),
                   area.bottom() - (y - yMin) / (yMax - yMin) * area.height());
  const QImage image = chart.ToImage(chart.size());
  const QRgb colour = 0xFF000000U | plot.appearance.lineColor;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      const int px = static_cast<int>(at.x()) + dx;
      const int py = static_cast<int>(at.y()) + dy;
      if (image.valid(px, py) && IsColour(image.pixel(px, py), colour)) return true;
    }
  }
  return false;
}

TEST(MultiGraphView, SixLiveUnitsDrawSixChartsAndASilentOneIsMarked) {
  SimulatedProgram run;
  ASSERT_TRUE(run.Start("receiver:units=8,interval=1"));
  Application& program = *run.program;
  ui::CommandRouter& router = program.router();
  DocumentSession& session = *program.documentSession();
  MultiGraphSession& graphs = session.multiGraphs();
  MultiGraphView& view = graphs.view();

  EXPECT_FALSE(router.State(id::kMultiCursors).enabled);  // not in the meters layout
  ASSERT_TRUE(router.Execute(id::kDisplayMultipleGraphs));
  ASSERT_NE(graphs.window(), nullptr);
  EXPECT_TRUE(graphs.window()->isVisible());
  EXPECT_FALSE(session.meters().window()->isVisible());
  EXPECT_EQ(router.State(id::kToolMultipleGraphs), (ui::CommandState{true, true}));

  // The page follows each unit that comes online; once all eight are, back to the first page.
  const doc::COrvantisDoc& document = std::as_const(session.document());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int unit = 1; unit <= 8; ++unit) {
          if (document.data().FindRecord(document.monitor()->state(unit).groupId) == nullptr) {
            return false;
          }
        }
        return true;
      },
      kWaitMs));
  ASSERT_TRUE(router.Execute(id::kToolScrollBack));
  ASSERT_EQ(view.panel(0).unit(), 1);

  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int i = 0; i < 6; ++i) {
          const MultiGraphPanel& p = view.panel(i);
          if (p.slots().used() == 0) return false;
          const auto& values = p.slots().slot(0).dataSet->values;
          if (!values || values->size() < 3) return false;
        }
        return true;
      },
      kWaitMs));
  QTest::qWait(2 * MultiGraphSession::kRefreshMs);
  for (int i = 0; i < 6; ++i) {
    MultiGraphPanel& panel = view.panel(i);
    const int unit = i + 1;
    const auto* group = document.data().FindRecord(document.monitor()->state(unit).groupId);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(panel.chart()->model().caption(),
              "ID " + std::to_string(unit) + " : " + group->comment);
    EXPECT_TRUE(panel.chart()->isEnabled());
    EXPECT_FALSE(panel.indicator()->isVisible());
    EXPECT_TRUE(CurveDrawnAtLastSample(panel)) << "panel " << i;
  }

  // The cursor fills every strip; "External" shows levels only on the unit with a probe.
  ASSERT_TRUE(router.Execute(id::kMultiCursors));
  EXPECT_TRUE(router.State(id::kMultiCursors).checked);
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(view.panel(i).strip()->isVisible()) << i;
    EXPECT_TRUE(view.panel(i).strip()->text().startsWith("X = ")) << i;
  }
  view.alarmLevelsAction()->trigger();
  view.alarmList()->setCurrentIndex(2);
  EXPECT_FALSE(view.panel(2).chart()->model().annotations().empty());
  EXPECT_TRUE(view.panel(0).chart()->model().annotations().empty());

  // The fourth unit falls silent: after five intervals its chart carries the banner.
  run.Silence(3, true);
  const MultiGraphPanel& quiet = view.panel(3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return quiet.indicator()->isVisible(); }, kWaitMs));
  EXPECT_EQ(quiet.state(), ui::PanelState::kConnectionLost);
  EXPECT_EQ(quiet.indicator()->text(), QStringLiteral("Connection Lost"));
  EXPECT_TRUE(quiet.chart()->geometry().intersects(quiet.indicator()->geometry()));
  EXPECT_FALSE(view.panel(2).indicator()->isVisible());
  run.Silence(3, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !quiet.indicator()->isVisible(); }, kWaitMs));

  // Paging moves the small graphs and the meters together: units 7 and 8, then empty panels.
  ASSERT_TRUE(router.Execute(id::kToolScrollForward));
  EXPECT_EQ(session.meters().paging().first(), 7);
  EXPECT_EQ(session.meters().view().panel(0).cradle(), 7);
  EXPECT_EQ(view.panel(0).unit(), 7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.panel(1).slots().used() > 0; }, kWaitMs));
  EXPECT_EQ(view.panel(2).state(), ui::PanelState::kOffline);
  ASSERT_TRUE(router.Execute(id::kToolScrollBack));
  EXPECT_EQ(view.panel(0).unit(), 1);
}

}  // namespace
}  // namespace orv::gui
