#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "doc/COrvantisDoc.h"
#include "doc/MonitorFanOut.h"
#include "platform/Prompt.h"
#include "settings/Settings.h"
#include "ui/CommandRouter.h"
#include "ui/CradleMapModel.h"
#include "ui/CradlePanelModel.h"

class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace orv::gui {

class CradleMapView;
class CradlePanelView;

// The cradle map: its view over the site picture, the markers kept in the settings, the marker
// colours from online monitoring, and the pop-up with one cradle's live values (one at a time; it
// follows the readings and the display unit, and closes with the map or when the map is locked
// or unlocked).
class MapSession final : public QObject, public doc::MonitorViews {
  Q_OBJECT

 public:
  struct Ports {
    doc::COrvantisDoc& doc;
    doc::MonitorFanOut& monitorViews;
    settings::CSettings& settings;
    platform::Prompt& prompt;
    ui::CommandRouter& router;
    QMdiArea* mdi;  // null: the view stands alone (tests)
    std::function<void()> saveSettings;
    // Fills the panel of a cradle as the meters show it; false when the cradle is not online.
    std::function<bool(int cradle, ui::CradlePanelModel& panel)> panelOf;
    // The user switched a pop-up's alarm button (acknowledging the cradle's alarm).
    std::function<void(int cradle, bool on)> switchAlarm;
  };

  // The picture the built-in simulator's map shows.
  static constexpr const char* kSamplePicture = ":/map/site-plan.png";

  explicit MapSession(const Ports& ports);
  ~MapSession() override;
  MapSession(const MapSession&) = delete;
  MapSession& operator=(const MapSession&) = delete;

  void RegisterCommands();
  // An empty map of a program that runs the simulator shows the sample site with its cradles and
  // one more marker, for a cradle that is not on the air.
  void UseSampleSite(int cradles);
  // A program on real devices does not keep the sample site a simulator run left in the settings.
  void ForgetSampleSite();
  // The colours of every marker anew from the monitoring (the "Cradle map" command).
  void EvaluateAll();
  // The pop-up follows a new display unit or decimals.
  void RefreshPopups();
  void LoadImage();

  [[nodiscard]] CradleMapView& view() { return *view_; }
  [[nodiscard]] QMdiSubWindow* window() const;
  [[nodiscard]] int openPopups() const { return static_cast<int>(popups_.size()); }
  [[nodiscard]] CradlePanelView* popup(int cradle) const;

  void UnitOnline(int unit, const storage::DataSetRecord& group) override;
  void UnitMarked(int unit, bool marked) override;
  void UnitReadings(int unit, const std::string& timeText) override;
  void UnitEvaluated(int unit, int result) override;
  void UnitRemoved(int unit) override;

 protected:
  // The pop-up closes when the map is hidden (another layout shown).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenPopup(int cradle, const QRect& place);
  void ClosePopup(int cradle);
  void CloseAllPopups();
  void RefreshPopup(int cradle);
  void LoadStoredPicture();
  [[nodiscard]] QString TipText(int cradle) const;

  Ports p_;
  ui::CradleMapModel model_;
  std::unique_ptr<CradleMapView> view_;
  std::map<int, QPointer<QDialog>> popups_;
};

}  // namespace orv::gui
