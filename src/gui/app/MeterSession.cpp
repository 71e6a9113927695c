/*
 * Drives the meters. A MeterView shows panels filled through MeterPanels, and a CradlePaging gets
 * its unit range and HasData from this object through the private Units interface, backed by the
 * document's online monitor. Fan-out events update per-unit caches (times_, scales_) and repaint a
 * unit's panel only when the current page shows it. Any page change repaints every panel.
 * FillPanel reuses the same UnitOf snapshot for panels elsewhere. The paging commands copy the
 * auto-scroll state into the shared flags and notify the router.
 */
#include "gui/app/MeterSession.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

#include "gui/views/MeterView.h"
#include "sensors/SensorTypes.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;
using storage::DataSetRecord;

// Unit numbers index times_ and scales_ directly, so slot 0 is never used.
bool ValidUnit(int unit) { return unit >= 1 && unit <= ui::CradlePaging::kLastUnit; }

}  // namespace

MeterSession::MeterSession(const Ports& ports) : p_(ports) {
  // The object passes itself as the Units source. paging_ must exist before the listener is added
  // and before ApplyDisplaySettings repaints.
  const ui::CradlePaging::Units& units = *this;
  paging_ = std::make_unique<ui::CradlePaging>(units, p_.timers);
  view_ = std::make_unique<MeterView>();
  connect(view_.get(), &MeterView::AlarmSwitched, this, &MeterSession::SwitchAlarm);
  // Every page change repaints the whole page.
  paging_->AddListener([this](int) { RepaintAll(); });
  if (p_.mdi != nullptr) {
    QMdiSubWindow* window = p_.mdi->addSubWindow(view_.get());
    window->setWindowTitle(view_->windowTitle());
    window->show();
  }
  p_.monitorViews.Add(*this);
  // This runs last because RepaintAll needs paging_, view_ and the registration already in place.
  ApplyDisplaySettings();
}

MeterSession::~MeterSession() {
  p_.monitorViews.Remove(*this);
  // Auto-scroll stops so that no page change reaches a half-destroyed object.
  paging_->StopAutoScroll();
  // The MDI area owns the window around the view; the view goes first so it is not freed twice.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(view_->parentWidget())) {
    sub->setWidget(nullptr);
    view_->setParent(nullptr);
  }
}

QMdiSubWindow* MeterSession::window() const {
  return qobject_cast<QMdiSubWindow*>(view_->parentWidget());
}

void MeterSession::RegisterCommands() {
  // Each paging action is followed by FollowAutoScroll, so the toolbar's checked state tracks the
  // paging's own.
  p_.router.Register(
      id::kToolScrollForward,
      [this] {
        paging_->ScrollForward();
        FollowAutoScroll();
      },
      ui::RuleFor(id::kToolScrollForward, p_.flags));
  p_.router.Register(
      id::kToolScrollBack,
      [this] {
        paging_->ScrollBack();
        FollowAutoScroll();
      },
      ui::RuleFor(id::kToolScrollBack, p_.flags));
  p_.router.Register(
      id::kToolAutoScroll,
      [this] {
        paging_->ToggleAutoScroll();
        FollowAutoScroll();
      },
      ui::RuleFor(id::kToolAutoScroll, p_.flags));
}

void MeterSession::FollowAutoScroll() {
  p_.flags.autoScrollChecked = paging_->autoScrolling();
  p_.router.NotifyChanged();
}

void MeterSession::ApplyDisplaySettings() {
  const settings::CSettings& s = p_.settings;
  // A nonzero celsius setting selects Celsius.
  panels_.SetDisplayUnit(s.celsius != 0);
  panels_.SetDecimals({s.temperatureDecimals, s.humidityDecimals, s.externalDecimals});
  RepaintAll();
}

int MeterSession::lowestUnit() const {
  const doc::OnlineMonitor* m = p_.doc.monitor();
  // Without a monitor the range is empty: lowest is kLastUnit and highest is 1.
  return m != nullptr ? m->lowestUnit() : ui::CradlePaging::kLastUnit;
}

int MeterSession::highestUnit() const {
  const doc::OnlineMonitor* m = p_.doc.monitor();
  return m != nullptr ? m->highestUnit() : 1;
}

bool MeterSession::HasData(int unit) const {
  const doc::OnlineMonitor* m = p_.doc.monitor();
  // A unit has data when its monitor state names a nonzero group.
  return m != nullptr && ValidUnit(unit) && m->state(unit).groupId != 0;
}

void MeterSession::UnitOnline(int unit, const DataSetRecord& /*group*/) {
  if (!ValidUnit(unit)) return;
  // The link names the new unit now: its sensors' display ranges are read while they are its.
  std::vector<Scale>& scales = scales_[static_cast<std::size_t>(unit)];
  scales.clear();
  const link::OnlineCollector& online = p_.link.online();
  for (int k = 0; k < online.ChannelCount(unit); ++k) {
    const link::OnlineChannelInfo info = online.OnlineChannel(unit, k);
    scales.push_back({info.sensorId, info.rangeLow, info.rangeHigh});
  }
  times_[static_cast<std::size_t>(unit)].clear();
  // If the page does not show the unit, ShowUnit moves the page. The paging listener then repaints
  // all panels.
  if (paging_->Shows(unit)) {
    Repaint(unit);
  } else {
    paging_->ShowUnit(unit);  // repaints the page
  }
}

void MeterSession::UnitMarked(int unit, bool /*marked*/) { Repaint(unit); }

void MeterSession::UnitReadings(int unit, const std::string& timeText) {
  // The time text is only stored here; it appears on the unit's next repaint.
  if (ValidUnit(unit)) times_[static_cast<std::size_t>(unit)] = timeText;
}

void MeterSession::UnitEvaluated(int unit, int /*result*/) { Repaint(unit); }

void MeterSession::UnitRemoved(int unit) {
  if (!ValidUnit(unit)) return;
  times_[static_cast<std::size_t>(unit)].clear();
  scales_[static_cast<std::size_t>(unit)].clear();
  Repaint(unit);
}

ui::MeterChannel MeterSession::ChannelOf(int unit, const DataSetRecord& c) const {
  // The first scale with a matching sensor type wins.
  for (const Scale& s : scales_[static_cast<std::size_t>(unit)]) {
    if (s.sensorType == c.sensorType) return {&c, s.low, s.high};
  }
  // Not seen coming online: the readings so far span the scale.
  return {&c, c.minimum, c.maximum};
}

std::optional<ui::MeterUnit> MeterSession::UnitOf(int unit) const {
  const doc::OnlineMonitor* monitor = p_.doc.monitor();
  if (monitor == nullptr || !ValidUnit(unit)) return std::nullopt;
  const doc::UnitState& state = monitor->state(unit);
  const doc::DataSetList& data = std::as_const(p_.doc).data();
  // A group id of 0 means no data, and it is not looked up.
  const DataSetRecord* group = state.groupId != 0 ? data.FindRecord(state.groupId) : nullptr;
  // There is no snapshot when there is no monitor, the unit is out of range, or the group is
  // missing from the document.
  if (group == nullptr) return std::nullopt;
  ui::MeterUnit shown;
  shown.connectionLost = state.linkState == doc::UnitState::kOffline;
  shown.alarmShown = state.alarmShown != 0;
  shown.comment = group->comment;
  shown.cradleBattery = group->batteryVoltage;
  shown.loggerBattery = group->secondVoltage;
  shown.timeText = times_[static_cast<std::size_t>(unit)];
  for (const DataSetRecord* c : data.ChannelsOf(state.groupId)) {
    // Only the unit's sensors: not a dew point or a function result made from them.
    if (c->pairedByte != 0 || c->sensorType >= sensors::sensor_type::kDewPoint) continue;
    shown.channels.push_back(ChannelOf(unit, *c));
    // usesContact becomes true once any listed channel is a cradle contact.
    shown.usesContact =
        shown.usesContact || c->sensorType == sensors::sensor_type::kCradleContact;
  }
  return shown;
}

bool MeterSession::FillPanel(int cradle, ui::CradlePanelModel& panel) const {
  const settings::CSettings& s = p_.settings;
  panel.SetCradle(cradle);
  panel.SetDisplayUnit(s.celsius != 0);
  panel.SetDecimals({s.temperatureDecimals, s.humidityDecimals, s.externalDecimals});
  const std::optional<ui::MeterUnit> unit = UnitOf(cradle);
  // Without data a null unit is passed, which shows the panel offline. The return value tells the
  // caller which case applied.
  ui::ShowUnitOn(panel, unit ? &*unit : nullptr, s.catalogue, &p_.users);
  return unit.has_value();
}

void MeterSession::Repaint(int unit) {
  // Units off the current page are skipped. Their panels are rebuilt when the page moves there.
  if (!ValidUnit(unit) || !paging_->Shows(unit)) return;
  const std::optional<ui::MeterUnit> shown = UnitOf(unit);
  panels_.Show(unit, shown ? &*shown : nullptr, p_.settings.catalogue, &p_.users);
  view_->ShowPanel(panels_, ui::CradlePaging::PanelOf(unit));
}

void MeterSession::RepaintAll() {
  panels_.SetFirstCradle(paging_->first());
  for (int unit = paging_->first(); unit < paging_->first() + ui::CradlePaging::kPanelCount;
       ++unit) {
    // Page slots past kLastUnit are shown empty with a null unit.
    if (ValidUnit(unit)) {
      Repaint(unit);
    } else {
      panels_.Show(unit, nullptr, p_.settings.catalogue, &p_.users);
      view_->ShowPanel(panels_, ui::CradlePaging::PanelOf(unit));
    }
  }
}

void MeterSession::SwitchAlarm(int cradle, bool on) {
  // Without data the document is not touched. The repaint redraws the panel from what the document
  // holds.
  if (!HasData(cradle)) {
    Repaint(cradle);
    return;
  }
  p_.doc.SwitchAlarmShown(cradle, on);
  Repaint(cradle);
}

}  // namespace orv::gui
