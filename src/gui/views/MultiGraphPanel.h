#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "storage/DataSetRecord.h"
#include "ui/GraphScale.h"
#include "ui/GraphSlots.h"
#include "ui/MultiGraphPanels.h"
#include "ui/ValueFormat.h"
#include "gui/views/SlotPlots.h"
#include "ui/chart/ChartInteraction.h"

class QLabel;
class QWidget;

namespace orv::gui {

class Chart;
class Indicator;

// One panel of the multiple graphs: a small chart of one cradle's channels with its read-out strip
// and "Connection Lost" banner. A reduced graph view: the plots, axes, captions and autoscale of
// ui::GraphSlots; zoom, pan and one cursor; axis dragging by the panel's bands; alarm levels of
// the channel the list chooses.
class MultiGraphPanel final : public QObject {
  Q_OBJECT

 public:
  struct Context {
    std::function<bool()> celsius;
    std::function<int()> dateOrder;
    // A channel's values as the graphs' read-outs and as the tables show them (state texts).
    std::function<ui::ValueFormat(const storage::DataSetRecord&)> graphFormat;
    std::function<ui::ValueFormat(const storage::DataSetRecord&)> tableFormat;
  };
  // The view-wide modes a panel follows.
  struct Modes {
    bool zoom = false;
    bool pan = false;
    bool cursor = false;
    bool alarmLevels = false;
    ui::multi_graph::AlarmEntry alarmEntry = ui::multi_graph::AlarmEntry::kTemperature;
  };

  // The chart, strip and banner are made children of parent; the panel itself is owned by the
  // view.
  MultiGraphPanel(Context context, const Modes& modes, QWidget* parent);

  void SetGeometry(const ui::PanelRect& rect);
  // The cradle shown; a new one starts offline.
  void SetUnit(int unit);
  [[nodiscard]] int unit() const { return unit_; }
  // Online with the comment in the title; takes over the view's modes.
  void ShowCradle(const std::string& comment);
  // Plots a channel (again: nothing new); the slot, or nullopt when all are used.
  std::optional<int> AddPlot(const storage::DataSetRecord& dataSet);
  // Hands new samples to the chart and rescales the autoscaled axes.
  void Refresh();
  void SetConnectionLost(bool lost);
  // Offline: every plot removed, grey and disabled. Touches no data set (they may be gone).
  void SetOffline();
  [[nodiscard]] ui::PanelState state() const { return state_; }
  [[nodiscard]] const ui::GraphSlots& slots() const { return slots_; }

  void SetDisplayUnit();
  // The view's modes changed.
  void ApplyModes();
  void AutoscaleAll();
  void DrawAlarmLevels();

  [[nodiscard]] Chart* chart() const { return chart_; }
  [[nodiscard]] QLabel* strip() const { return strip_; }
  [[nodiscard]] Indicator* indicator() const { return lost_; }
  [[nodiscard]] int cursorId() const { return cursorId_; }

 private:
  void Layout();
  void ApplyLook();
  void ApplySlot(int s);
  void ApplyCaptions();
  void RemoveAllChartPlots();
  void ShowCursor(bool on);
  void UpdateStrip();
  void OnCursorMoved(int cursor);
  void OnMousePressed(const ui::ChartMouseEvent& event);
  void OnMouseMoved(const ui::ChartMouseEvent& event);
  void OnMouseReleased(const ui::ChartMouseEvent& event);
  [[nodiscard]] ui::AxisBand BandAt(const ui::ChartPoint& pixel,
                                    const ui::AxisBandMetrics& bands) const;
  void ShapePointer(ui::AxisBand band);
  // The slots, their chart ids and the chart, for one call.
  [[nodiscard]] SlotPlots Plots();

  Context context_;
  const Modes& modes_;
  Chart* chart_;
  QLabel* strip_;
  Indicator* lost_;
  ui::GraphSlots slots_;
  SlotChartIdList ids_{};
  ui::PanelRect rect_;
  ui::PanelState state_ = ui::PanelState::kOffline;
  int unit_ = 0;
  int cursorId_ = -1;
  bool xAutoscale_ = true;
  ui::AxisDrag axisDrag_;
};

}  // namespace orv::gui
