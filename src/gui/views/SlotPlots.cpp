#include "gui/views/SlotPlots.h"

#include <QCursor>
#include <QWidget>
#include <algorithm>

#include "gui/views/GraphIcons.h"

namespace orv::gui {

std::span<const float> Samples(const storage::FloatArray& a) {
  return a ? std::span<const float>(*a) : std::span<const float>();
}

void SlotPlots::ShowAxes() const {
  for (int s = 0; s < slots.used(); ++s) {
    chart.SetAxisVisible(ids.at(static_cast<std::size_t>(s)).axis, slots.AxisShown(s));
  }
}

void SlotPlots::SetYRange(int s, const ui::AxisRange& range) const {
  slots.slot(s).axis = range;
  if (range.max > range.min) {
    chart.SetAxisRange(ids.at(static_cast<std::size_t>(s)).axis, range.min, range.max);
  }
}

void SlotPlots::AutoscaleY() const {
  for (int s = 0; s < slots.used(); ++s) {
    slots.slot(s).autoscale = true;
    if (auto range = slots.AutoscaleY(s)) SetYRange(s, *range);
  }
}

bool SlotPlots::Grow() const {
  bool grew = false;
  for (int s = 0; s < slots.used(); ++s) {
    ui::PlotSlot& slot = slots.slot(s);
    const std::size_t n = slot.dataSet->values ? slot.dataSet->values->size() : 0;
    if (n <= slot.plottedCount || !slot.dataSet->positions) continue;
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
      return slots.used() > 0 ? ids[0].axis : -1;
    case ui::AxisBand::kRight:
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
    static const QCursor zoomPointer = ZoomPointer();
    chart.setCursor(zoomPointer);
  } else if (pan) {
    chart.setCursor(Qt::SizeAllCursor);
  } else {
    chart.unsetCursor();
  }
}

}  // namespace orv::gui
