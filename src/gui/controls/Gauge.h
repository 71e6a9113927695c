#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui/chart/AxisLabelFormat.h"
#include "ui/chart/AxisTicks.h"

namespace orv::gui {

// The gauge control: a vertical slide with a labelled scale, a value pointer (the slide filled
// up to the value) and a low and a high alarm pointer on the right of the slide. Values and the
// scale are in the stored unit; the label transform ("*1.8+32") makes a °C scale read in °F.
// Drawn with QPainter in logical pixels, so it stays sharp at any device pixel ratio.
class Gauge final : public QWidget {
  Q_OBJECT

 public:
  explicit Gauge(QWidget* parent = nullptr);

  void SetScale(double low, double high, const std::string& labelFormat = {});
  // Labelled values (a contact's state texts at 0 and 1) in place of numbers; empty: numbers.
  void SetFixedLabels(std::vector<ui::AxisTick> labels);
  void SetValue(std::optional<double> value);
  void SetAlarmPointers(std::optional<double> low, std::optional<double> high);
  void SetColours(const QColor& value, const QColor& lowAlarm, const QColor& highAlarm);

  [[nodiscard]] std::optional<double> value() const { return value_; }
  [[nodiscard]] std::optional<double> lowAlarm() const { return lowAlarm_; }
  [[nodiscard]] std::optional<double> highAlarm() const { return highAlarm_; }
  // The scale's labels at the present height.
  [[nodiscard]] std::vector<ui::AxisTick> Ticks() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] double Pad() const;

  double low_ = 0.0;
  double high_ = 100.0;
  ui::AxisLabelFormat format_;
  std::vector<ui::AxisTick> fixedLabels_;
  std::optional<double> value_;
  std::optional<double> lowAlarm_;
  std::optional<double> highAlarm_;
  QColor valueColour_{0x2D, 0xD2, 0x31};
  QColor lowColour_{Qt::blue};
  QColor highColour_{Qt::red};
};

}  // namespace orv::gui
