#pragma once

#include <QLabel>
#include <QWidget>
#include <array>

#include "ui/CradlePanelModel.h"

namespace orv::gui {

class BatteryGauge;
class Gauge;
class Indicator;

// One cradle panel: title, three gauges with their captions and value texts, the batteries of
// the cradle and of its logger, the contact state, the time of the last reading, the alarm
// button and the connection-lost indicator over it all. It shows a ui::CradlePanelModel; the
// controls scale with the panel, so it reads the same at any window size.
class CradlePanelView final : public QWidget {
  Q_OBJECT

 public:
  explicit CradlePanelView(QWidget* parent = nullptr);

  void Show(const ui::CradlePanelModel& panel);

  [[nodiscard]] int cradle() const { return cradle_; }
  [[nodiscard]] QString title() const { return titleText_; }
  [[nodiscard]] QString valueText(int gauge) const;
  [[nodiscard]] QString caption(int gauge) const;
  [[nodiscard]] QString timeText() const { return time_->text(); }
  [[nodiscard]] Gauge& gauge(int k) const { return *gauges_.at(static_cast<std::size_t>(k)); }
  [[nodiscard]] Indicator& contact() const { return *contact_; }
  [[nodiscard]] Indicator& alarmButton() const { return *alarm_; }
  [[nodiscard]] Indicator& lostIndicator() const { return *lost_; }
  [[nodiscard]] BatteryGauge& cradleBattery() const { return *cradleBattery_; }
  [[nodiscard]] BatteryGauge& loggerBattery() const { return *loggerBattery_; }

 Q_SIGNALS:
  // The user switched the alarm button; on is its new value.
  void AlarmSwitched(int cradle, bool on);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Arrange();
  void ElideTitle();

  int cradle_ = 0;
  bool alarmFrame_ = false;
  QString titleText_;
  QLabel* title_ = nullptr;
  std::array<QLabel*, ui::CradlePanelModel::kGaugeCount> captions_{};
  std::array<Gauge*, ui::CradlePanelModel::kGaugeCount> gauges_{};
  std::array<QLabel*, ui::CradlePanelModel::kGaugeCount> values_{};
  QLabel* cradleLabel_ = nullptr;
  QLabel* loggerLabel_ = nullptr;
  BatteryGauge* cradleBattery_ = nullptr;
  BatteryGauge* loggerBattery_ = nullptr;
  Indicator* contact_ = nullptr;
  QLabel* time_ = nullptr;
  Indicator* alarm_ = nullptr;
  Indicator* lost_ = nullptr;
};

}  // namespace orv::gui
