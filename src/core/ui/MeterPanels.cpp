/*
 * Turns the document's monitored units into the meters view's six cradle panels. ReadingOf
 * converts one channel's last value, ShowUnitOn puts a whole unit on one panel, and MeterPanels
 * holds the page's first cradle, routes cradle numbers to panels and computes their pixel places.
 * The constructor starts the page at cradle 1; SetFirstCradle renumbers every panel, and Show then
 * drops any cradle off the page.
 */
#include "ui/MeterPanels.h"

#include <algorithm>

#include "sensors/SensorTypes.h"

namespace orv::ui {
namespace {

namespace type = sensors::sensor_type;

// Widths are measured in 67ths of the view.
constexpr int kLayoutColumns = 67;  // three panels of 21 and four gaps of 1
constexpr int kPanelColumns = 21;
constexpr int kBottomMargin = 65;

}  // namespace

MeterReading ReadingOf(const MeterChannel& channel, const sensors::SensorCatalogue& catalogue,
                       const sensors::CSensorsDefinition* users) {
  // The channel's record must not be null; it is dereferenced without a check.
  const storage::DataSetRecord& c = *channel.record;
  MeterReading r;
  r.sensorType = c.sensorType;
  // A channel with no values reads 0.
  r.value = c.values && !c.values->empty() ? c.values->back() : 0.0;
  r.scaleLow = channel.scaleLow;
  r.scaleHigh = channel.scaleHigh;
  r.alarmLow = c.lowAlarm;
  r.alarmHigh = c.highAlarm;
  r.unit = c.unit;
  if (sensors::IsContactType(c.sensorType)) {
    // User texts are used only for an external contact whose slot is in range and defined; any
    // other case takes the catalogue entry of its sensor type.
    const bool userTexts = c.sensorType == type::kExternalContact && users != nullptr &&
                           c.userSlot < sensors::kUserSlotCount && users->IsDefined(c.userSlot);
    const auto& entry = catalogue.at(c.sensorType);
    r.openText = userTexts ? users->slot(c.userSlot).openText : entry.openText;
    r.closeText = userTexts ? users->slot(c.userSlot).closeText : entry.closeText;
  }
  return r;
}

MeterPanels::MeterPanels() { SetFirstCradle(1); }

// Example for 670 x 460: gap 10, panel 210, first row 0 to 200, second row from 205 with height
// 460 - 65 - 205 = 190, and columns at x 10, 230 and 450.
std::array<PanelRect, MeterPanels::kPanelCount> MeterPanels::Layout(int width, int height) {
  const int gap = width / kLayoutColumns;
  const int panel = width * kPanelColumns / kLayoutColumns;
  const int firstRow = height * 10 / 23;
  const int secondTop = firstRow + height / 92;
  // Clamped so a short view gives an empty second row rather than a negative height.
  const int secondHeight = std::max(0, height - kBottomMargin - secondTop);
  std::array<PanelRect, kPanelCount> rects;
  for (int i = 0; i < kPanelCount; ++i) {
    const int column = i % 3;
    const int x = (column + 1) * gap + column * panel;
    rects[static_cast<std::size_t>(i)] =
        i < 3 ? PanelRect{x, 0, panel, firstRow} : PanelRect{x, secondTop, panel, secondHeight};
  }
  return rects;
}

void MeterPanels::SetFirstCradle(int first) {
  first_ = first;
  // Panel i shows cradle first + i.
  for (int i = 0; i < kPanelCount; ++i) panels_[static_cast<std::size_t>(i)].SetCradle(first + i);
}

CradlePanelModel* MeterPanels::PanelFor(int cradle) {
  if (!InView(cradle)) return nullptr;
  // With the page starting at 7, cradle 9 goes to panel (9 - 1) mod 6 = 2.
  return &panels_[static_cast<std::size_t>((cradle - 1) % kPanelCount)];
}

void MeterPanels::Show(int cradle, const MeterUnit* unit,
                       const sensors::SensorCatalogue& catalogue,
                       const sensors::CSensorsDefinition* users) {
  if (CradlePanelModel* p = PanelFor(cradle)) ShowUnitOn(*p, unit, catalogue, users);
}

void ShowUnitOn(CradlePanelModel& p, const MeterUnit* unit,
                const sensors::SensorCatalogue& catalogue,
                const sensors::CSensorsDefinition* users) {
  // Without a unit only the state changes; title, batteries and gauges keep what they last showed.
  if (unit == nullptr) {
    p.SetPanelState(PanelState::kOffline, false);
    return;
  }
  p.SetPanelState(unit->connectionLost ? PanelState::kConnectionLost : PanelState::kOnline,
                  unit->usesContact);
  p.SetTitle(unit->comment);
  p.SetBatteries(unit->cradleBattery, unit->loggerBattery);
  p.SetTimeText(unit->timeText);
  p.SetAlarm(unit->alarmShown);
  // Gauges without a channel of this unit show nothing (the panel may have shown another unit).
  p.ResetGauges();
  for (const MeterChannel& channel : unit->channels) {
    const storage::DataSetRecord& c = *channel.record;
    // A channel with no values is skipped, so its gauge stays reset.
    if (!c.values || c.values->empty()) continue;
    if (c.sensorType == type::kCradleContact) {
      // Any nonzero last value counts as the true contact state.
      p.SetContactState(c.values->back() != 0.0F);
    } else {
      p.ShowReading(ReadingOf(channel, catalogue, users));
    }
  }
}

// Applies to all six panels, whichever cradles are in view.
void MeterPanels::SetDisplayUnit(bool celsius) {
  for (CradlePanelModel& p : panels_) p.SetDisplayUnit(celsius);
}

void MeterPanels::SetDecimals(const DisplayDecimals& decimals) {
  for (CradlePanelModel& p : panels_) p.SetDecimals(decimals);
}

}  // namespace orv::ui
