/*
 * Drives one chart of a multi-graph display. The QObject owns no widget itself: the chart, the
 * cursor strip and the connection-lost banner are children of the given parent, placed by
 * SetGeometry. The panel moves between offline, online and connection-lost states through SetUnit,
 * ShowCradle, SetOffline and SetConnectionLost, and mg::LookOf turns each state into colours,
 * enabling and banner visibility. Plots are added only when the panel is not offline. The zoom,
 * pan, cursor and alarm modes are applied once a cradle brings the panel online. It has a single
 * cursor whose reading shows in the strip, plus axis drags and axis-click autoscale, with no zoom
 * history.
 */
#include "gui/views/MultiGraphPanel.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "analysis/DateTimeFormat.h"
#include "gui/controls/Chart.h"
#include "gui/controls/Indicator.h"
#include "gui/views/GraphIcons.h"
#include "gui/views/SlotLook.h"
#include "gui/views/SlotPlots.h"
#include "sensors/SensorTypes.h"
#include "ui/GraphCursorRules.h"

namespace orv::gui {
namespace {

using storage::DataSetRecord;
using ui::ChartModel;
namespace mg = ui::multi_graph;

constexpr double kAlarmLineReach = 99999.0;
constexpr ui::Rgb kAlarmLineColour = 0xE00000;
// The banner uses this colour for both states, with alpha 235, so it looks the same whatever its
// value.
const QColor kLostBanner(0xC0, 0x30, 0x20, 235);


QRect ToQRect(const ui::PanelRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

// The panel object has no Qt parent. Its widgets belong to parent's widget tree.
MultiGraphPanel::MultiGraphPanel(Context context, const Modes& modes, QWidget* parent)
    : QObject(nullptr),
      context_(std::move(context)),
      modes_(modes),
      chart_(new Chart(parent)),
      strip_(new QLabel(parent)),
      lost_(new Indicator(Indicator::Look::kBanner, parent)) {
  strip_->setAlignment(Qt::AlignCenter);
  strip_->hide();
  lost_->setText(QString::fromLatin1(mg::kConnectionLost));
  lost_->SetColours(kLostBanner, kLostBanner);
  // The banner is always switched on. ApplyLook only decides whether it is visible.
  lost_->SetValue(true);
  lost_->hide();
  chart_->model().SetAxisCaption(ChartModel::kXAxis, ui::GraphSlots::XCaption());
  for (const int axis : {ChartModel::kXAxis, ChartModel::kFirstYAxis}) {
    ui::AxisFlags flags = chart_->model().Axis(axis)->flags;
    flags.grid = true;
    chart_->model().SetAxisFlags(axis, flags);
  }
  connect(chart_, &Chart::CursorMoved, this, &MultiGraphPanel::OnCursorMoved);
  connect(chart_, &Chart::MousePressed, this, &MultiGraphPanel::OnMousePressed);
  connect(chart_, &Chart::MouseMoved, this, &MultiGraphPanel::OnMouseMoved);
  connect(chart_, &Chart::MouseReleased, this, &MultiGraphPanel::OnMouseReleased);
  connect(chart_, &Chart::Zoomed, this, [this](const ui::AxisRect&) { xAutoscale_ = false; });
  connect(chart_, &Chart::Panned, this, [this] { xAutoscale_ = false; });
  ApplyLook();
}

void MultiGraphPanel::SetGeometry(const ui::PanelRect& rect) {
  rect_ = rect;
  Layout();
}

void MultiGraphPanel::Layout() {
  // The strip gets room and is shown only while a cursor exists. The banner is raised so the chart
  // never covers it.
  const mg::PanelParts parts = mg::PartsOf(rect_, cursorId_ >= 0);
  chart_->setGeometry(ToQRect(parts.chart));
  strip_->setGeometry(ToQRect(parts.strip));
  strip_->setVisible(cursorId_ >= 0);
  lost_->setGeometry(ToQRect(parts.indicator));
  lost_->raise();
}

void MultiGraphPanel::SetUnit(int unit) {
  // Setting the same unit does nothing. A new unit drops every plot and takes the panel offline
  // before the title changes.
  if (unit == unit_) return;
  SetOffline();
  unit_ = unit;
  chart_->model().SetCaption(mg::Title(unit_, ""));
}

void MultiGraphPanel::ShowCradle(const std::string& comment) {
  const std::string title = mg::Title(unit_, comment);
  // The title is set only when it differs.
  if (chart_->model().caption() != title) chart_->model().SetCaption(title);
  // Only an offline panel goes online here. An online or connection-lost panel keeps its state.
  if (state_ != ui::PanelState::kOffline) return;
  state_ = ui::PanelState::kOnline;
  ApplyLook();
  ApplyModes();
}

void MultiGraphPanel::ApplyLook() {
  const mg::PanelLook look = mg::LookOf(state_);
  ChartModel& chart = chart_->model();
  chart.SetBackgroundColor(look.background);
  // Walks a copy of the axis list, so setting colours does not touch the container being iterated.
  for (const ui::ChartAxis& axis : std::vector<ui::ChartAxis>(chart.axes())) {
    chart.SetAxisColors(axis.id, look.axis, look.grid);
  }
  chart_->setEnabled(look.enabled);
  lost_->setVisible(look.lostShown);
  if (look.lostShown) lost_->raise();
}

std::optional<int> MultiGraphPanel::AddPlot(const DataSetRecord& dataSet) {
  // Returns nullopt while offline, without touching the slots.
  if (state_ == ui::PanelState::kOffline) return std::nullopt;
  const ui::GraphSlots::AddResult result = slots_.AddPlot(dataSet, -1);
  if (!result.added) return result.slot;
  ApplySlot(*result.slot);
  Plots().ShowAxes();
  SetDisplayUnit();
  if (auto range = slots_.AutoscaleY(*result.slot)) Plots().SetYRange(*result.slot, *range);
  Plots().AutoscaleX();
  // In cursor mode, the first plot that arrives gets a cursor if none is placed yet.
  if (modes_.cursor && cursorId_ < 0) ShowCursor(true);
  DrawAlarmLevels();
  return result.slot;
}

void MultiGraphPanel::ApplySlot(int s) {
  ChartModel& chart = chart_->model();
  const ui::PlotSlot& slot = slots_.slot(s);
  const SlotChartIds& ids = Plots().Attach(s);
  const mg::PanelLook look = mg::LookOf(state_);
  // New axes take the current state's colours, so they match what ApplyLook gave the others.
  chart.SetAxisColors(ids.axis, look.axis, look.grid);
  chart.SetAxisValueLabels(ids.axis,
                           mg::ContactAxisLabels(*slot.dataSet, context_.tableFormat(*slot.dataSet)));
}


void MultiGraphPanel::ApplyCaptions() {
  // With no plots there is no slot 0 to take the time format from.
  if (slots_.used() == 0) return;
  ChartModel& chart = chart_->model();
  const bool celsius = context_.celsius();
  const DataSetRecord& first = *slots_.slot(0).dataSet;
  // The time labels follow slot 0's start time and interval.
  chart.SetAxisLabelFormat(ChartModel::kXAxis,
                           analysis::MultiGraphAxisTimeFormat(first.startTime, first.interval));
  for (int s = 0; s < slots_.used(); ++s) {
    const int axis = ids_.at(static_cast<std::size_t>(s)).axis;
    chart.SetAxisCaption(axis, slots_.YCaption(s, celsius));
    chart.SetAxisLabelFormat(axis, slots_.YLabelFormat(s));
  }
}

void MultiGraphPanel::SetDisplayUnit() {
  slots_.SetDisplayUnit(context_.celsius());
  ApplyCaptions();
  UpdateStrip();
}

void MultiGraphPanel::RemoveAllChartPlots() {
  ChartModel& chart = chart_->model();
  // The cursor is removed before the plots it points at are detached.
  if (cursorId_ >= 0) chart.RemoveCursor(cursorId_);
  cursorId_ = -1;
  Plots().DetachAll();
  chart.SetAxisValueLabels(ChartModel::kFirstYAxis, {});
  chart.SetAxisCaption(ChartModel::kFirstYAxis, "");
}

void MultiGraphPanel::SetOffline() {
  slots_.Clear(true);
  RemoveAllChartPlots();
  // A fresh AxisDrag drops any drag in progress.
  axisDrag_ = ui::AxisDrag{};
  xAutoscale_ = true;
  state_ = ui::PanelState::kOffline;
  chart_->model().SetCaption(mg::Title(unit_, ""));
  chart_->model().SetTrackingMode(ui::TrackingMode::kNormal);
  chart_->unsetCursor();
  strip_->clear();
  ApplyLook();
  // Layout hides the strip, since cursorId_ is now -1.
  Layout();
}

void MultiGraphPanel::SetConnectionLost(bool lost) {
  const ui::PanelState next = lost ? ui::PanelState::kConnectionLost : ui::PanelState::kOnline;
  // Ignored while offline, with no plots, or when the state would not change. Only the online and
  // connection-lost states swap here.
  if (state_ == ui::PanelState::kOffline || slots_.used() == 0 || next == state_) return;
  state_ = next;
  ApplyLook();
}


void MultiGraphPanel::AutoscaleAll() {
  if (state_ == ui::PanelState::kOffline) return;
  xAutoscale_ = true;
  Plots().AutoscaleY();
  Plots().AutoscaleX();
}

void MultiGraphPanel::Refresh() {
  // Nothing happens unless some data set gained samples.
  if (!Plots().Grow()) return;
  // A day file continued after a restart moves the group's start: the time labels follow it.
  ApplyCaptions();
  if (xAutoscale_) Plots().AutoscaleX();
  // A cursor that could not be placed earlier is tried again once new data arrives.
  if (modes_.cursor && cursorId_ < 0) ShowCursor(true);
  UpdateStrip();
}

void MultiGraphPanel::ApplyModes() {
  if (state_ == ui::PanelState::kOffline) return;
  // Zoom takes priority over pan, and normal tracking applies when neither is on.
  chart_->model().SetTrackingMode(modes_.zoom  ? ui::TrackingMode::kZoomRectangle
                                  : modes_.pan ? ui::TrackingMode::kPan
                                               : ui::TrackingMode::kNormal);
  ShowCursor(modes_.cursor);
  DrawAlarmLevels();
}

void MultiGraphPanel::ShowCursor(bool on) {
  ChartModel& chart = chart_->model();
  if (!on) {
    if (cursorId_ >= 0) chart.RemoveCursor(cursorId_);
    cursorId_ = -1;
  } else if (cursorId_ < 0 && slots_.used() > 0) {
    const DataSetRecord& first = *slots_.slot(0).dataSet;
    // mg::CursorSample picks a sample of slot 0 inside the visible time range.
    const auto index = mg::CursorSample(
        Samples(first.positions),
        {chart.AxisMinimum(ChartModel::kXAxis), chart.AxisMaximum(ChartModel::kXAxis)});
    // With no such sample, this returns before the strip and layout are updated.
    if (!index) return;
    cursorId_ = chart.AddCursor();
    chart.SetCursorPlot(cursorId_, ids_[0].plot);
    chart.SetCursorPointIndex(cursorId_, *index);
  }
  UpdateStrip();
  Layout();
}


void MultiGraphPanel::OnCursorMoved(int cursor) {
  // Moves of any other cursor id are ignored.
  if (cursor != cursorId_) return;
  const ui::ChartCursor* c = chart_->model().Cursor(cursor);
  const int s = c != nullptr ? SlotOfPlot(slots_, ids_, c->plot) : -1;
  // A cursor on a plot of slot 1 or later whose axis is hidden makes that axis the shown right
  // one.
  if (s > 0 && !slots_.AxisShown(s)) {
    slots_.ShowAxisOf(s);
    Plots().ShowAxes();
  }
  UpdateStrip();
}

void MultiGraphPanel::UpdateStrip() {
  const ui::ChartCursor* c = cursorId_ >= 0 ? chart_->model().Cursor(cursorId_) : nullptr;
  const int s = c != nullptr ? SlotOfPlot(slots_, ids_, c->plot) : -1;
  if (s < 0) {
    strip_->clear();
    return;
  }
  const DataSetRecord& d = *slots_.slot(s).dataSet;
  const std::size_t i = c->pointIndex;
  // The strip is cleared when the cursor's index lies outside either the values or the positions.
  if (!d.values || !d.positions || i >= d.values->size() || i >= d.positions->size()) {
    strip_->clear();
    return;
  }
  strip_->setText(QString::fromStdString(ui::OneCursorReadout(
      d, (*d.positions)[i], (*d.values)[i], context_.graphFormat(d), context_.dateOrder())));
}

void MultiGraphPanel::DrawAlarmLevels() {
  ChartModel& chart = chart_->model();
  chart.ClearAnnotations();
  // Annotations are cleared first. With alarm mode off or the panel offline, no lines are drawn.
  if (!modes_.alarmLevels || state_ == ui::PanelState::kOffline) return;
  std::vector<int> kinds;
  for (int s = 0; s < slots_.used(); ++s) kinds.push_back(slots_.slot(s).dataSet->sensorType);
  // The slot is chosen from the plotted sensor kinds and the configured alarm entry. With no
  // match, no lines are drawn.
  const auto s = mg::AlarmLevelSlot(kinds, modes_.alarmEntry);
  if (!s) return;
  const int axis = ids_.at(*s).axis;
  for (const double level : ui::AlarmLevelLines(*slots_.slot(static_cast<int>(*s)).dataSet)) {
    (void)chart.AddAnnotation({-kAlarmLineReach, kAlarmLineReach}, {level, level}, axis,
                              kAlarmLineColour);
  }
}

ui::AxisBand MultiGraphPanel::BandAt(const ui::ChartPoint& pixel,
                                     const ui::AxisBandMetrics& bands) const {
  const QSize size = chart_->size();
  const int axes = static_cast<int>(chart_->model().axes().size());
  return ui::AxisBandAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y), size.width(),
                        size.height(), axes, bands);
}


void MultiGraphPanel::ShapePointer(ui::AxisBand band) {
  ShapeChartPointer(*chart_, band, modes_.zoom, modes_.pan);
}

void MultiGraphPanel::OnMousePressed(const ui::ChartMouseEvent& event) {
  // Presses use the mg::kPressBands band sizes. Only a left press on a band that has an axis
  // starts a drag; no zoom history is involved.
  const ui::AxisBand band = BandAt(event.pixel, mg::kPressBands);
  if (band != ui::AxisBand::kNone && event.button == ui::MouseButton::kLeft &&
      AxisOfBand(slots_, ids_, band) >= 0) {
    axisDrag_.Press(band, static_cast<int>(event.pixel.x), static_cast<int>(event.pixel.y));
  }
}

void MultiGraphPanel::OnMouseMoved(const ui::ChartMouseEvent& event) {
  // While dragging, the graph view's bands decide whether the pointer still drags the axis.
  const ui::AxisBand here = BandAt(event.pixel, ui::AxisBandMetrics{});
  if (!axisDrag_.active()) {
    if (event.button == ui::MouseButton::kNone) ShapePointer(here);
    return;
  }
  // Outside the dragged band the axis does not move, but the drag stays active until the release.
  if (here != axisDrag_.band()) return;
  const int axis = AxisOfBand(slots_, ids_, axisDrag_.band());
  ChartModel& chart = chart_->model();
  const ui::AxisRange now{chart.AxisMinimum(axis), chart.AxisMaximum(axis)};
  const auto moved =
      axisDrag_.Move(static_cast<int>(event.pixel.x), static_cast<int>(event.pixel.y), now);
  if (!moved) return;
  if (axis == ChartModel::kXAxis) {
    xAutoscale_ = false;
    chart.SetAxisRange(axis, moved->min, moved->max);
  } else {
    // The left band moves slot 0's axis and the right band moves the shown right-axis slot.
    const int s = axisDrag_.band() == ui::AxisBand::kLeft ? 0 : slots_.visibleSlot();
    slots_.slot(s).autoscale = false;
    Plots().SetYRange(s, *moved);
  }
}

void MultiGraphPanel::OnMouseReleased(const ui::ChartMouseEvent& /*event*/) {
  // A click on an axis autoscales it, as on the graph view.
  const ui::AxisBand clicked = axisDrag_.Release();
  if (clicked == ui::AxisBand::kBottom) {
    xAutoscale_ = true;
    Plots().AutoscaleX();
    return;
  }
  // Any other band gives -1, so the ranges stay as they are.
  const int s = clicked == ui::AxisBand::kLeft    ? 0
                : clicked == ui::AxisBand::kRight ? slots_.visibleSlot()
                                                  : -1;
  if (s < 0 || s >= slots_.used()) return;
  slots_.slot(s).autoscale = true;
  if (auto range = slots_.AutoscaleY(s)) Plots().SetYRange(s, *range);
}

SlotPlots MultiGraphPanel::Plots() { return {slots_, ids_, chart_->model()}; }

}  // namespace orv::gui
