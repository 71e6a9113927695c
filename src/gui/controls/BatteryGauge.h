#pragma once

#include <QWidget>
#include <optional>

namespace orv::gui {

// A battery drawn on its side, filled to its level between an empty and a full voltage, green
// while the level is good and red below the low mark, with the voltage written on it.
class BatteryGauge final : public QWidget {
  Q_OBJECT

 public:
  static constexpr double kEmptyVolts = 2.0;
  static constexpr double kFullVolts = 3.6;
  static constexpr double kLowVolts = 3.0;  // a lower battery is an alarm

  explicit BatteryGauge(QWidget* parent = nullptr);

  void SetLevel(std::optional<double> volts);
  [[nodiscard]] std::optional<double> level() const { return volts_; }
  // "3.25 V", or empty without a level.
  [[nodiscard]] QString LevelText() const;

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<double> volts_;
};

}  // namespace orv::gui
