#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/ValueFormat.h"

namespace orv::ui {

// A cradle panel's look: offline (no unit), online, or online with its connection lost.
enum class PanelState { kOffline = 0, kOnline = 1, kConnectionLost = 2 };

// Pointer colours, Windows RGB numbers (red in the low byte).
namespace meter_colour {
inline constexpr std::uint32_t kValue = 0x31D22D;      // green
inline constexpr std::uint32_t kHighAlarm = 0x0000FF;  // red
inline constexpr std::uint32_t kLowAlarm = 0xFF0000;   // blue
inline constexpr std::uint32_t kOffline = 0x959595;    // grey
}  // namespace meter_colour

// One reading as a gauge takes it: the value with its scale and alarm levels (temperatures in
// °C), the sensor type and, for a two-state input, its state texts.
struct MeterReading {
  int sensorType = 0;
  double value = 0.0;
  double scaleLow = 0.0;
  double scaleHigh = 100.0;
  double alarmLow = 0.0;
  double alarmHigh = 0.0;
  std::string unit;
  std::string openText;
  std::string closeText;
};

// A pointer of a gauge: hidden, or at a place on the scale.
using MeterPointer = std::optional<double>;

// One gauge of a panel: internal temperature, humidity or the external sensor.
struct MeterGauge {
  // An alarm level at or above this is no alarm.
  static constexpr double kNoAlarm = 9999.0;
  // Where a two-state input's alarm levels 0 and 1 are drawn, inside the 0..1 scale.
  static constexpr double kContactLow = 0.05;
  static constexpr double kContactHigh = 0.95;
  // Value text and unit go together only below this many characters.
  static constexpr std::size_t kMaxTextWithUnit = 9;

  std::string label;
  double scaleLow = 0.0;
  double scaleHigh = 100.0;
  std::optional<double> value;  // as stored: °C for temperatures
  MeterPointer lowAlarm;
  MeterPointer highAlarm;
  int sensorType = 0;
  bool temperature = false;
  bool contact = false;
  std::string unit;  // of other kinds than temperatures
  std::string openText;
  std::string closeText;
  int decimals = 2;
  bool celsius = true;

  // "21.5 °C", "69.5 °F", "55 %", "Close"; empty without a value.
  [[nodiscard]] std::string ValueText() const;
  // The scale's label transform: a °C scale reads in °F.
  [[nodiscard]] std::string LabelFormat() const {
    return temperature && !celsius ? "*1.8+32" : std::string();
  }
};

// One panel of the meters (and of the cradle pop-up of the map): the cradle's title, three
// gauges, the contact state, the time of the last reading, the battery levels of the cradle and
// of its logger, the alarm button and the connection-lost indicator.
class CradlePanelModel {
 public:
  static constexpr int kGaugeCount = 3;

  CradlePanelModel();

  void SetCradle(int cradle) { cradle_ = cradle; }
  // Offline empties the texts and resets the gauges; clear (online only) shows the contact
  // state afresh.
  void SetPanelState(PanelState state, bool clear);
  void ShowReading(const MeterReading& reading);
  void SetContactState(bool closed);
  // "ID %d : %s".
  void SetTitle(std::string_view comment);
  void SetTimeText(std::string text) { timeText_ = std::move(text); }
  void SetBatteries(double cradleVolts, double loggerVolts);
  void SetAlarm(bool on) { alarm_ = on; }
  void SetDisplayUnit(bool celsius);
  void SetDecimals(const DisplayDecimals& decimals);
  // Every gauge back to no reading, keeping the panel's state.
  void ResetGauges();

  [[nodiscard]] static int GaugeOf(int sensorType);

  [[nodiscard]] int cradle() const { return cradle_; }
  [[nodiscard]] PanelState state() const { return state_; }
  [[nodiscard]] bool online() const { return online_; }
  [[nodiscard]] bool enabled() const { return state_ != PanelState::kOffline; }
  [[nodiscard]] bool connectionLost() const { return state_ == PanelState::kConnectionLost; }
  [[nodiscard]] const std::string& title() const { return title_; }
  [[nodiscard]] const std::string& timeText() const { return timeText_; }
  [[nodiscard]] bool labelsShown() const { return labelsShown_; }
  [[nodiscard]] bool contactShown() const { return contactShown_; }
  [[nodiscard]] const std::string& contactText() const { return contactText_; }
  [[nodiscard]] bool contactClosed() const { return contactClosed_; }
  [[nodiscard]] std::optional<double> cradleBattery() const { return cradleBattery_; }
  [[nodiscard]] std::optional<double> loggerBattery() const { return loggerBattery_; }
  [[nodiscard]] bool alarm() const { return alarm_; }
  [[nodiscard]] const MeterGauge& gauge(int k) const {
    return gauges_.at(static_cast<std::size_t>(k));
  }
  [[nodiscard]] std::uint32_t valueColour() const;
  [[nodiscard]] std::uint32_t lowAlarmColour() const;
  [[nodiscard]] std::uint32_t highAlarmColour() const;

 private:
  [[nodiscard]] int DecimalsOf(const MeterGauge& g) const;

  int cradle_ = 0;
  PanelState state_ = PanelState::kOffline;
  bool online_ = false;
  std::string title_;
  std::string timeText_;
  bool labelsShown_ = false;
  bool contactShown_ = false;
  bool contactClosed_ = false;
  std::string contactText_;
  std::optional<double> cradleBattery_;
  std::optional<double> loggerBattery_;
  bool alarm_ = false;
  bool celsius_ = true;
  DisplayDecimals decimals_;
  std::array<MeterGauge, kGaugeCount> gauges_;
};

}  // namespace orv::ui
