/*
 * Builds the program's document together with every view session that shows it, and routes the
 * document-level menu commands. The constructor creates its members in order because each one uses
 * the ones before it. The calibration and user sensors come first, then the document, the export
 * that reads the document's data, the graph session that uses the export, the meters, the multiple
 * graphs that follow the meters' paging, the map that calls back into the meters, and last the
 * layouts over their windows. RegisterCommands is a separate step that binds command ids to
 * handlers. Most handlers run a modal dialog over a model of the settings and save the settings
 * only when the dialog is accepted.
 */
#include "gui/app/DocumentSession.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "doc/GroupResample.h"
#include "gui/app/GraphSession.h"
#include "gui/app/LinkSession.h"
#include "gui/app/MainWindow.h"
#include "gui/app/MapSession.h"
#include "gui/app/MeterSession.h"
#include "gui/app/MultiGraphSession.h"
#include "gui/app/ViewLayouts.h"
#include "gui/app/WorkProgress.h"
#include "gui/dialogs/AdvancedOpenDialog.h"
#include "gui/dialogs/AlarmTriggerDialog.h"
#include "gui/dialogs/ExportSettingsDialog.h"
#include "gui/dialogs/FunctionParametersDialog.h"
#include "gui/dialogs/OpenFileDialog.h"
#include "gui/dialogs/StoredDataFolderDialog.h"
#include "ui/AlarmTriggerModel.h"
#include "ui/DisplayRateModel.h"
#include "ui/ExportSettingsModel.h"
#include "ui/FunctionParametersModel.h"
#include "ui/MainCommandTable.h"
#include "ui/OpenFileModel.h"
#include "ui/StoredDataFolderModel.h"

namespace orv::gui {
namespace {
namespace id = ui::command_id;
}  // namespace

// Both files are opened before the document is made, because the document holds references to
// calibration_ and userSensors_.
DocumentSession::DocumentSession(const Ports& ports) : p_(ports) {
  const std::string folder = p_.settings.programFolder();
  // Missing files are written fresh; a damaged one keeps the defaults and says why.
  for (const platform::Status& opened :
       {calibration_.Open(folder + sensors::CSensorCalibration::kFileName),
        userSensors_.Open(folder + sensors::CSensorsDefinition::kFileName)}) {
    // A failure is only written to stderr: no prompt appears and construction goes on.
    if (!opened.ok()) std::fprintf(stderr, "orvantis: %s\n", opened.ToString().c_str());
  }
  // doc_ is built only after the files above are loaded, since its Ports capture calibration_ and
  // userSensors_ by reference.
  doc_ = std::make_unique<doc::COrvantisDoc>(
      doc::COrvantisDoc::Ports{p_.link.link(), p_.settings, calibration_, userSensors_, p_.timers,
                               p_.clock, p_.prompt, p_.siren});
  // views_ and alerts_ are declared before doc_, so they are destroyed after it and stay valid for
  // as long as the monitoring can report to them.
  doc_->StartMonitoring(views_, alerts_);
  // export_ reads doc_->data(), so it has to come after doc_. It also keeps references to the
  // locale_ and launcher_ members.
  export_ = std::make_unique<doc::SpreadsheetExport>(
      doc::SpreadsheetExport::Ports{doc_->data(), p_.settings, userSensors_, p_.prompt, locale_,
                                    launcher_, storage::FileSystem::Posix()});
  // When the window is not a MainWindow, the cast gives null and every session below gets no MDI
  // area.
  auto* main = qobject_cast<MainWindow*>(p_.window);
  // graphs_ takes *export_, so it cannot be built earlier. Its save callback lets graph edits,
  // such as the default zoom, persist.
  graphs_ = std::make_unique<GraphSession>(GraphSession::Ports{
      *doc_, p_.settings, userSensors_, p_.prompt, *export_,
      main != nullptr ? main->mdiArea() : nullptr, p_.window, [this] { SaveSettings(); }});
  QMdiArea* mdi = main != nullptr ? main->mdiArea() : nullptr;
  meters_ = std::make_unique<MeterSession>(
      MeterSession::Ports{*doc_, views_, p_.link.link(), p_.settings, userSensors_, p_.timers,
                          p_.flags, p_.router, mdi});
  // The multiple graphs take meters_->paging(), so meters_ must already exist.
  multiGraphs_ = std::make_unique<MultiGraphSession>(
      MultiGraphSession::Ports{*doc_, views_, p_.settings, userSensors_, meters_->paging(),
                               p_.flags, p_.router, mdi});
  // The map's callbacks capture this and reach meters_ only when they are called, to fill a
  // cradle's panel or to switch its alarm.
  map_ = std::make_unique<MapSession>(MapSession::Ports{
      *doc_, views_, p_.settings, p_.prompt, p_.router, mdi, [this] { SaveSettings(); },
      [this](int cradle, ui::CradlePanelModel& panel) {
        return meters_->FillPanel(cradle, panel);
      },
      [this](int cradle, bool on) { meters_->SwitchAlarm(cradle, on); }});
  layouts_ = std::make_unique<ViewLayouts>(
      ViewLayouts::Ports{mdi, p_.settings, p_.flags, p_.router, [this] { SaveSettings(); }});
  // The offline-graph layout has three windows, and GraphSession::ArrangeWindows places them in
  // the area it is given.
  layouts_->AddLayout(ui::ViewLayout::kOfflineGraph, graphs_->windows(),
                      [this](const QSize& area) { graphs_->ArrangeWindows(area); });
  // The meters, the multiple graphs and the map each fill the whole area with their one window.
  const auto addFilling = [this](ui::ViewLayout layout, QMdiSubWindow* window,
                                 std::function<void()> shown = {}) {
    layouts_->AddLayout(
        layout, {window},
        [w = QPointer<QMdiSubWindow>(window)](const QSize& area) {
          if (w) w->setGeometry(QRect(QPoint(0, 0), area));
        },
        std::move(shown));
  };
  addFilling(ui::ViewLayout::kMeters, meters_->window());
  addFilling(ui::ViewLayout::kMultipleGraphs, multiGraphs_->window());
  // Showing the map evaluates every marker's cradle anew.
  addFilling(ui::ViewLayout::kCradleMap, map_->window(), [this] { map_->EvaluateAll(); });
  // The program starts in the meters layout.
  layouts_->Show(ui::ViewLayout::kMeters, false);
}

// In the destructor body every member is still alive, so the stored data is written before doc_
// and the sessions are destroyed.
DocumentSession::~DocumentSession() {
  doc_->stored().StoreAll(false);
  p_.siren.StopSiren();
}

// The Open menu item and its toolbar button share one handler and each gets its enable rule from
// the flags.
void DocumentSession::RegisterCommands() {
  const auto open = [this] { RunOpen(); };
  p_.router.Register(id::kOpen, open, ui::RuleFor(id::kOpen, p_.flags));
  p_.router.Register(id::kToolOpen, open, ui::RuleFor(id::kToolOpen, p_.flags));
  p_.router.Register(id::kClear, [this] { RunClear(); });
  p_.router.Register(id::kStoredDataFolder, [this] { RunStoredDataFolder(); });
  p_.router.Register(id::kExportFileSettings, [this] { RunExportSettings(); });
  p_.router.Register(id::kFunctionParameters, [this] { RunFunctionParameters(); });
  graphs_->RegisterCommands(p_.router);
  meters_->RegisterCommands();
  multiGraphs_->RegisterCommands();
  map_->RegisterCommands();
  layouts_->RegisterCommands();
  // Toggle °C/°F reaches the meters too.
  p_.router.Register(id::kToolToggleUnit, [this] {
    graphs_->ToggleUnit();
    ApplyDisplaySettings();
  });
  p_.router.Register(id::kAlarmTriggerSetting, [this] { RunAlarmTrigger(); });
  p_.router.Register(
      id::kToolEnableAlarm, [this] { ToggleAlarm(); }, ui::RuleFor(id::kToolEnableAlarm, p_.flags));
}

void DocumentSession::ApplyDisplaySettings() {
  meters_->ApplyDisplaySettings();
  multiGraphs_->ApplyDisplaySettings();
  map_->RefreshPopups();
}

void DocumentSession::OnLinkMessage(link::LinkMessage message, int first, int second) {
  doc_->OnLinkMessage(message, first, second);
}

void DocumentSession::ShowStatus(const char* text) {
  if (p_.statusBar) p_.statusBar(QString::fromUtf8(text));
}

// Each file is opened on its own, and a failure does not stop the rest. After each success, the
// graph switches to the newest group in the document.
void DocumentSession::OpenFiles(const QStringList& files) {
  for (const QString& file : files) {
    const bool opened = doc_->OpenDataFile(file.toStdString());
    ShowStatus(opened ? doc::COrvantisDoc::kFileOpened : doc::COrvantisDoc::kCannotOpen);
    if (opened) graphs_->ShowLastGroup();
  }
}

bool DocumentSession::OpenStored(int unit, const analysis::DateTime& from,
                                 const analysis::DateTime& to, bool fromBackup) {
  // Clearing first leaves the opened days as the only data in the document.
  RunClear();
  std::uint32_t group = 0;
  bool cancelled = false;
  {
    // The progress window lives in this block, so it is destroyed before any message or the
    // Advanced Open dialog appears.
    WorkProgress progress(p_.window, QStringLiteral("Opening the stored days..."));
    group = doc_->stored().OpenStored(unit, from, to, fromBackup, progress.Callback());
    cancelled = progress.cancelled();
  }
  // A group id of 0 means nothing was loaded. The "no data" message is skipped when the user
  // cancelled the progress.
  if (group == 0) {
    if (!cancelled) {
      (void)p_.prompt.ShowMessage(doc::StoredData::kNoDataMessage, platform::MessageType::kOk);
    }
    return false;
  }
  if (AskDisplayRate(group)) {
    graphs_->ShowGroup(group);
    return true;
  }
  // If the display rate is cancelled, the loaded days are dropped again, so a half-opened group
  // never stays behind.
  RunClear();
  return false;
}

// The dialog's group description comes from the group's first channel, using its interval and its
// number of positions. When there are no channels or the first channel has no positions, the model
// gets no group.
bool DocumentSession::AskDisplayRate(std::uint32_t groupId) {
  std::optional<ui::DisplayRateModel::Group> group;
  const std::vector<const doc::DataSetRecord*> channels =
      std::as_const(doc_->data()).ChannelsOf(groupId);
  if (!channels.empty() && channels.front()->positions) {
    group = ui::DisplayRateModel::Group{channels.front()->interval,
                                        channels.front()->positions->size()};
  }
  ui::DisplayRateModel model(group, p_.settings.advancedOpenRate, p_.settings.advancedOpenMethod);
  AdvancedOpenDialog dialog(model, p_.window);
  if (dialog.exec() != QDialog::Accepted || !dialog.chosen()) return false;
  const ui::DisplayRateChoice& choice = *dialog.chosen();
  (void)doc::ResampleGroup(doc_->data(), groupId, choice.rate, choice.method);
  p_.settings.advancedOpenMethod = static_cast<std::uint8_t>(choice.method);
  p_.settings.advancedOpenRate = choice.rate;
  SaveSettings();
  return true;
}

void DocumentSession::RunOpen() {
  doc::StoredData& stored = doc_->stored();
  // The model lists units on demand from the stored data, and gets the current local time for its
  // date range.
  ui::OpenFileModel model(
      p_.prompt, [&stored](bool backup) { return stored.ListUnits(backup); },
      analysis::DateTime::FromTicks(p_.clock.NowLocalTicks()));
  OpenFileDialog dialog(model, p_.window);
  if (dialog.exec() != QDialog::Accepted || !dialog.chosen()) return;
  const ui::OpenFileChoice& c = *dialog.chosen();
  // The success status is shown only here; OpenStored has already given its own message on
  // failure.
  if (OpenStored(c.unit, c.from, c.to, c.fromBackup)) ShowStatus(doc::COrvantisDoc::kFileOpened);
}

void DocumentSession::RunClear() {
  doc_->Clear();
  ShowStatus("Data cleared");
}

void DocumentSession::RunStoredDataFolder() {
  ui::StoredDataFolderModel model(p_.settings);
  StoredDataFolderDialog dialog(model, p_.window);
  if (dialog.exec() == QDialog::Accepted) SaveSettings();
}

void DocumentSession::RunExportSettings() {
  ui::ExportSettingsModel model(p_.settings);
  ExportSettingsDialog dialog(model, p_.window);
  if (dialog.exec() != QDialog::Accepted) return;
  // The separator is refreshed from the new settings before they are saved, so the next export
  // uses it.
  export_->RefreshSeparator();
  SaveSettings();
}

void DocumentSession::RunFunctionParameters() {
  ui::FunctionParametersModel model(p_.settings, p_.prompt);
  FunctionParametersDialog dialog(model, p_.window);
  if (dialog.exec() == QDialog::Accepted) SaveSettings();
}

void DocumentSession::RunAlarmTrigger() {
  // The model edits a copy of the triggers, and the settings change only when the dialog is
  // accepted with a choice.
  ui::AlarmTriggerModel model(p_.prompt, p_.settings.alarmTriggers);
  AlarmTriggerDialog dialog(model, p_.window);
  if (dialog.exec() != QDialog::Accepted || !dialog.chosen()) return;
  p_.settings.alarmTriggers = *dialog.chosen();
  SaveSettings();
}

void DocumentSession::ToggleAlarm() {
  doc::OnlineMonitor* monitor = doc_->monitor();
  // Without an online monitor the command does nothing.
  if (monitor == nullptr) return;
  monitor->ToggleSiren();
  // The menu check mirrors the siren's real state after the toggle, and NotifyChanged lets the
  // router update the check mark.
  p_.flags.alarmChecked = monitor->sirenEnabled();
  p_.router.NotifyChanged();
}

void DocumentSession::SaveSettings() {
  // A failed save is only reported to the user; the settings in memory stay changed.
  if (const platform::Status saved = p_.settings.Save(); !saved.ok()) {
    (void)p_.prompt.ShowMessage(saved.ToString(), platform::MessageType::kOk);
  }
}

}  // namespace orv::gui
