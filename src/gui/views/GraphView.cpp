/*
 * Keeps a chart widget in step with the graph's slot list. Adding, removing or clearing plots
 * detaches or attaches slots through a SlotPlots helper built on each call, then refreshes the
 * axis captions, the plot list, the read-out and the statistics. Tool bar actions and the chart's
 * mouse and cursor signals drive zoom, pan, cursors, alarm lines, copy and the properties dialog.
 * cursorMode_ (0, 1 or 2) and cursorIds_ track the cursors, and xAutoscale_ decides whether
 * growing data refits the time axis. Zooming, panning and axis drags turn xAutoscale_ off. Every
 * change to the plot set turns the cursors off before plots are detached, so no cursor is left on
 * a detached plot.
 */
#include "gui/views/GraphView.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/controls/Chart.h"
#include "gui/dialogs/GraphPropertiesDialog.h"
#include "gui/views/GraphIcons.h"
#include "gui/views/SlotLook.h"
#include "gui/views/SlotPlots.h"
#include "ui/GraphCursorRules.h"

namespace orv::gui {
namespace {

using storage::DataSetRecord;
using ui::ChartModel;

// Period of the refresh timer in milliseconds, which gives up to ten Refresh calls a second while
// StartRefresh has it running.
constexpr int kRefreshMs = 100;
// Pixels per text line in the statistics panel. RefreshStatistics sets the height to rows * 14 +
// 4, so three line breaks give 46 px.
constexpr int kStatisticsRowHeight = 14;
constexpr int kPlotListWidth = 140;
// Alarm annotations span X from -99999 to 99999, so each level shows as a horizontal line across
// any X range inside that span.
constexpr double kAlarmLineReach = 99999.0;
// One colour shared by every alarm-level line that DrawAlarmLevels adds.
constexpr ui::Rgb kAlarmLineColour = 0xE00000;


// Each plot's line and markers as "Restore defaults" makes them, leaving the slots as they are.
std::vector<ui::SlotAppearance> RestoredAppearances(const ui::GraphSlots& slots) {
  // Works on a copy, so RestoreDefaults leaves the view's own slots alone until the dialog's
  // result is applied.
  ui::GraphSlots restored = slots;
  restored.RestoreDefaults();
  std::vector<ui::SlotAppearance> appearances;
  // Gives one appearance per used slot, in slot order, which matches the order ShowProperties
  // fills in.slots.
  for (int s = 0; s < restored.used(); ++s) appearances.push_back(restored.slot(s).appearance);
  return appearances;
}

}  // namespace

GraphView::GraphView(Context context, QWidget* parent)
    : QWidget(parent),
      context_(std::move(context)),
      chart_(new Chart(this)),
      title_(new QLabel(this)),
      readout_(new QLabel(this)),
      statisticsPanel_(new QWidget(this)),
      tools_(new QToolBar(this)) {
  setObjectName("GraphView");
  setWindowTitle("Offline Graph");
  zoom_ = tools_->addAction("Zoom in");
  pan_ = tools_->addAction("Pan graph");
  autoscale_ = tools_->addAction("Autoscale graph");
  cursor_ = tools_->addAction("Display cursor");
  secondCursor_ = tools_->addAction("Toggle second cursor");
  properties_ = tools_->addAction("Graph properties");
  copy_ = tools_->addAction("Copy graph");
  tools_->addSeparator();
  alarmLevels_ = tools_->addAction("Show alarm levels");
  plotList_ = new QComboBox(tools_);
  plotList_->setObjectName("GraphPlotList");
  plotList_->setFixedWidth(kPlotListWidth);
  tools_->addWidget(plotList_);
  // These five are on/off toggles. Autoscale, properties and copy are one-shot commands.
  for (QAction* a : {zoom_, pan_, cursor_, secondCursor_, alarmLevels_}) a->setCheckable(true);
  ShowAsIcons(*tools_, {
      {zoom_, GraphIcon::kZoom},
      {pan_, GraphIcon::kPan},
      {autoscale_, GraphIcon::kAutoscale},
      {cursor_, GraphIcon::kCursor},
      {secondCursor_, GraphIcon::kSecondCursor},
      {properties_, GraphIcon::kProperties},
      {copy_, GraphIcon::kCopy},
      {alarmLevels_, GraphIcon::kAlarmLevels}});
  connect(properties_, &QAction::triggered, this, [this] { ShowProperties(); });
  connect(copy_, &QAction::triggered, this, [this] { CopyGraph(); });
  connect(alarmLevels_, &QAction::triggered, this, [this](bool on) { ShowAlarmLevels(on); });
  // Picking another plot in the list redraws its alarm lines. RebuildPlotList blocks this signal
  // while it refills the list and then draws once.
  connect(plotList_, &QComboBox::currentIndexChanged, this, [this] { DrawAlarmLevels(); });
  connect(zoom_, &QAction::triggered, this, [this](bool on) { SetZoomMode(on); });
  connect(pan_, &QAction::triggered, this, [this](bool on) { SetPanMode(on); });
  connect(autoscale_, &QAction::triggered, this, [this] { AutoscaleAll(); });
  connect(cursor_, &QAction::triggered, this, [this] { ToggleCursor(); });
  connect(secondCursor_, &QAction::triggered, this, [this] { ToggleSecondCursor(); });

  // Holds one label per statistics column, each with stretch 1 so the five columns share the width
  // equally.
  auto* statistics = new QHBoxLayout(statisticsPanel_);
  statistics->setContentsMargins(0, 0, 0, 0);
  for (QLabel*& label : statistics_) {
    label = new QLabel(statisticsPanel_);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    statistics->addWidget(label, 1);
  }
  // Stays hidden until ShowStatistics(true). RefreshStatistics does nothing while the panel is
  // hidden.
  statisticsPanel_->hide();

  title_->setAlignment(Qt::AlignCenter);
  readout_->setAlignment(Qt::AlignCenter);
  readout_->setObjectName("GraphReadout");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools_);
  layout->addWidget(readout_);
  layout->addWidget(title_);
  // Only the chart stretches, so spare height goes to the curves.
  layout->addWidget(chart_, 1);
  layout->addWidget(statisticsPanel_);

  chart_->model().SetAxisCaption(ChartModel::kXAxis, ui::GraphSlots::XCaption());
  // Light grid lines from the time axis and the left axis help reading values off the curves.
  for (const int axis : {ChartModel::kXAxis, ChartModel::kFirstYAxis}) {
    ui::AxisFlags flags = chart_->model().Axis(axis)->flags;
    flags.grid = true;
    chart_->model().SetAxisFlags(axis, flags);
  }
  connect(chart_, &Chart::CursorMoved, this, &GraphView::OnCursorMoved);
  connect(chart_, &Chart::MousePressed, this, &GraphView::OnMousePressed);
  connect(chart_, &Chart::MouseMoved, this, &GraphView::OnMouseMoved);
  connect(chart_, &Chart::MouseReleased, this, &GraphView::OnMouseReleased);
  // A rubber-band zoom or a pan fixes the time range. Refresh stops refitting X until an autoscale
  // sets xAutoscale_ again, and the statistics follow the new visible range.
  connect(chart_, &Chart::Zoomed, this, [this](const ui::AxisRect&) {
    xAutoscale_ = false;
    RefreshStatistics();
  });
  connect(chart_, &Chart::Panned, this, [this] {
    xAutoscale_ = false;
    RefreshStatistics();
  });
  // Only the period is set here. The timer runs between StartRefresh and StopRefresh.
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &GraphView::Refresh);
}

GraphView::~GraphView() = default;

std::optional<int> GraphView::AddPlot(const DataSetRecord& dataSet, int listIndex) {
  const ui::GraphSlots::AddResult result = slots_.AddPlot(dataSet, listIndex);
  // If the add cleared the slots or switched between bar and line style, the cursors go off and
  // every plot is detached before the chart is rebuilt.
  if (result.cleared || result.styleChanged) {
    if (cursorMode_ != 0) ToggleCursor();
    Plots().DetachAll();
  }
  // The bar style is applied even when nothing was added, because the clear or style change above
  // may already have happened.
  chart_->model().SetBarStyle(slots_.barStyle());
  // When nothing was added, the chart is not touched further and the slot from GraphSlots is
  // passed back.
  if (!result.added) return result.slot;
  ApplySlot(*result.slot);
  Plots().ShowAxes();
  SetDisplayUnit();
  RebuildPlotList();
  // The new slot's Y axis is fitted when AutoscaleY gives a range, then X is refitted to all
  // plots.
  if (auto range = slots_.AutoscaleY(*result.slot)) Plots().SetYRange(*result.slot, *range);
  AutoscaleX();
  // Treated like a mouse release, so the zoom history does not carry a pending press across the
  // change of plots.
  if (zoomHistory_.active()) zoomHistory_.Release();
  return result.slot;
}

void GraphView::ApplySlot(int s) {
  // Attach gives the chart ids for slot s. Every slot after the first gets the fixed axis and grid
  // colour pair, while slot 0's left axis keeps the chart's colours.
  const SlotChartIds& ids = Plots().Attach(s);
  if (s > 0) chart_->model().SetAxisColors(ids.axis, 0x000000, 0xFFE6CC);
}

void GraphView::ClearPlots(bool resetSlots) {
  // The slots go first: their data sets may be gone already.
  slots_.Clear(resetSlots);
  // The cursors go before the plots they point at are detached.
  if (cursorMode_ != 0) ToggleCursor();
  Plots().DetachAll();
  // With no plots, the left axis falls back to 0..10 with no caption.
  chart_->model().SetAxisRange(ChartModel::kFirstYAxis, 0.0, 10.0);
  chart_->model().SetAxisCaption(ChartModel::kFirstYAxis, "");
  RebuildPlotList();
  RefreshStatistics();
}

bool GraphView::RemovePlot(std::uint32_t dataSetId) {
  // For an id that is not plotted, this returns false and changes nothing.
  if (!slots_.SlotOf(dataSetId)) return false;
  if (cursorMode_ != 0) ToggleCursor();
  Plots().DetachAll();
  (void)slots_.RemovePlot(dataSetId);
  // Each remaining slot is attached afresh, so ids_ follows the slot order that RemovePlot leaves
  // behind.
  for (int s = 0; s < slots_.used(); ++s) ApplySlot(s);
  Plots().ShowAxes();
  SetDisplayUnit();
  RebuildPlotList();
  // After the last plot goes, only the left axis is reset. Otherwise AutoscaleAll refits X and Y
  // and turns X autoscale back on.
  if (slots_.used() == 0) {
    chart_->model().SetAxisRange(ChartModel::kFirstYAxis, 0.0, 10.0);
  } else {
    AutoscaleAll();
  }
  return true;
}

std::vector<std::uint32_t> GraphView::PlotIds() const {
  std::vector<std::uint32_t> ids;
  // Gives one id per used slot, in slot order.
  for (int s = 0; s < slots_.used(); ++s) ids.push_back(slots_.slot(s).dataSet->id);
  return ids;
}

void GraphView::SetTitle(const QString& title) { title_->setText(title); }


void GraphView::ApplyCaptions() {
  ChartModel& chart = chart_->model();
  // The unit is read from the context on each call, so the captions follow the current setting.
  const bool celsius = context_.celsius();
  chart.SetAxisLabelFormat(ChartModel::kXAxis, slots_.XLabelFormat(context_.dateOrder(), celsius));
  for (int s = 0; s < slots_.used(); ++s) {
    // Relies on ids_ holding the attached chart ids of every used slot, so slots must be attached
    // before captions are applied.
    const int axis = ids_.at(static_cast<std::size_t>(s)).axis;
    chart.SetAxisCaption(axis, slots_.YCaption(s, celsius));
    chart.SetAxisLabelFormat(axis, slots_.YLabelFormat(s));
  }
}

void GraphView::SetDisplayUnit() {
  // The slots take the unit first, so the captions, read-out and statistics below all use it.
  slots_.SetDisplayUnit(context_.celsius());
  ApplyCaptions();
  UpdateReadout();
  RefreshStatistics();
}


void GraphView::AutoscaleX() {
  // Leaves xAutoscale_ as it is; each caller decides whether X should keep following the data.
  Plots().AutoscaleX();
  RefreshStatistics();
}

void GraphView::AutoscaleAll() {
  xAutoscale_ = true;
  Plots().AutoscaleY();
  AutoscaleX();
}

void GraphView::Refresh() {
  // Grow reports whether any data set gained samples. Without growth nothing is redrawn, and a
  // user-fixed X range is never refitted here.
  const bool grew = Plots().Grow();
  if (grew && xAutoscale_) AutoscaleX();
  if (grew) UpdateReadout();
}

void GraphView::StartRefresh() { refresh_.start(); }

void GraphView::StopRefresh() {
  refresh_.stop();
  // A last Refresh picks up samples gained since the timer's final tick.
  Refresh();
}

ui::GraphCursors GraphView::Cursors() const {
  ui::GraphCursors c;
  // The cast relies on cursorMode_ holding 0, 1 or 2.
  c.mode = static_cast<ui::GraphCursors::Mode>(cursorMode_);
  const ChartModel& chart = chart_->model();
  c.axisMin = chart.AxisMinimum(ChartModel::kXAxis);
  c.axisMax = chart.AxisMaximum(ChartModel::kXAxis);
  if (const ui::ChartCursor* c1 = chart.Cursor(cursorIds_[0])) {
    c.cursor1X = c1->x;
    // If the first cursor's plot is not found among the slots, cursor1Slot falls back to slot 0.
    c.cursor1Slot = std::max(0, SlotOfPlot(slots_, ids_, c1->plot));
  }
  if (const ui::ChartCursor* c2 = chart.Cursor(cursorIds_[1])) c.cursor2X = c2->x;
  return c;
}


void GraphView::ToggleCursor() {
  ChartModel& chart = chart_->model();
  // Turning off removes every placed cursor and resets both ids to -1. Turning on needs at least
  // one plot.
  if (cursorMode_ != 0) {
    for (int& id : cursorIds_) {
      if (id >= 0) chart.RemoveCursor(id);
      id = -1;
    }
    cursorMode_ = 0;
  } else if (slots_.used() > 0) {
    PlaceCursor1();
  }
  // The checks follow the resulting mode, so a failed placement in PlaceCursor1 leaves the action
  // unchecked.
  cursor_->setChecked(cursorMode_ != 0);
  secondCursor_->setChecked(cursorMode_ == 2);
  UpdateReadout();
  RefreshStatistics();
}

void GraphView::PlaceCursor1() {
  ChartModel& chart = chart_->model();
  // The first cursor always goes on slot 0's plot, so callers must make sure a slot is used.
  const ui::PlotSlot& slot = slots_.slot(0);
  const ui::AxisRange x{chart.AxisMinimum(ChartModel::kXAxis),
                        chart.AxisMaximum(ChartModel::kXAxis)};
  const int axis = ids_[0].axis;
  const ui::AxisRange y{chart.AxisMinimum(axis), chart.AxisMaximum(axis)};
  // PlaceCursor picks a sample of slot 0 that lies inside the visible X range and slot 0's Y axis
  // range. With no such sample, the message is shown and cursorMode_ stays 0.
  const auto index =
      ui::PlaceCursor(Samples(slot.dataSet->positions), Samples(slot.dataSet->values), x, y);
  if (!index) {
    // The message callback is optional; the read-out line shows the text either way.
    if (context_.message) context_.message(ui::kCursorOutOfRangeMessage);
    readout_->setText(ui::kCursorOutOfRangeMessage);
    return;
  }
  cursorIds_[0] = chart.AddCursor();
  chart.SetCursorPlot(cursorIds_[0], ids_[0].plot);
  chart.SetCursorPointIndex(cursorIds_[0], *index);
  cursorMode_ = 1;
}

void GraphView::ToggleSecondCursor() {
  ChartModel& chart = chart_->model();
  // Mode 2 drops back to 1, and mode 1 tries to add a second cursor. In mode 0 only the action's
  // check and the statistics are updated.
  if (cursorMode_ == 2) {
    chart.RemoveCursor(cursorIds_[1]);
    cursorIds_[1] = -1;
    cursorMode_ = 1;
  } else if (cursorMode_ == 1) {
    const ui::ChartCursor* c1 = chart.Cursor(cursorIds_[0]);
    const int s = c1 != nullptr ? SlotOfPlot(slots_, ids_, c1->plot) : -1;
    if (s >= 0) {
      const ui::PlotSlot& slot = slots_.slot(s);
      const int axis = ids_.at(static_cast<std::size_t>(s)).axis;
      const ui::AxisRange x{chart.AxisMinimum(ChartModel::kXAxis),
                            chart.AxisMaximum(ChartModel::kXAxis)};
      const ui::AxisRange y{chart.AxisMinimum(axis), chart.AxisMaximum(axis)};
      // The second cursor goes on the first cursor's plot, and PlaceCursor is given the first
      // cursor's point index to choose from.
      const auto index = ui::PlaceCursor(Samples(slot.dataSet->positions), Samples(slot.dataSet->values),
                                         x, y, c1->pointIndex);
      if (index) {
        cursorIds_[1] = chart.AddCursor();
        chart.SetCursorPlot(cursorIds_[1], ids_.at(static_cast<std::size_t>(s)).plot);
        chart.SetCursorPointIndex(cursorIds_[1], *index);
        cursorMode_ = 2;
      } else {
        readout_->setText(ui::kCursorOutOfRangeMessage);
      }
    }
  }
  secondCursor_->setChecked(cursorMode_ == 2);
  if (cursorMode_ != 0) UpdateReadout();
  RefreshStatistics();
}

void GraphView::OnCursorMoved(int cursor) {
  // Only the first cursor can switch the right axis. If it lands on a plot of slot 1 or later
  // whose axis is hidden, that axis becomes the shown one.
  if (cursor == cursorIds_[0]) {
    const ui::ChartCursor* c1 = chart_->model().Cursor(cursor);
    const int s = c1 != nullptr ? SlotOfPlot(slots_, ids_, c1->plot) : -1;
    if (s > 0 && !slots_.AxisShown(s)) {
      slots_.ShowAxisOf(s);
      Plots().ShowAxes();
    }
  }
  UpdateReadout();
  RefreshStatistics();
}

QString GraphView::readout() const { return readout_->text(); }

void GraphView::UpdateReadout() {
  if (cursorMode_ == 0) {
    readout_->clear();
    return;
  }
  const ChartModel& chart = chart_->model();
  // Resolves a cursor id to its data set and point index. It returns false when the cursor is
  // gone, its plot is not in a slot, the data is missing or the index lies past either vector.
  auto sample = [&](int id, const DataSetRecord** set, std::size_t* index) {
    const ui::ChartCursor* c = chart.Cursor(id);
    const int s = c != nullptr ? SlotOfPlot(slots_, ids_, c->plot) : -1;
    if (s < 0) return false;
    *set = slots_.slot(s).dataSet;
    *index = c->pointIndex;
    return (*set)->values && (*set)->positions && *index < (*set)->values->size() &&
           *index < (*set)->positions->size();
  };
  const DataSetRecord* first = nullptr;
  std::size_t i1 = 0;
  // If a cursor cannot be resolved, the read-out keeps its previous text rather than being
  // cleared.
  if (!sample(cursorIds_[0], &first, &i1)) return;
  const double v1 = (*first->values)[i1];
  std::string text;
  // Two cursors show both values. One cursor shows a histogram line in bar style, and otherwise
  // its time and value.
  if (cursorMode_ == 2) {
    const DataSetRecord* second = nullptr;
    std::size_t i2 = 0;
    if (!sample(cursorIds_[1], &second, &i2)) return;
    text = ui::TwoCursorReadout(v1, context_.format(*first), (*second->values)[i2],
                                context_.format(*second));
  } else if (slots_.barStyle()) {
    text = ui::HistogramReadout(*first, i1, context_.celsius());
  } else {
    text = ui::OneCursorReadout(*first, (*first->positions)[i1], v1, context_.format(*first),
                                context_.dateOrder());
  }
  readout_->setText(QString::fromStdString(text));
}

void GraphView::ShowStatistics(bool on) {
  statisticsShown_ = on;
  statisticsPanel_->setVisible(on);
  RefreshStatistics();
}

void GraphView::RefreshStatistics() {
  // Does nothing while the panel is hidden or no statistics callback is set.
  if (!statisticsShown_ || !context_.statistics) return;
  std::vector<const DataSetRecord*> plots;
  for (int s = 0; s < slots_.used(); ++s) plots.push_back(slots_.slot(s).dataSet);
  // The callback gets the data sets in slot order plus the cursor and X range snapshot, so the
  // texts match what is on screen.
  const std::vector<std::string> columns = context_.statistics(plots, Cursors());
  int rows = 0;
  for (std::size_t i = 0; i < statistics_.size(); ++i) {
    // Columns the callback did not return are shown empty.
    const QString text = i < columns.size() ? QString::fromStdString(columns[i]) : QString();
    statistics_[i]->setText(text.trimmed());
    // Rows come from the first column's line breaks before trimming. For example "Name\nA\nB\n"
    // counts 3, which gives a panel 46 px high.
    if (i == 0) rows = static_cast<int>(text.count('\n'));
  }
  statisticsPanel_->setFixedHeight(rows * kStatisticsRowHeight + 4);
}

ui::ZoomHistory::Record GraphView::Ranges() const {
  const ChartModel& chart = chart_->model();
  ui::ZoomHistory::Record r;
  // Records the X range plus one Y range per used slot, in slot order, as the zoom history's
  // record.
  r.x = {chart.AxisMinimum(ChartModel::kXAxis), chart.AxisMaximum(ChartModel::kXAxis)};
  for (int s = 0; s < slots_.used(); ++s) {
    const int axis = ids_.at(static_cast<std::size_t>(s)).axis;
    r.y.push_back({chart.AxisMinimum(axis), chart.AxisMaximum(axis)});
  }
  return r;
}

void GraphView::SetZoomMode(bool on) {
  if (on) {
    // Pan is turned off first. That sets the normal tracking mode, which the zoom rectangle mode
    // below then replaces.
    SetPanMode(false);
    zoomHistory_.Start(slots_.used());
  } else {
    zoomHistory_.Stop();
  }
  zoom_->setChecked(on);
  chart_->model().SetTrackingMode(on ? ui::TrackingMode::kZoomRectangle
                                     : ui::TrackingMode::kNormal);
}

void GraphView::SetPanMode(bool on) {
  // Ending an active zoom first keeps only one of zoom and pan on at a time. The pan or normal
  // tracking mode is set afterwards.
  if (on && zoomHistory_.active()) SetZoomMode(false);
  pan_->setChecked(on);
  chart_->model().SetTrackingMode(on ? ui::TrackingMode::kPan : ui::TrackingMode::kNormal);
}

ui::AxisBand GraphView::BandAt(const ui::ChartPoint& pixel) const {
  const QSize size = chart_->size();
  // The axis count goes into the band test, so the axis band areas follow how many axes the chart
  // holds.
  const int axes = static_cast<int>(chart_->model().axes().size());
  return ui::AxisBandAt(static_cast<int>(pixel.x), static_cast<int>(pixel.y), size.width(),
                        size.height(), axes);
}


void GraphView::AutoscaleBand(ui::AxisBand band) {
  // The bottom band autoscales X and turns X autoscale back on. The left band refits slot 0, and
  // any other band refits the visible right-axis slot.
  if (band == ui::AxisBand::kBottom) {
    xAutoscale_ = true;
    AutoscaleX();
    return;
  }
  const int s = band == ui::AxisBand::kLeft ? 0 : slots_.visibleSlot();
  // When visibleSlot gives -1 or a slot past the used ones, nothing changes.
  if (s < 0 || s >= slots_.used()) return;
  slots_.slot(s).autoscale = true;
  if (auto range = slots_.AutoscaleY(s)) Plots().SetYRange(s, *range);
}

void GraphView::ShapePointer(ui::AxisBand band) {
  ShapeChartPointer(*chart_, band, zoom_->isChecked(), pan_->isChecked());
}

void GraphView::OnMousePressed(const ui::ChartMouseEvent& event) {
  const ui::AxisBand band = BandAt(event.pixel);
  // A press on an axis band never reaches the zoom history. A left press starts a drag only on a
  // band that has an axis.
  if (band != ui::AxisBand::kNone) {
    if (event.button == ui::MouseButton::kLeft && AxisOfBand(slots_, ids_, band) >= 0) {
      axisDrag_.Press(band, static_cast<int>(event.pixel.x), static_cast<int>(event.pixel.y));
    }
    return;
  }
  if (!zoomHistory_.active()) return;
  // In zoom mode, a left press goes to the history. Any other button may restore the previous
  // ranges, with autoscale off for X and for each restored Y, or end zoom mode.
  if (event.button == ui::MouseButton::kLeft) {
    zoomHistory_.LeftPress();
    return;
  }
  ui::ZoomHistory::Record restore;
  switch (zoomHistory_.OtherPress(slots_.used(), &restore)) {
    case ui::ZoomHistory::Outcome::kRestore:
      xAutoscale_ = false;
      chart_->model().SetAxisRange(ChartModel::kXAxis, restore.x.min, restore.x.max);
      // Stops at whichever is shorter, the used slots or the stored Y ranges.
      for (int s = 0; s < slots_.used() && s < static_cast<int>(restore.y.size()); ++s) {
        slots_.slot(s).autoscale = false;
        Plots().SetYRange(s, restore.y[static_cast<std::size_t>(s)]);
      }
      RefreshStatistics();
      break;
    case ui::ZoomHistory::Outcome::kEndZoom:
      SetZoomMode(false);
      break;
    default:
      break;
  }
}

void GraphView::OnMouseMoved(const ui::ChartMouseEvent& event) {
  // While dragging, each move turns into a new range for the dragged axis. Moving X turns X
  // autoscale off, and moving Y fixes the slot's range.
  if (axisDrag_.active()) {
    const int axis = AxisOfBand(slots_, ids_, axisDrag_.band());
    ChartModel& chart = chart_->model();
    const ui::AxisRange now{chart.AxisMinimum(axis), chart.AxisMaximum(axis)};
    const auto moved = axisDrag_.Move(static_cast<int>(event.pixel.x),
                                      static_cast<int>(event.pixel.y), now);
    if (!moved) return;
    if (axis == ChartModel::kXAxis) {
      xAutoscale_ = false;
      chart.SetAxisRange(axis, moved->min, moved->max);
      RefreshStatistics();
    } else {
      // The left band moves slot 0's axis and the right band moves the shown right-axis slot.
      const int s = axisDrag_.band() == ui::AxisBand::kLeft ? 0 : slots_.visibleSlot();
      slots_.slot(s).autoscale = false;
      Plots().SetYRange(s, *moved);
    }
    return;
  }
  // With no button held, the pointer shape follows the band under it. Every move then feeds the
  // current ranges to the zoom history, which may end zoom mode.
  if (event.button == ui::MouseButton::kNone) ShapePointer(BandAt(event.pixel));
  if (zoomHistory_.Move(Ranges(), slots_.used()) == ui::ZoomHistory::Outcome::kEndZoom) {
    SetZoomMode(false);
  }
}

void GraphView::OnMouseReleased(const ui::ChartMouseEvent& /*event*/) {
  zoomHistory_.Release();
  // A band returned by Release autoscales that axis; kNone leaves the ranges as they are.
  const ui::AxisBand clicked = axisDrag_.Release();
  if (clicked != ui::AxisBand::kNone) AutoscaleBand(clicked);
}

void GraphView::RebuildPlotList() {
  // Blocking the signal avoids one alarm redraw per refilled item. DrawAlarmLevels runs once at
  // the end.
  const QSignalBlocker block(plotList_);
  plotList_->clear();
  for (const auto& [slot, text] : slots_.PlotList()) {
    // Each item's data is its slot number, which DrawAlarmLevels reads back.
    plotList_->addItem(QString::fromStdString(text), slot);
  }
  if (plotList_->count() > 0) plotList_->setCurrentIndex(0);
  alarmLevels_->setEnabled(!slots_.barStyle());
  // Bar style disables the alarm action and forces the lines off.
  if (slots_.barStyle()) alarmLevelsShown_ = false;
  alarmLevels_->setChecked(alarmLevelsShown_);
  DrawAlarmLevels();
}

void GraphView::ShowAlarmLevels(bool on) {
  // In bar style the request is refused and the action shows unchecked.
  alarmLevelsShown_ = on && !slots_.barStyle();
  alarmLevels_->setChecked(alarmLevelsShown_);
  DrawAlarmLevels();
}

void GraphView::DrawAlarmLevels() {
  ChartModel& chart = chart_->model();
  // All annotations are cleared, so in this view the annotations hold only alarm lines.
  chart.ClearAnnotations();
  if (!alarmLevelsShown_ || plotList_->currentIndex() < 0) return;
  const int s = plotList_->currentData().toInt();
  if (s < 0 || s >= slots_.used()) return;
  const int axis = ids_.at(static_cast<std::size_t>(s)).axis;
  // Draws one horizontal line per alarm level of the chosen slot, on that slot's Y axis.
  for (const double level : ui::AlarmLevelLines(*slots_.slot(s).dataSet)) {
    (void)chart.AddAnnotation({-kAlarmLineReach, kAlarmLineReach}, {level, level}, axis,
                              kAlarmLineColour);
  }
}

void GraphView::CopyGraph() {
  if (slots_.used() == 0) return;
  ChartModel& chart = chart_->model();
  // Every data axis shows in the copy; afterwards only the left one and the chosen right one.
  for (int s = 0; s < slots_.used(); ++s) {
    chart.SetAxisVisible(ids_.at(static_cast<std::size_t>(s)).axis, true);
  }
  // The copy is at least 640x400, so a 500x700 chart renders at 640x700.
  const QSize size = chart_->size().expandedTo(QSize(640, 400));
  const QByteArray svg = chart_->ToSvg(size);
  const QImage png = chart_->ToImage(size, chart_->devicePixelRatioF());
  // The render is done, so the axes go back to the left one plus the shown right one.
  Plots().ShowAxes();
  auto* data = new QMimeData;
  data->setData("image/svg+xml", svg);
  data->setImageData(png);
  // The clipboard takes ownership of the QMimeData, which carries both SVG and PNG.
  QGuiApplication::clipboard()->setMimeData(data);
}

void GraphView::ShowProperties() {
  // Needs at least one plot, because slot 0's data set supplies the histogram name, start time and
  // interval.
  if (slots_.used() == 0) return;
  const ChartModel& chart = chart_->model();
  ui::GraphPropertiesModel::Input in;
  in.barStyle = slots_.barStyle();
  in.histogramName = slots_.slot(0).dataSet->name;
  in.x = {chart.AxisMinimum(ChartModel::kXAxis), chart.AxisMaximum(ChartModel::kXAxis)};
  in.xAutoscale = xAutoscale_;
  in.start = slots_.slot(0).dataSet->startTime;
  in.interval = slots_.slot(0).dataSet->interval;
  in.celsius = context_.celsius();
  in.useDefaultZoom = useDefaultZoom_;
  if (context_.defaultZoom) std::tie(in.zoomStart, in.zoomEnd) = context_.defaultZoom();
  for (int s = 0; s < slots_.used(); ++s) {
    const ui::PlotSlot& slot = slots_.slot(s);
    const int axis = ids_.at(static_cast<std::size_t>(s)).axis;
    in.slots.push_back({slot.dataSet->name,
                        !slots_.barStyle() && ui::IsTemperatureKind(slot.dataSet->sensorType),
                        {chart.AxisMinimum(axis), chart.AxisMaximum(axis)},
                        slot.autoscale,
                        slot.appearance});
  }
  ui::GraphPropertiesModel model(std::move(in));
  const ui::ChartAxis* x = chart.Axis(ChartModel::kXAxis);
  // The dialog works with the X axis colour in Windows form, and the chosen colour is converted
  // back below.
  const std::uint32_t xColour = x != nullptr ? ToWindowsColour(x->color) : 0;
  GraphPropertiesDialog dialog(
      model, [this] { return RestoredAppearances(slots_); }, xColour, this);
  // Cancelling leaves the default zoom, colours and ranges as they were.
  if (dialog.exec() != QDialog::Accepted) return;
  if (context_.setDefaultZoom) context_.setDefaultZoom(model.zoomStart(), model.zoomEnd());
  if (x != nullptr) {
    chart_->model().SetAxisColors(ChartModel::kXAxis, FromWindowsColour(dialog.xAxisColour()),
                                  x->gridColor);
  }
  ApplyProperties(dialog.result());
}

void GraphView::ApplyProperties(const ui::GraphPropertiesModel::Result& result) {
  ChartModel& chart = chart_->model();
  useDefaultZoom_ = result.useDefaultZoom;
  // Stops at whichever is shorter, the used slots or the returned appearances.
  for (int s = 0; s < slots_.used() && s < static_cast<int>(result.appearances.size()); ++s) {
    ui::PlotSlot& slot = slots_.slot(s);
    slot.appearance = result.appearances[static_cast<std::size_t>(s)];
    chart.SetPlotAppearance(ids_.at(static_cast<std::size_t>(s)).plot,
                            ChartAppearance(slot.appearance));
    // Each new line and marker style is also handed back through keepAppearance for its data set.
    if (context_.keepAppearance) context_.keepAppearance(slot.dataSetId, slot.appearance);
    const auto& range = result.y.at(static_cast<std::size_t>(s));
    // A missing range means autoscale, which refits the slot at once when AutoscaleY gives a
    // range.
    slot.autoscale = !range.has_value();
    if (range) {
      Plots().SetYRange(s, *range);
    } else if (auto fitted = slots_.AutoscaleY(s)) {
      Plots().SetYRange(s, *fitted);
    }
  }
  // A fixed X range turns X autoscale off. No X range turns it on and refits X.
  if (result.x) {
    xAutoscale_ = false;
    chart.SetAxisRange(ChartModel::kXAxis, result.x->min, result.x->max);
    RefreshStatistics();
  } else {
    xAutoscale_ = true;
    AutoscaleX();
  }
}

// Built anew on each call from the slots, their chart ids and the chart model.
SlotPlots GraphView::Plots() { return {slots_, ids_, chart_->model()}; }

}  // namespace orv::gui
