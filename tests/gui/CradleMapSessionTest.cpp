// The cradle map in the program with three simulated units on the sample site: its layout command
// shows it and colours every marker by its unit's monitoring (green, red for the unit in alarm,
// grey for the cradle not on the air); clicking a marker opens that cradle's pop-up with its live
// values, which follows the display unit, acknowledges the alarm with its button, replaces the
// pop-up open before and closes with the map.
#include <gtest/gtest.h>

#include <QMdiSubWindow>
#include <QTest>

#include "gui/SimulatedProgram.h"
#include "gui/app/Application.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/MapSession.h"
#include "gui/controls/Indicator.h"
#include "gui/views/CradleMapView.h"
#include "gui/views/CradlePanelView.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;
using State = ui::CradleMapModel::State;
constexpr int kWaitMs = 30'000;

TEST(CradleMapSession, MarkersFollowMonitoringAndAClickOpensThatCradlesPopup) {
  SimulatedProgram run;
  ASSERT_TRUE(run.Start("receiver:units=3,interval=1,alarm=2@0-100000"));
  Application& program = *run.program;
  ui::CommandRouter& router = program.router();
  MapSession& map = program.documentSession()->map();
  CradleMapView& view = map.view();

  map.UseSampleSite(3);
  EXPECT_TRUE(view.hasPicture());
  EXPECT_EQ(view.markerCount(), 4);
  EXPECT_EQ(router.State(id::kToolCradleMap), (ui::CommandState{true, false}));
  ASSERT_TRUE(router.Execute(id::kToolCradleMap));
  EXPECT_EQ(router.State(id::kDisplayCradleMap), (ui::CommandState{true, true}));
  ASSERT_NE(map.window(), nullptr);
  EXPECT_TRUE(map.window()->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(map.window()));

  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return view.markerState(1) == State::kNoAlarm && view.markerState(2) == State::kAlarm &&
               view.markerState(3) == State::kNoAlarm;
      },
      kWaitMs));
  EXPECT_EQ(view.markerState(4), State::kNotMonitored);

  // Locked (as it starts), a click on marker 1 opens cradle 1's pop-up with its live values.
  QTest::mouseClick(view.canvas(), Qt::LeftButton, {}, view.MarkerRect(0).center());
  CradlePanelView* first = map.popup(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->title().startsWith(QStringLiteral("ID 1 : "))) << first->title().toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !first->valueText(0).isEmpty(); }, kWaitMs));
  EXPECT_TRUE(first->valueText(0).endsWith(QString::fromUtf8("°C")));
  ASSERT_TRUE(router.Execute(id::kToolToggleUnit));
  EXPECT_TRUE(first->valueText(0).endsWith(QString::fromUtf8("°F")))
      << first->valueText(0).toStdString();
  ASSERT_TRUE(router.Execute(id::kToolToggleUnit));

  // The grey marker opens nothing; marker 2 replaces the pop-up of cradle 1.
  QTest::mouseClick(view.canvas(), Qt::LeftButton, {}, view.MarkerRect(3).center());
  EXPECT_EQ(map.openPopups(), 1);
  QTest::mouseClick(view.canvas(), Qt::LeftButton, {}, view.MarkerRect(1).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return map.popup(1) == nullptr; }, kWaitMs));
  ASSERT_NE(map.popup(2), nullptr);
  EXPECT_EQ(map.openPopups(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return map.popup(2)->alarmButton().value(); }, kWaitMs));
  // Its alarm button acknowledges the alarm, as on the meters.
  const doc::OnlineMonitor& monitor = *std::as_const(program.documentSession()->document()).monitor();
  EXPECT_EQ(monitor.state(2).alarmShown, 1);
  QTest::mouseClick(&map.popup(2)->alarmButton(), Qt::LeftButton);
  EXPECT_EQ(monitor.state(2).alarmShown, 0);
  EXPECT_FALSE(map.popup(2)->alarmButton().value());

  // Another layout hides the map and closes its pop-up.
  ASSERT_TRUE(router.Execute(id::kDisplayMeters));
  EXPECT_FALSE(map.window()->isVisible());
  EXPECT_EQ(map.openPopups(), 0);

  // Started on real devices later, the program drops the sample site.
  map.ForgetSampleSite();
  EXPECT_FALSE(view.hasPicture());
  EXPECT_EQ(view.markerCount(), 0);
}

}  // namespace
}  // namespace orv::gui
