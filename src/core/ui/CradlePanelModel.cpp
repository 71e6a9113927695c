/*
 * Keeps one meter panel's displayed state, which the view reads back: texts, three gauges,
 * batteries, alarm and pointer colours. ShowReading sends each reading to a gauge by sensor type:
 * internal temperature to 0, humidity to 1 and every other type to 2. It then rebuilds that
 * gauge's label, scale and alarm pointers. SetDisplayUnit and SetDecimals push the panel-wide
 * settings into every gauge, and ResetGauges applies them again after restoring the defaults.
 */
#include "ui/CradlePanelModel.h"

#include <algorithm>
#include <cmath>

#include "analysis/NumberFormat.h"
#include "sensors/SensorTypes.h"

namespace orv::ui {
namespace {

namespace type = sensors::sensor_type;

constexpr const char* kOpenText = "Open";
constexpr const char* kCloseText = "Close";

// Characters, not bytes: "°" is one.
std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx); "°C" is three bytes but
  // two characters.
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return n;
}

// A level counts as the scale's end when it lies on it within float precision (levels are kept
// as 32-bit floats, scales as doubles).
bool AtOrBeyond(double level, double end, bool below) {
  // The tolerance is relative for large ends and at least 1e-6; at an end of 80 it is 8e-5, so
  // 79.99995 counts as on the end.
  const double tolerance = 1e-6 * std::max(1.0, std::fabs(end));
  return below ? level <= end + tolerance : level >= end - tolerance;
}

MeterGauge DefaultGauge(int k) {
  MeterGauge g;
  switch (k) {
    // Only gauge 0 gets its own scale; the other gauges keep MeterGauge's 0 to 100.
    case 0:
      g.label = "Temp.";
      g.sensorType = type::kInternalTemperature;
      g.scaleLow = -40.0;
      g.scaleHigh = 80.0;
      g.temperature = true;
      break;
    case 1:
      g.label = "Humidity";
      g.sensorType = type::kHumidity;
      break;
    default:
      g.label = "External";
      break;
  }
  return g;
}

// A two-state input's level on its 0..1 scale: 0 and 1 are drawn just inside the ends, anything
// else (-1: no alarm) hides the pointer.
MeterPointer ContactPointer(double level) {
  // Exact comparisons: the contact levels are meant to be only 0, 1 or -1.
  if (level == 0.0) return MeterGauge::kContactLow;
  if (level == 1.0) return MeterGauge::kContactHigh;
  return std::nullopt;
}

}  // namespace

std::string MeterGauge::ValueText() const {
  if (!value) return {};
  // Any value above 0 reads as closed.
  if (contact) return *value > 0.0 ? closeText : openText;
  // Only the text is converted; the stored value stays in °C.
  const double shown = temperature && !celsius ? analysis::CelsiusToFahrenheit(*value) : *value;
  std::string text = analysis::FormatTrimmedNumber(shown, decimals);
  const std::string shownUnit = temperature ? (celsius ? "°C" : "°F") : unit;
  // The unit is added only when text, space and unit stay under 9 characters: "21.5 °C" is 7, but
  // "1234.56" with "°C" would be 10 and is shown bare.
  if (!shownUnit.empty() && CharCount(text) + 1 + CharCount(shownUnit) < kMaxTextWithUnit) {
    text += ' ';
    text += shownUnit;
  }
  return text;
}

CradlePanelModel::CradlePanelModel() {
  for (int k = 0; k < kGaugeCount; ++k) gauges_[static_cast<std::size_t>(k)] = DefaultGauge(k);
  // Fills each default gauge's decimals from the default DisplayDecimals.
  SetDecimals(decimals_);
}

int CradlePanelModel::GaugeOf(int sensorType) {
  if (sensorType == type::kInternalTemperature) return 0;
  if (sensorType == type::kHumidity) return 1;
  return 2;
}

int CradlePanelModel::DecimalsOf(const MeterGauge& g) const {
  if (g.temperature) return decimals_.temperature;
  return g.sensorType == type::kHumidity ? decimals_.humidity : decimals_.external;
}

void CradlePanelModel::ResetGauges() {
  for (int k = 0; k < kGaugeCount; ++k) {
    MeterGauge& g = gauges_[static_cast<std::size_t>(k)];
    g = DefaultGauge(k);
    g.celsius = celsius_;
    // DecimalsOf reads the temperature flag and sensor type, so it must run after the defaults are
    // restored.
    g.decimals = DecimalsOf(g);
  }
}

void CradlePanelModel::SetPanelState(PanelState state, bool clear) {
  state_ = state;
  // labelsShown_ is left as it is when the panel goes offline.
  if (state == PanelState::kOffline) {
    title_.clear();
    timeText_.clear();
    contactShown_ = false;
    contactClosed_ = false;
    contactText_.clear();
    cradleBattery_.reset();
    loggerBattery_.reset();
    alarm_ = false;
    online_ = false;
    ResetGauges();
    return;
  }
  online_ = true;
  labelsShown_ = true;
  // The clear flag only matters online, where the contact shows as open.
  if (clear) {
    contactShown_ = true;
    contactClosed_ = false;
    contactText_ = kOpenText;
  }
}

void CradlePanelModel::ShowReading(const MeterReading& r) {
  const int k = GaugeOf(r.sensorType);
  MeterGauge& g = gauges_[static_cast<std::size_t>(k)];
  g.sensorType = r.sensorType;
  g.temperature = sensors::IsTemperatureType(r.sensorType);
  g.contact = sensors::IsContactType(r.sensorType);
  // Only gauge 2 changes its label, and only for a temperature sensor.
  g.label = k == 2 && g.temperature ? "Ext. Temp." : DefaultGauge(k).label;
  g.unit = r.unit;
  g.openText = r.openText;
  g.closeText = r.closeText;
  g.celsius = celsius_;
  g.decimals = DecimalsOf(g);
  g.value = r.value;
  if (g.contact) {
    g.scaleLow = 0.0;
    g.scaleHigh = 1.0;
    // Levels other than 0 and 1 (such as -1) hide the pointer.
    g.lowAlarm = ContactPointer(r.alarmLow);
    g.highAlarm = ContactPointer(r.alarmHigh);
    return;
  }
  g.scaleLow = r.scaleLow;
  // An empty or inverted scale becomes one unit wide: a low and high of 5 give 5 to 6.
  g.scaleHigh = r.scaleHigh > r.scaleLow ? r.scaleHigh : r.scaleLow + 1.0;
  // A level on (or past) its end of the scale is no alarm.
  const double low = AtOrBeyond(r.alarmLow, g.scaleLow, true) ? MeterGauge::kNoAlarm : r.alarmLow;
  const double high =
      AtOrBeyond(r.alarmHigh, g.scaleHigh, false) ? MeterGauge::kNoAlarm : r.alarmHigh;
  // Hides a pointer set to no alarm or lying off the scale; on a 0 to 100 scale, a low level of 0
  // (on its end) and a high level of 150 are both hidden.
  const auto place = [&g](double level) -> MeterPointer {
    if (level >= MeterGauge::kNoAlarm || level < g.scaleLow || level > g.scaleHigh) {
      return std::nullopt;
    }
    return level;
  };
  g.lowAlarm = place(low);
  g.highAlarm = place(high);
}

void CradlePanelModel::SetContactState(bool closed) {
  contactClosed_ = closed;
  // The contact text is always the fixed Open or Close, not the gauge's own state texts.
  contactText_ = closed ? kCloseText : kOpenText;
}

void CradlePanelModel::SetTitle(std::string_view comment) {
  // The title uses cradle_ as it stands, so SetCradle must come first.
  title_ = "ID " + std::to_string(cradle_) + " : " + std::string(comment);
}

void CradlePanelModel::SetBatteries(double cradleVolts, double loggerVolts) {
  cradleBattery_ = cradleVolts;
  loggerBattery_ = loggerVolts;
}

void CradlePanelModel::SetDisplayUnit(bool celsius) {
  celsius_ = celsius;
  for (MeterGauge& g : gauges_) g.celsius = celsius;
}

void CradlePanelModel::SetDecimals(const DisplayDecimals& decimals) {
  decimals_ = decimals;
  for (MeterGauge& g : gauges_) g.decimals = DecimalsOf(g);
}

std::uint32_t CradlePanelModel::valueColour() const {
  // Every pointer turns grey while the panel is not online.
  return online_ ? meter_colour::kValue : meter_colour::kOffline;
}

std::uint32_t CradlePanelModel::lowAlarmColour() const {
  return online_ ? meter_colour::kLowAlarm : meter_colour::kOffline;
}

std::uint32_t CradlePanelModel::highAlarmColour() const {
  return online_ ? meter_colour::kHighAlarm : meter_colour::kOffline;
}

}  // namespace orv::ui
