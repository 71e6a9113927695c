#pragma once

#include <QObject>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doc/COrvantisDoc.h"
#include "doc/MonitorFanOut.h"
#include "link/CTessadyn.h"
#include "platform/TimerHost.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"
#include "ui/CommandRouter.h"
#include "ui/CradlePaging.h"
#include "ui/MainFrameFlags.h"
#include "ui/MeterPanels.h"

class QMdiArea;
class QMdiSubWindow;

namespace orv::gui {

class MeterView;

// The meters: the view of six cradle panels, fed by online monitoring, and the page of six
// cradles it shares with the multiple graphs, with the paging commands ("Scroll forward",
// "Scroll Back", "Auto scroll"). A panel's alarm button acknowledges the cradle's alarm.
class MeterSession final : public QObject,
                           public doc::MonitorViews,
                           private ui::CradlePaging::Units {
  Q_OBJECT

 public:
  struct Ports {
    doc::COrvantisDoc& doc;
    doc::MonitorFanOut& monitorViews;
    const link::CTessadyn& link;  // the display ranges of the online channels
    const settings::CSettings& settings;
    const sensors::CSensorsDefinition& users;
    platform::TimerHost& timers;
    ui::MainFrameFlags& flags;
    ui::CommandRouter& router;
    QMdiArea* mdi;  // null: the view stands alone (tests)
  };

  explicit MeterSession(const Ports& ports);
  ~MeterSession() override;
  MeterSession(const MeterSession&) = delete;
  MeterSession& operator=(const MeterSession&) = delete;

  void RegisterCommands();
  // The display unit and the decimals of the settings, after they changed.
  void ApplyDisplaySettings();

  [[nodiscard]] ui::CradlePaging& paging() { return *paging_; }
  [[nodiscard]] const ui::MeterPanels& panels() const { return panels_; }
  [[nodiscard]] MeterView& view() { return *view_; }
  // The view's MDI window, or null.
  [[nodiscard]] QMdiSubWindow* window() const;
  // Fills a panel (of the meters or of a pop-up elsewhere) with the cradle as the meters show
  // it; false, with the panel offline, when the document holds no data of the cradle.
  bool FillPanel(int cradle, ui::CradlePanelModel& panel) const;
  // A panel's alarm button switched by the user (here or in a pop-up): acknowledges the alarm.
  void SwitchAlarm(int cradle, bool on);

  void UnitOnline(int unit, const storage::DataSetRecord& group) override;
  void UnitMarked(int unit, bool marked) override;
  void UnitReadings(int unit, const std::string& timeText) override;
  void UnitEvaluated(int unit, int result) override;
  void UnitRemoved(int unit) override;

 private:
  struct Scale {
    int sensorType = 0;
    double low = 0.0;
    double high = 100.0;
  };
  static constexpr std::size_t kUnitSlots = 201;

  [[nodiscard]] int lowestUnit() const override;
  [[nodiscard]] int highestUnit() const override;
  [[nodiscard]] bool HasData(int unit) const override;

  // What the document holds of the unit, or nothing.
  [[nodiscard]] std::optional<ui::MeterUnit> UnitOf(int unit) const;
  void Repaint(int unit);
  void RepaintAll();
  void FollowAutoScroll();
  [[nodiscard]] ui::MeterChannel ChannelOf(int unit, const storage::DataSetRecord& c) const;

  Ports p_;
  ui::MeterPanels panels_;
  std::unique_ptr<ui::CradlePaging> paging_;
  std::unique_ptr<MeterView> view_;
  std::array<std::string, kUnitSlots> times_;
  std::array<std::vector<Scale>, kUnitSlots> scales_;
};

}  // namespace orv::gui
