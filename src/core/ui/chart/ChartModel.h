#pragma once

#include <span>
#include <string>
#include <vector>

#include "ui/chart/ChartParts.h"

namespace orv::ui {

// What changed on the chart: its content (a redraw of everything), or only the cursors.
enum class ChartChange { kContent, kCursors };

class ChartObserver {
 public:
  virtual ~ChartObserver() = default;
  virtual void OnChartChanged(ChartChange change) = 0;
};

// Everything a chart shows: its axes, plots, cursors and annotations, with the rules that keep
// them consistent (autoscaled ranges follow the data, attached cursors stand on samples). It
// draws nothing; a widget draws it and is told of every change.
//
// Items are named by ids that stay valid until the item is removed and are never reused. The X
// axis and the first Y axis always exist. Calls naming an unknown item, or a range that is not
// a finite min < max, change nothing.
class ChartModel {
 public:
  static constexpr int kXAxis = 0;
  static constexpr int kFirstYAxis = 1;
  static constexpr int kFreeCursor = -1;

  ChartModel();

  void SetObserver(ChartObserver* observer) { observer_ = observer; }

  // Plots, drawn in the order they were added.
  int AddPlot(int yAxis = kFirstYAxis);
  void RemovePlot(int plot);
  void SetPlotData(int plot, std::span<const float> xs, std::span<const float> ys);
  void AppendPlotData(int plot, std::span<const float> xs, std::span<const float> ys);
  void SetPlotAxis(int plot, int yAxis);
  void SetPlotName(int plot, std::string name);
  void SetPlotAppearance(int plot, const PlotAppearance& appearance);
  [[nodiscard]] const ChartPlot* Plot(int plot) const;
  [[nodiscard]] const std::vector<ChartPlot>& plots() const { return plots_; }

  // Axes. A new Y axis shows on the right. Removing one moves its plots and annotations to
  // the first Y axis.
  int AddYAxis();
  void RemoveYAxis(int axis);
  // Sets the range and turns the axis's autoscale off.
  void SetAxisRange(int axis, double min, double max);
  // With autoscale on, the range spans the data of the axis's plots (all plots for X).
  void SetAxisAutoscale(int axis, bool on);
  void SetAxisCaption(int axis, std::string caption);
  void SetAxisLabelFormat(int axis, std::string format);
  void SetAxisVisible(int axis, bool visible);
  void SetAxisFlags(int axis, const AxisFlags& flags);
  void SetAxisColors(int axis, Rgb line, Rgb grid);
  // Fixed labels instead of numbers (a contact's states); an empty list brings numbers back.
  void SetAxisValueLabels(int axis, std::vector<AxisTick> labels);
  [[nodiscard]] double AxisMinimum(int axis) const;
  [[nodiscard]] double AxisMaximum(int axis) const;
  [[nodiscard]] const ChartAxis* Axis(int axis) const;
  // The X axis first, then the Y axes in the order they were added.
  [[nodiscard]] const std::vector<ChartAxis>& axes() const { return axes_; }

  // Cursors. A new cursor is free, in the middle of the X axis and the first Y axis.
  int AddCursor();
  void RemoveCursor(int cursor);
  // Attaches the cursor to a plot (it moves onto that plot's sample nearest its X), or frees it
  // with kFreeCursor.
  void SetCursorPlot(int cursor, int plot);
  // An attached cursor moves to the sample nearest x; a free one to (x, y), y on the first Y
  // axis.
  void SetCursorPosition(int cursor, double x, double y);
  // An attached cursor moves onto that sample (the last one beyond the end).
  void SetCursorPointIndex(int cursor, std::size_t index);
  void SetCursorVisible(int cursor, bool visible);
  [[nodiscard]] const ChartCursor* Cursor(int cursor) const;
  [[nodiscard]] const std::vector<ChartCursor>& cursors() const { return cursors_; }

  int AddAnnotation(std::vector<double> xs, std::vector<double> ys, int yAxis, Rgb color);
  void RemoveAnnotation(int annotation);
  void ClearAnnotations();
  [[nodiscard]] const std::vector<ChartAnnotation>& annotations() const { return annotations_; }

  void SetTrackingMode(TrackingMode mode);
  [[nodiscard]] TrackingMode trackingMode() const { return trackingMode_; }
  // Histograms: each sample draws a bar from the previous sample's X to its own.
  void SetBarStyle(bool on);
  [[nodiscard]] bool barStyle() const { return barStyle_; }
  // Empties every plot; plots, axes and cursors stay.
  void ClearData();
  void SetBackgroundColor(Rgb color);
  [[nodiscard]] Rgb backgroundColor() const { return background_; }
  void SetCaption(std::string caption);
  [[nodiscard]] const std::string& caption() const { return caption_; }

 private:
  ChartAxis* FindAxis(int axis);
  ChartPlot* FindPlot(int plot);
  ChartCursor* FindCursor(int cursor);
  void Rescale();
  void PlaceOnSample(ChartCursor& cursor, std::size_t index);
  void FollowData(int plot);
  void Changed(ChartChange change = ChartChange::kContent);

  std::vector<ChartAxis> axes_;
  std::vector<ChartPlot> plots_;
  std::vector<ChartCursor> cursors_;
  std::vector<ChartAnnotation> annotations_;
  int nextAxis_ = kFirstYAxis + 1;
  int nextPlot_ = 0;
  int nextCursor_ = 0;
  int nextAnnotation_ = 0;
  TrackingMode trackingMode_ = TrackingMode::kNormal;
  bool barStyle_ = false;
  Rgb background_ = 0xFFFFFF;
  std::string caption_;
  ChartObserver* observer_ = nullptr;
};

}  // namespace orv::ui
