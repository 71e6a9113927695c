// The meters layout with six simulated units: the program starts in it, each unit fills its
// panel, an alarm lights its panel's button and is acknowledged there, a unit that falls silent
// shows "Connection Lost" until it sends again.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <limits>

#include "gui/SimulatedProgram.h"
#include "gui/app/Application.h"
#include "gui/app/DocumentSession.h"
#include "gui/app/GraphSession.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MeterSession.h"
#include "gui/controls/Indicator.h"
#include "gui/views/CradlePanelView.h"
#include "gui/views/MeterView.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;
constexpr int kWaitMs = 30'000;

// The number before the unit of a value text ("21.5 °C" gives 21.5).
double Number(const QString& text) { return text.section(QLatin1Char(' '), 0, 0).toDouble(); }

TEST(MeterView, SixLiveUnitsFillTheirPanels) {
  SimulatedProgram run;
  ASSERT_TRUE(run.Start("receiver:units=6,interval=1,alarm=2@0-100000"));
  Application& program = *run.program;
  ui::CommandRouter& router = program.router();
  DocumentSession& session = *program.documentSession();
  MeterSession& meters = session.meters();
  const MeterView& view = meters.view();

  // The program starts in the meters layout; the other layouts' commands are on, unchecked.
  EXPECT_EQ(router.State(id::kDisplayMeters), (ui::CommandState{true, true}));
  EXPECT_EQ(router.State(id::kToolOffline), (ui::CommandState{true, false}));
  EXPECT_EQ(router.State(id::kDisplayMultipleGraphs), (ui::CommandState{true, false}));
  EXPECT_EQ(router.State(id::kToolCradleMap), (ui::CommandState{true, false}));
  ASSERT_NE(meters.window(), nullptr);
  EXPECT_TRUE(meters.window()->isVisible());
  for (QMdiSubWindow* w : session.graphs().windows()) EXPECT_FALSE(w->isVisible());

  const doc::COrvantisDoc& document = std::as_const(session.document());
  const auto lastValue = [&](int unit, int sensorType) {
    for (const auto* c : document.data().ChannelsOf(document.monitor()->state(unit).groupId)) {
      if (c->sensorType == sensorType) return static_cast<double>(c->values->back());
    }
    return std::numeric_limits<double>::quiet_NaN();
  };
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (int i = 0; i < 6; ++i) {
          if (view.panel(i).valueText(1).isEmpty()) return false;
        }
        return true;
      },
      kWaitMs));
  for (int i = 0; i < 6; ++i) {
    const int unit = i + 1;
    const CradlePanelView& panel = view.panel(i);
    const auto* group = document.data().FindRecord(document.monitor()->state(unit).groupId);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(panel.title().toStdString(), "ID " + std::to_string(unit) + " : " + group->comment);
    EXPECT_TRUE(panel.isEnabled());
    // Two decimals for temperatures, one for humidity; the unit where the text stays short.
    const QString temperature = panel.valueText(0);
    const QString number = temperature.section(QLatin1Char(' '), 0, 0);
    EXPECT_EQ(temperature, number.size() + 3 < 9 ? number + QString::fromUtf8(" °C") : number);
    EXPECT_NEAR(Number(temperature), lastValue(unit, 1), 0.011) << unit;
    EXPECT_TRUE(panel.valueText(1).endsWith(QStringLiteral(" %"))) << unit;
    EXPECT_NEAR(Number(panel.valueText(1)), lastValue(unit, 2), 0.11) << unit;
    EXPECT_FALSE(panel.timeText().isEmpty());
    EXPECT_FALSE(panel.lostIndicator().isVisible());
  }
  // The third unit has an external probe.
  EXPECT_EQ(view.panel(2).caption(2), QStringLiteral("Ext. Temp."));

  // The second unit reads too warm: its button lights; switching it off acknowledges the alarm.
  const CradlePanelView& warm = view.panel(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return warm.alarmButton().value(); }, kWaitMs));
  const doc::OnlineMonitor& monitor = *document.monitor();
  EXPECT_EQ(monitor.state(2).alarmShown, 1);
  EXPECT_FALSE(view.panel(0).alarmButton().value());
  QTest::mouseClick(&warm.alarmButton(), Qt::LeftButton);
  EXPECT_EQ(monitor.state(2).alarmShown, 0);
  EXPECT_FALSE(warm.alarmButton().value());
  EXPECT_FALSE(monitor.sirenPlaying());
  QTest::qWait(1500);  // further readings in alarm do not light it again
  EXPECT_FALSE(warm.alarmButton().value());

  // Toggle °C/°F changes the texts at once.
  ASSERT_TRUE(router.Execute(id::kToolToggleUnit));
  EXPECT_TRUE(view.panel(0).valueText(0).endsWith(QString::fromUtf8("°F")))
      << view.panel(0).valueText(0).toStdString();
  ASSERT_TRUE(router.Execute(id::kToolToggleUnit));

  // The fourth unit falls silent: after five intervals its connection is lost, and it comes
  // back with its next readings.
  const CradlePanelView& quiet = view.panel(3);
  run.Silence(3, true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return quiet.lostIndicator().isVisible(); }, kWaitMs));
  EXPECT_TRUE(quiet.alarmButton().value());
  EXPECT_FALSE(quiet.valueText(0).isEmpty());  // the last reading stays
  run.Silence(3, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !quiet.lostIndicator().isVisible(); }, kWaitMs));
  EXPECT_FALSE(quiet.alarmButton().value());

  // The offline graph layout and back; paging stops auto scroll.
  ASSERT_TRUE(router.Execute(id::kDisplayOfflineGraph));
  EXPECT_FALSE(meters.window()->isVisible());
  for (QMdiSubWindow* w : session.graphs().windows()) EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(router.State(id::kToolMeters), (ui::CommandState{true, false}));
  ASSERT_TRUE(router.Execute(id::kToolMeters));
  EXPECT_TRUE(meters.window()->isVisible());
  ASSERT_TRUE(router.Execute(id::kToolAutoScroll));
  EXPECT_TRUE(router.State(id::kToolAutoScroll).checked);
  ASSERT_TRUE(router.Execute(id::kToolScrollForward));
  EXPECT_FALSE(router.State(id::kToolAutoScroll).checked);
  EXPECT_EQ(meters.paging().first(), 1);  // no unit beyond the first page
}

}  // namespace
}  // namespace orv::gui
