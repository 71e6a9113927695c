#pragma once

#include <array>
#include <string>
#include <vector>

#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"
#include "storage/DataSetRecord.h"
#include "ui/CradlePanelModel.h"

namespace orv::ui {

// Where a panel lies in the meters view, in the view's pixels.
struct PanelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PanelRect&, const PanelRect&) = default;
};

// One channel of a monitored unit and the display range of its sensor.
struct MeterChannel {
  const storage::DataSetRecord* record = nullptr;
  double scaleLow = 0.0;
  double scaleHigh = 100.0;
};

// What the document holds of one monitored unit, as the meters show it.
struct MeterUnit {
  bool connectionLost = false;
  bool usesContact = false;  // the cradle's contact input is in use: its state is shown
  bool alarmShown = false;
  std::string comment;
  double cradleBattery = 0.0;
  double loggerBattery = 0.0;
  std::string timeText;
  std::vector<MeterChannel> channels;
};

// Shows a unit on one panel: offline without a unit; otherwise online (or with its connection
// lost), titled, with batteries, time, alarm and every channel's last reading.
void ShowUnitOn(CradlePanelModel& panel, const MeterUnit* unit,
                const sensors::SensorCatalogue& catalogue, const sensors::CSensorsDefinition* users);

// The reading of a channel's last value; a two-state input takes the state texts of its
// user-defined sensor when it has a defined one, else the catalogue's.
[[nodiscard]] MeterReading ReadingOf(const MeterChannel& channel,
                                     const sensors::SensorCatalogue& catalogue,
                                     const sensors::CSensorsDefinition* users);

// The six panels of the meters view: cradles F ... F + 5, the panel of cradle n being
// (n - 1) mod 6. Operations on cradles outside the page are ignored.
class MeterPanels {
 public:
  static constexpr int kPanelCount = 6;

  MeterPanels();

  // The panels' places for a view of W x H pixels: two rows of three, the second ending 65
  // pixels above the bottom.
  [[nodiscard]] static std::array<PanelRect, kPanelCount> Layout(int width, int height);

  void SetFirstCradle(int first);
  [[nodiscard]] int first() const { return first_; }
  [[nodiscard]] bool InView(int cradle) const {
    return cradle >= first_ && cradle < first_ + kPanelCount;
  }
  // The panel of a cradle in view, or null.
  [[nodiscard]] CradlePanelModel* PanelFor(int cradle);
  [[nodiscard]] const CradlePanelModel& panel(int index) const {
    return panels_.at(static_cast<std::size_t>(index));
  }

  // The cradle's panel from the document's latest (ShowUnitOn), when the cradle is in view.
  void Show(int cradle, const MeterUnit* unit, const sensors::SensorCatalogue& catalogue,
            const sensors::CSensorsDefinition* users);

  void SetDisplayUnit(bool celsius);
  void SetDecimals(const DisplayDecimals& decimals);

 private:
  int first_ = 1;
  std::array<CradlePanelModel, kPanelCount> panels_;
};

}  // namespace orv::ui
