/*
 * Keeps a chart's plots and Y axes in step with a view's plot slots. Attach gives a slot an axis
 * and a plot with all its samples, Grow appends only the samples gained since then, and DetachAll
 * clears them again. Each slot's plottedCount records how many values the chart already holds;
 * that count is what lets Grow send just the tail. Y ranges go through SetYRange, which stores the
 * range in the slot and passes on only non-empty ones. The free helpers map axis bands and plot
 * ids back to chart axes and slots.
 */
#include "gui/views/SlotPlots.h"

#include <QCursor>
#include <QWidget>
#include <algorithm>
#include <string>

#include "gui/views/GraphIcons.h"
#include "gui/views/SlotLook.h"

namespace orv::gui {

std::span<const float> Samples(const storage::FloatArray& a) {
  // A null array gives an empty span, so a data set without samples plots no points.
  return a ? std::span<const float>(*a) : std::span<const float>();
}

SlotChartIds& SlotPlots::Attach(int s) const {
  ui::PlotSlot& slot = slots.slot(s);
  SlotChartIds& made = ids.at(static_cast<std::size_t>(s));
  // Slot 0 reuses the chart's built-in first Y axis; each other slot gets a new one. DetachAll
  // therefore removes only axes above kFirstYAxis.
  made.axis = s == 0 ? ui::ChartModel::kFirstYAxis : chart.AddYAxis();
  made.plot = chart.AddPlot(made.axis);
  // Slot 0 is named "3", slot 1 "4", and so on.
  chart.SetPlotName(made.plot, std::to_string(s + 3));
  chart.SetPlotAppearance(made.plot, ChartAppearance(slot.appearance));
  // slot.dataSet is dereferenced here, so it must be set before Attach is called.
  chart.SetPlotData(made.plot, Samples(slot.dataSet->positions), Samples(slot.dataSet->values));
  // Grow appends from this count; a data set with no values array starts at 0.
  slot.plottedCount = slot.dataSet->values ? slot.dataSet->values->size() : 0;
  return made;
}

void SlotPlots::DetachAll() const {
  for (SlotChartIds& each : ids) {
    if (each.plot >= 0) chart.RemovePlot(each.plot);
    if (each.axis > ui::ChartModel::kFirstYAxis) chart.RemoveYAxis(each.axis);
    // Reset to -1, so a second DetachAll skips the slot and SlotOfPlot matches nothing.
    each = SlotChartIds{};
  }
  chart.ClearAnnotations();
}

void SlotPlots::AutoscaleX() const {
  const auto range = slots.AutoscaleX();
  if (!range) return;
  // A range of a single point is widened by 1; for example, min = max = 50 becomes 50..51.
  const double max = range->max > range->min ? range->max : range->min + 1.0;
  chart.SetAxisRange(ui::ChartModel::kXAxis, range->min, max);
}

void SlotPlots::ShowAxes() const {
  for (int s = 0; s < slots.used(); ++s) {
    chart.SetAxisVisible(ids.at(static_cast<std::size_t>(s)).axis, slots.AxisShown(s));
  }
}

void SlotPlots::SetYRange(int s, const ui::AxisRange& range) const {
  slots.slot(s).axis = range;
  // An empty range is still stored in the slot, but the chart keeps its previous range; for
  // example, 5..5 is kept and not sent.
  if (range.max > range.min) {
    chart.SetAxisRange(ids.at(static_cast<std::size_t>(s)).axis, range.min, range.max);
  }
}

void SlotPlots::AutoscaleY() const {
  for (int s = 0; s < slots.used(); ++s) {
    // Autoscale is switched back on, so that later Grow calls rescale this slot too.
    slots.slot(s).autoscale = true;
    if (auto range = slots.AutoscaleY(s)) SetYRange(s, *range);
  }
}

bool SlotPlots::Grow() const {
  bool grew = false;
  for (int s = 0; s < slots.used(); ++s) {
    ui::PlotSlot& slot = slots.slot(s);
    const std::size_t n = slot.dataSet->values ? slot.dataSet->values->size() : 0;
    // Slots with no new values, or with no positions, are skipped and keep their plottedCount; a
    // later call appends everything from there.
    if (n <= slot.plottedCount || !slot.dataSet->positions) continue;
    // Here n is above plottedCount, so from is plottedCount. For example, with 100 values plotted
    // and 120 present, the last 20 are appended.
    const std::size_t from = std::min(slot.plottedCount, n);
    chart.AppendPlotData(ids.at(static_cast<std::size_t>(s)).plot,
                         Samples(slot.dataSet->positions).subspan(from),
                         Samples(slot.dataSet->values).subspan(from));
    slot.plottedCount = n;
    grew = true;
    if (slot.autoscale) {
      if (auto range = slots.AutoscaleY(s)) SetYRange(s, *range);
    }
  }
  return grew;
}

int AxisOfBand(const ui::GraphSlots& slots, const SlotChartIdList& ids, ui::AxisBand band) {
  switch (band) {
    case ui::AxisBand::kBottom:
      return ui::ChartModel::kXAxis;
    case ui::AxisBand::kLeft:
      // The left band drags slot 0's axis, if any slot is used.
      return slots.used() > 0 ? ids[0].axis : -1;
    case ui::AxisBand::kRight:
      // The right band drags only a visible slot other than slot 0, because slot 0's axis sits on
      // the left.
      return slots.visibleSlot() > 0 ? ids.at(static_cast<std::size_t>(slots.visibleSlot())).axis
                                     : -1;
    case ui::AxisBand::kNone:
      break;
  }
  return -1;
}

int SlotOfPlot(const ui::GraphSlots& slots, const SlotChartIdList& ids, int plot) {
  for (int s = 0; s < slots.used(); ++s) {
    if (ids.at(static_cast<std::size_t>(s)).plot == plot) return s;
  }
  return -1;
}

void ShapeChartPointer(QWidget& chart, ui::AxisBand band, bool zoom, bool pan) {
  switch (band) {
    case ui::AxisBand::kBottom:
      chart.setCursor(Qt::SizeHorCursor);
      return;
    case ui::AxisBand::kLeft:
    case ui::AxisBand::kRight:
      chart.setCursor(Qt::SizeVerCursor);
      return;
    case ui::AxisBand::kNone:
      break;
  }
  if (zoom) {
    // The zoom pointer is built once, on first use, and shared by every chart.
    static const QCursor zoomPointer = ZoomPointer();
    chart.setCursor(zoomPointer);
  } else if (pan) {
    chart.setCursor(Qt::SizeAllCursor);
  } else {
    // With no mode and no band, the chart falls back to its parent's pointer.
    chart.unsetCursor();
  }
}

}  // namespace orv::gui
