#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/DateTime.h"
#include "storage/DataSetRecord.h"
#include "ui/GraphCursors.h"
#include "ui/GraphPropertiesModel.h"
#include "ui/GraphScale.h"
#include "ui/GraphSlots.h"
#include "ui/ValueFormat.h"
#include "gui/views/SlotPlots.h"
#include "ui/chart/ChartInteraction.h"

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace orv::gui {

class Chart;

// The graph view: up to eight data sets as curves against time on our chart, each with its own
// Y axis (slot 0's on the left, one more on the right), the time axis, autoscale, zoom with its
// history, pan, one or two cursors with the read-out line, the display unit and the statistics
// panel. The rules live in ui::GraphSlots, ui::GraphScale and ui::GraphCursorRules; this widget
// keeps the chart in step with them.
class GraphView final : public QWidget {
  Q_OBJECT

 public:
  // What the read-outs need beyond the data sets: the display settings and the value formats.
  struct Context {
    std::function<bool()> celsius;
    std::function<int()> dateOrder;
    std::function<ui::ValueFormat(const storage::DataSetRecord&)> format;
    std::function<std::vector<std::string>(const std::vector<const storage::DataSetRecord*>&,
                                           const ui::GraphCursors&)>
        statistics;  // the five column texts of the statistics panel
    std::function<void(const QString&)> message;
    // The default zoom's times of day, and keeping new ones (the settings are saved).
    std::function<std::pair<analysis::DateTime, analysis::DateTime>()> defaultZoom;
    std::function<void(const analysis::DateTime&, const analysis::DateTime&)> setDefaultZoom;
    // A plot's new line and markers go back to its data set.
    std::function<void(std::uint32_t dataSetId, const ui::SlotAppearance&)> keepAppearance;
  };

  explicit GraphView(Context context, QWidget* parent = nullptr);
  ~GraphView() override;

  // Plots the data set; the slot, or nullopt when all eight are used.
  std::optional<int> AddPlot(const storage::DataSetRecord& dataSet, int listIndex = -1);
  void ClearPlots(bool resetSlots);
  bool RemovePlot(std::uint32_t dataSetId);
  [[nodiscard]] bool IsPlotted(std::uint32_t dataSetId) const {
    return slots_.SlotOf(dataSetId).has_value();
  }
  // The data set ids of the slots in order (0 for none), for the analysis and the export.
  [[nodiscard]] std::vector<std::uint32_t> PlotIds() const;
  [[nodiscard]] const ui::GraphSlots& slots() const { return slots_; }
  void SetTitle(const QString& title);
  void SetDisplayUnit();
  void AutoscaleAll();

  // Grows the plots whose data sets gained samples (the timed refresh of online data).
  void Refresh();
  void StartRefresh();
  void StopRefresh();

  [[nodiscard]] ui::GraphCursors Cursors() const;
  // Cursor commands of the frame's tool bar.
  void ToggleCursor();
  void ToggleSecondCursor();
  void SetZoomMode(bool on);
  void SetPanMode(bool on);
  void ShowStatistics(bool on);
  [[nodiscard]] bool statisticsShown() const { return statisticsShown_; }
  [[nodiscard]] QString readout() const;

  // "Copy graph": the graph with every data axis shown, as SVG and PNG on the clipboard.
  void CopyGraph();
  // "Graph properties": the Scale and Lines pages; nothing without a plot.
  void ShowProperties();
  // The alarm-level display: lines at the alarm levels of the plot chosen in the plot list.
  void ShowAlarmLevels(bool on);
  [[nodiscard]] bool alarmLevelsShown() const { return alarmLevelsShown_; }
  [[nodiscard]] QComboBox* plotList() const { return plotList_; }

  [[nodiscard]] Chart* chart() const { return chart_; }
  [[nodiscard]] QAction* zoomAction() const { return zoom_; }
  [[nodiscard]] QAction* panAction() const { return pan_; }
  [[nodiscard]] QAction* cursorAction() const { return cursor_; }
  [[nodiscard]] QAction* secondCursorAction() const { return secondCursor_; }
  [[nodiscard]] QAction* alarmLevelsAction() const { return alarmLevels_; }

 private:
  void ApplySlot(int s);
  void ApplyCaptions();
  void AutoscaleX();
  void PlaceCursor1();
  void UpdateReadout();
  void RefreshStatistics();
  void OnCursorMoved(int cursor);
  void OnMousePressed(const ui::ChartMouseEvent& event);
  void OnMouseMoved(const ui::ChartMouseEvent& event);
  void OnMouseReleased(const ui::ChartMouseEvent& event);
  [[nodiscard]] ui::AxisBand BandAt(const ui::ChartPoint& pixel) const;
  void AutoscaleBand(ui::AxisBand band);
  void ShapePointer(ui::AxisBand band);
  void RebuildPlotList();
  void DrawAlarmLevels();
  void ApplyProperties(const ui::GraphPropertiesModel::Result& result);
  // The slots, their chart ids and the chart, for one call.
  [[nodiscard]] SlotPlots Plots();
  [[nodiscard]] ui::ZoomHistory::Record Ranges() const;

  Context context_;
  ui::GraphSlots slots_;
  SlotChartIdList ids_{};
  Chart* chart_;
  QLabel* title_;
  QLabel* readout_;
  std::array<QLabel*, 5> statistics_{};
  QWidget* statisticsPanel_;
  QToolBar* tools_;
  QAction* zoom_;
  QAction* pan_;
  QAction* cursor_;
  QAction* secondCursor_;
  QAction* autoscale_;
  QAction* properties_;
  QAction* copy_;
  QAction* alarmLevels_;
  QComboBox* plotList_;
  QTimer refresh_;
  int cursorMode_ = 0;
  std::array<int, 2> cursorIds_ = {-1, -1};
  ui::ZoomHistory zoomHistory_;
  ui::AxisDrag axisDrag_;
  bool alarmLevelsShown_ = false;
  bool useDefaultZoom_ = false;
  bool statisticsShown_ = false;
  bool xAutoscale_ = true;  // off once the user zooms or pans
};

}  // namespace orv::gui
