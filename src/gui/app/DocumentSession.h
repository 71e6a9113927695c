#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "doc/COrvantisDoc.h"
#include "doc/MonitorFanOut.h"
#include "doc/SpreadsheetExport.h"
#include "gui/platform/QtFileLauncher.h"
#include "gui/platform/QtLocale.h"
#include "notify/MailQueue.h"
#include "platform/Prompt.h"
#include "platform/SoundPlayer.h"
#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"
#include "ui/CommandRouter.h"
#include "ui/MainFrameFlags.h"

class QWidget;

namespace orv::gui {

class GraphSession;
class LinkSession;
class MapSession;
class MeterSession;
class MultiGraphSession;
class ViewLayouts;

// The program's document: the data sets, online monitoring with its siren and alerts, the
// day files, the spreadsheet export, and the commands that work on them (Open, Clear, Stored
// Data Folder, Export file settings, Set Functions' Parameters, Alarm trigger setting, Enable
// alarm). Online monitoring tells the meters, the cradle map and the multiple graphs through one
// fan-out of the MonitorViews port; the layout commands switch between the views.
class DocumentSession final : public QObject {
  Q_OBJECT

 public:
  struct Ports {
    LinkSession& link;
    settings::CSettings& settings;
    platform::TimerHost& timers;
    platform::Clock& clock;
    platform::Prompt& prompt;
    platform::SoundPlayer& siren;
    QWidget* window;
    ui::MainFrameFlags& flags;
    ui::CommandRouter& router;
    std::function<void(const QString&)> statusBar;
  };

  explicit DocumentSession(const Ports& ports);
  // Everything is stored before the program ends.
  ~DocumentSession() override;
  DocumentSession(const DocumentSession&) = delete;
  DocumentSession& operator=(const DocumentSession&) = delete;

  void RegisterCommands();
  void OnLinkMessage(link::LinkMessage message, int first, int second);
  // Data files from the command line or from another start of the program.
  void OpenFiles(const QStringList& files);
  // The Open command on the chosen unit and days, then "Advanced Open" for the display rate;
  // false when nothing was loaded or the rate was cancelled (the document is cleared again).
  bool OpenStored(int unit, const analysis::DateTime& from, const analysis::DateTime& to,
                  bool fromBackup);

  [[nodiscard]] doc::COrvantisDoc& document() { return *doc_; }
  [[nodiscard]] const notify::MailQueue& alerts() const { return alerts_; }
  [[nodiscard]] notify::MailQueue& alerts() { return alerts_; }
  // What online monitoring tells the views; more listeners (the desktop's alarms) join here.
  [[nodiscard]] doc::MonitorFanOut& monitorViews() { return views_; }
  // "Export to Excel" of the plotted data sets.
  [[nodiscard]] doc::SpreadsheetExport& spreadsheetExport() { return *export_; }
  // The data tree and the graph view.
  [[nodiscard]] GraphSession& graphs() { return *graphs_; }
  // The calibration store and the user-defined sensors the link converts with.
  [[nodiscard]] sensors::CSensorCalibration& calibration() { return calibration_; }
  [[nodiscard]] sensors::CSensorsDefinition& userSensors() { return userSensors_; }
  [[nodiscard]] MeterSession& meters() { return *meters_; }
  [[nodiscard]] MultiGraphSession& multiGraphs() { return *multiGraphs_; }
  [[nodiscard]] MapSession& map() { return *map_; }
  [[nodiscard]] ViewLayouts& layouts() { return *layouts_; }
  // The views follow the display unit and the decimals of the settings after they changed.
  void ApplyDisplaySettings();

 private:
  void RunOpen();
  void RunClear();
  void RunStoredDataFolder();
  void RunExportSettings();
  void RunFunctionParameters();
  // "Advanced Open" over the opened group: OK resamples it and keeps the choice in the settings.
  bool AskDisplayRate(std::uint32_t groupId);
  void RunAlarmTrigger();
  void ToggleAlarm();
  void SaveSettings();
  void ShowStatus(const char* text);

  Ports p_;
  sensors::CSensorCalibration calibration_;
  sensors::CSensorsDefinition userSensors_;
  notify::MailQueue alerts_;
  doc::MonitorFanOut views_;
  std::unique_ptr<doc::COrvantisDoc> doc_;
  QtLocale locale_;
  QtFileLauncher launcher_;
  std::unique_ptr<doc::SpreadsheetExport> export_;
  std::unique_ptr<GraphSession> graphs_;
  std::unique_ptr<MeterSession> meters_;
  // After the meters: it follows their page, so it goes first.
  std::unique_ptr<MultiGraphSession> multiGraphs_;
  std::unique_ptr<MapSession> map_;
  std::unique_ptr<ViewLayouts> layouts_;
};

}  // namespace orv::gui
