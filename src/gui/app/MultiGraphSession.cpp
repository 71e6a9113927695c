/*
 * Drives the multiple-graph view, which shares the meters' page of cradles through the
 * CradlePaging in Ports. The view gets a context of callbacks that read the settings at each call,
 * so changes to the display unit or decimals reach formatting without being copied in.
 * plottedGroup_ records, per unit number, the group id each panel plots. Repaint rebuilds a panel
 * when that group changes. A timer runs RefreshAll, which redraws a live panel only while its
 * group is still the monitor's and still in the document. Mode changes in the view are copied into
 * the shared flags that give the router its checked states.
 */
#include "gui/app/MultiGraphSession.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

#include "gui/views/MultiGraphView.h"
#include "sensors/SensorTypes.h"
#include "ui/MainCommandTable.h"
#include "ui/ValueFormat.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;
using storage::DataSetRecord;

bool ValidUnit(int unit) { return unit >= 1 && unit <= ui::CradlePaging::kLastUnit; }

}  // namespace

MultiGraphSession::MultiGraphSession(const Ports& ports) : p_(ports) {
  MultiGraphPanel::Context context;
  // The formatter captures this and reads the settings at every call. With celsius 0, values are
  // formatted without Celsius.
  const auto format = [this](const DataSetRecord& d, ui::ValueUse use) {
    const settings::CSettings& s = p_.settings;
    return ui::MakeValueFormat(d, use, s.celsius != 0,
                               {s.temperatureDecimals, s.humidityDecimals, s.externalDecimals},
                               s.catalogue, &p_.users, s.userSensorIndex);
  };
  context.celsius = [this] { return p_.settings.celsius != 0; };
  context.dateOrder = [this] { return static_cast<int>(p_.settings.dateFormat); };
  context.graphFormat = [format](const DataSetRecord& d) {
    return format(d, ui::ValueUse::kGraph);
  };
  context.tableFormat = [format](const DataSetRecord& d) {
    return format(d, ui::ValueUse::kTable);
  };
  view_ = std::make_unique<MultiGraphView>(context);
  connect(view_.get(), &MultiGraphView::ModesChanged, this, &MultiGraphSession::FollowModes);
  // The returned handle is kept so the destructor can remove this listener from the shared paging.
  pagingListener_ = p_.paging.AddListener([this](int) { RepaintAll(); });
  if (p_.mdi != nullptr) {
    QMdiSubWindow* window = p_.mdi->addSubWindow(view_.get());
    window->setWindowTitle(view_->windowTitle());
    window->hide();
  }
  p_.monitorViews.Add(*this);
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &MultiGraphSession::RefreshAll);
  // The timer drives RefreshAll periodically for as long as the session lives.
  refresh_.start();
  RepaintAll();
}

MultiGraphSession::~MultiGraphSession() {
  // The listener and the fan-out registration go first, so no callback reaches a view being torn
  // down.
  p_.paging.RemoveListener(pagingListener_);
  p_.monitorViews.Remove(*this);
  refresh_.stop();
  // The MDI area owns the window around the view; the view goes first so it is not freed twice.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(view_->parentWidget())) {
    sub->setWidget(nullptr);
    view_->setParent(nullptr);
  }
}

QMdiSubWindow* MultiGraphSession::window() const {
  return qobject_cast<QMdiSubWindow*>(view_->parentWidget());
}

void MultiGraphSession::RegisterCommands() {
  // The rule enables a command only in the multiple-graphs layout. The checked state is read
  // through the flag pointer at each update; a nullptr means never checked.
  const auto rule = [this](const bool* checked) {
    return ui::CommandRouter::UpdateRule([this, checked] {
      return ui::CommandState{p_.flags.layout == ui::ViewLayout::kMultipleGraphs,
                              checked != nullptr && *checked};
    });
  };
  // The actions capture the view by reference, which stays valid while view_ lives.
  MultiGraphView& v = *view_;
  p_.router.Register(
      id::kMultiZoom, [&v] { v.SetZoomMode(!v.modes().zoom); }, rule(&p_.flags.multiZoomChecked));
  p_.router.Register(
      id::kMultiPan, [&v] { v.SetPanMode(!v.modes().pan); }, rule(&p_.flags.multiPanChecked));
  p_.router.Register(
      id::kMultiCursors, [&v] { v.ToggleCursor(); }, rule(&p_.flags.multiCursorsChecked));
  p_.router.Register(id::kMultiAutoscale, [&v] { v.AutoscaleAll(); }, rule(nullptr));
}

// Called when the view reports new modes. The flags mirror them and the router refreshes its
// checked states.
void MultiGraphSession::FollowModes() {
  const MultiGraphPanel::Modes& m = view_->modes();
  p_.flags.multiZoomChecked = m.zoom;
  p_.flags.multiPanChecked = m.pan;
  p_.flags.multiCursorsChecked = m.cursor;
  p_.router.NotifyChanged();
}

void MultiGraphSession::ApplyDisplaySettings() { view_->SetDisplayUnit(); }

void MultiGraphSession::UnitOnline(int unit, const DataSetRecord& /*group*/) { Repaint(unit); }

void MultiGraphSession::UnitMarked(int unit, bool /*marked*/) { Repaint(unit); }

// Readings cause no repaint here. RefreshAll redraws live panels on the timer.
void MultiGraphSession::UnitReadings(int /*unit*/, const std::string& /*timeText*/) {}

void MultiGraphSession::UnitEvaluated(int unit, int /*result*/) { Repaint(unit); }

void MultiGraphSession::UnitRemoved(int unit) {
  // The unit's data sets are gone already: the panel lets go of them without a look.
  if (!ValidUnit(unit)) return;
  // Zeroing the slot makes the next Repaint treat any group as new.
  plottedGroup_[static_cast<std::size_t>(unit)] = 0;
  if (MultiGraphPanel* panel = view_->PanelFor(unit)) panel->SetOffline();
}

void MultiGraphSession::Repaint(int unit) {
  if (!ValidUnit(unit)) return;
  MultiGraphPanel* panel = view_->PanelFor(unit);
  if (panel == nullptr) return;
  std::uint32_t& plotted = plottedGroup_[static_cast<std::size_t>(unit)];
  const doc::OnlineMonitor* monitor = p_.doc.monitor();
  const doc::UnitState* state = monitor != nullptr ? &monitor->state(unit) : nullptr;
  const doc::DataSetList& data = std::as_const(p_.doc).data();
  const DataSetRecord* group =
      state != nullptr && state->groupId != 0 ? data.FindRecord(state->groupId) : nullptr;
  // Example: a panel plotting group 5 whose unit now names group 7 is cleared and rebuilt for 7.
  // When the group is unchanged the panel is not cleared, and AddPlot is still called for each
  // channel.
  if (group == nullptr || group->id != plotted) {
    panel->SetOffline();
    plotted = 0;
  }
  if (group == nullptr) return;
  plotted = group->id;
  panel->ShowCradle(group->comment);
  for (const DataSetRecord* c : data.ChannelsOf(group->id)) {
    // Only the cradle's sensors, as on the meters: not a dew point or a result made from them.
    if (c->pairedByte != 0 || c->sensorType >= sensors::sensor_type::kDewPoint) continue;
    (void)panel->AddPlot(*c);
  }
  // state is not null here, because a found group requires a state.
  panel->SetConnectionLost(state->linkState == doc::UnitState::kOffline);
}

void MultiGraphSession::RepaintAll() {
  view_->SetFirstCradle(p_.paging.first());
  for (int i = 0; i < ui::CradlePaging::kPanelCount; ++i) {
    const int unit = p_.paging.first() + i;
    if (ValidUnit(unit)) {
      // Zeroing every slot on the page forces each panel to be cleared and rebuilt.
      plottedGroup_[static_cast<std::size_t>(unit)] = 0;
      Repaint(unit);
    }
  }
}

void MultiGraphSession::RefreshAll() {
  const doc::OnlineMonitor* monitor = p_.doc.monitor();
  const doc::DataSetList& data = std::as_const(p_.doc).data();
  for (int i = 0; i < ui::CradlePaging::kPanelCount; ++i) {
    const int unit = p_.paging.first() + i;
    if (!ValidUnit(unit)) continue;
    MultiGraphPanel& panel = view_->panel(i);
    // Offline panels are skipped. They come back only through Repaint.
    if (panel.state() == ui::PanelState::kOffline) continue;
    // A panel must never read a group the document let go of (cleared, removed).
    const std::uint32_t plotted = plottedGroup_[static_cast<std::size_t>(unit)];
    const bool alive = monitor != nullptr && plotted != 0 &&
                       monitor->state(unit).groupId == plotted &&
                       data.FindRecord(plotted) != nullptr;
    // A live panel just refreshes. Otherwise Repaint clears it, or rebuilds it for the monitor's
    // current group.
    if (alive) {
      panel.Refresh();
    } else {
      Repaint(unit);
    }
  }
}

}  // namespace orv::gui
