#pragma once

#include <array>
#include <span>

#include "storage/DataSetRecord.h"
#include "ui/GraphScale.h"
#include "ui/GraphSlots.h"
#include "ui/chart/ChartModel.h"

class QWidget;

namespace orv::gui {

// The chart plot and Y axis that show a plot slot.
struct SlotChartIds {
  int plot = -1;
  int axis = -1;
};
using SlotChartIdList = std::array<SlotChartIds, ui::GraphSlots::kSlotCount>;

// A data set's samples as the chart takes them (none for a missing array).
[[nodiscard]] std::span<const float> Samples(const storage::FloatArray& a);

// The plot slots of a view and the chart that draws them, kept in step the same way by the graph
// view and by each small chart of the multiple graphs. Made for a call and dropped again: it
// only refers to the view's slots, ids and chart.
struct SlotPlots {
  ui::GraphSlots& slots;
  SlotChartIdList& ids;
  ui::ChartModel& chart;

  // Gives slot s its Y axis (slot 0 the chart's first) and its plot with the slot's line and all
  // its samples; the ids made.
  SlotChartIds& Attach(int s) const;
  // Takes every slot's plot and extra Y axis out of the chart, with the annotations.
  void DetachAll() const;
  // The time axis over the data sets' samples (never an empty range).
  void AutoscaleX() const;
  // Each used slot's Y axis shown or hidden as the visible-axis rule says.
  void ShowAxes() const;
  // Keeps the slot's range and gives it to the chart when it is not empty.
  void SetYRange(int s, const ui::AxisRange& range) const;
  // Every slot autoscaled again from its data set.
  void AutoscaleY() const;
  // Hands the samples the data sets gained to the chart and rescales the autoscaled Y axes;
  // whether any plot grew.
  bool Grow() const;
};

// The chart axis a band drags: X, slot 0's, or the visible slot's; -1 for none.
[[nodiscard]] int AxisOfBand(const ui::GraphSlots& slots, const SlotChartIdList& ids,
                             ui::AxisBand band);
// The slot a chart plot shows, or -1.
[[nodiscard]] int SlotOfPlot(const ui::GraphSlots& slots, const SlotChartIdList& ids, int plot);

// The mouse pointer over a chart: arrows over the axis bands, else the mode's pointer.
void ShapeChartPointer(QWidget& chart, ui::AxisBand band, bool zoom, bool pan);

}  // namespace orv::gui
