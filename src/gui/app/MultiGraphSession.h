#pragma once

#include <QObject>
#include <QTimer>
#include <array>
#include <cstdint>
#include <memory>

#include "doc/COrvantisDoc.h"
#include "doc/MonitorFanOut.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"
#include "ui/CommandRouter.h"
#include "ui/CradlePaging.h"
#include "ui/MainFrameFlags.h"

class QMdiArea;
class QMdiSubWindow;

namespace orv::gui {

class MultiGraphView;

// The multiple graphs fed by online monitoring: each online cradle of the meters' page is a small
// chart of its sensors' channels, growing as readings arrive (every 100 ms), marked when the
// cradle stops sending, and following the page when the meters scroll.
class MultiGraphSession final : public QObject, public doc::MonitorViews {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 100;

  struct Ports {
    doc::COrvantisDoc& doc;
    doc::MonitorFanOut& monitorViews;
    const settings::CSettings& settings;
    const sensors::CSensorsDefinition& users;
    ui::CradlePaging& paging;  // the meters' page
    ui::MainFrameFlags& flags;
    ui::CommandRouter& router;
    QMdiArea* mdi;  // null: the view stands alone (tests)
  };

  explicit MultiGraphSession(const Ports& ports);
  ~MultiGraphSession() override;
  MultiGraphSession(const MultiGraphSession&) = delete;
  MultiGraphSession& operator=(const MultiGraphSession&) = delete;

  void RegisterCommands();
  // The display unit and decimals of the settings, after they changed.
  void ApplyDisplaySettings();

  [[nodiscard]] MultiGraphView& view() { return *view_; }
  [[nodiscard]] QMdiSubWindow* window() const;

  void UnitOnline(int unit, const storage::DataSetRecord& group) override;
  void UnitMarked(int unit, bool marked) override;
  void UnitReadings(int unit, const std::string& timeText) override;
  void UnitEvaluated(int unit, int result) override;
  void UnitRemoved(int unit) override;

 private:
  static constexpr std::size_t kUnitSlots = 201;

  void Repaint(int unit);
  void RepaintAll();
  void RefreshAll();
  void FollowModes();

  Ports p_;
  std::unique_ptr<MultiGraphView> view_;
  // The group each panel plots, so a unit that comes online anew starts a fresh chart.
  std::array<std::uint32_t, kUnitSlots> plottedGroup_{};
  QTimer refresh_;
  int pagingListener_ = -1;
};

}  // namespace orv::gui
