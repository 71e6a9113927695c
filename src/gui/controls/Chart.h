#pragma once

#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QWidget>
#include <optional>

#include "gui/controls/ChartRenderer.h"
#include "ui/chart/ChartInteraction.h"
#include "ui/chart/ChartModel.h"

namespace orv::gui {

// The chart control: plots, axes, cursors and annotations of a ui::ChartModel drawn with
// QPainter, with the mouse rules of ui::ChartInteraction. The owner changes the chart through
// model(); the chart redraws itself after each change and reports what the mouse did.
//
// Between repaints the chart keeps its drawing without cursors, so dragging a cursor or a rubber
// band redraws only those.
class Chart final : public QWidget, private ui::ChartObserver {
  Q_OBJECT

 public:
  explicit Chart(QWidget* parent = nullptr);
  ~Chart() override;

  [[nodiscard]] ui::ChartModel& model() { return model_; }
  [[nodiscard]] const ui::ChartModel& model() const { return model_; }

  // Where the plot area lies in the widget now.
  [[nodiscard]] QRectF PlotArea();

  // The whole chart, cursors included, drawn at the painter's origin as if the widget had this
  // size; crisp at the device pixel ratio of the painter's device.
  void Render(QPainter& painter, const QSizeF& size) const;
  [[nodiscard]] QImage ToImage(const QSize& size, qreal devicePixelRatio = 1.0) const;
  [[nodiscard]] QPicture ToPicture(const QSize& size) const;
  [[nodiscard]] QByteArray ToSvg(const QSize& size) const;

  [[nodiscard]] QSize sizeHint() const override { return {480, 320}; }

 Q_SIGNALS:
  // A cursor was dragged to another place (read it from the model).
  void CursorMoved(int cursor);
  void MousePressed(const orv::ui::ChartMouseEvent& event);
  void MouseReleased(const orv::ui::ChartMouseEvent& event);
  void MouseMoved(const orv::ui::ChartMouseEvent& event);
  // A rubber band zoomed every axis; the ranges now shown on X and the first Y axis.
  void Zoomed(const orv::ui::AxisRect& ranges);
  // A drag in pan tracking moved the axes.
  void Panned();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void OnChartChanged(ui::ChartChange change) override;
  const ChartFrame& Frame();
  void Report(const ui::ChartMouseOutcome& outcome,
              void (Chart::*mouseSignal)(const ui::ChartMouseEvent&));

  ui::ChartModel model_;
  ui::ChartInteraction interaction_{model_};
  mutable ChartRenderer renderer_;
  std::optional<ChartFrame> frame_;
  QImage content_;  // the drawing without cursors and rubber band
  bool contentValid_ = false;
};

}  // namespace orv::gui
