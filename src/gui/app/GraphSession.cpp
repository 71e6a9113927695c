/*
 * Keeps a data tree, an offline graph and a table view in step with the document's data records,
 * and adds printing, statistics and derived plots. The constructor replays the records already
 * present, then registers the session with the data through SetViews. Its OnRecordAdded and
 * OnRecordRemoved update the tree, graph and table, and the destructor unregisters it. Signals
 * from the tree drive ShowGroup, DisplayData and RemoveData. F0, histogram and dew point results
 * are created as records in the document's data and plotted. Turning one off removes that record
 * again, and turning F0 or the histogram off shows the current group again.
 */
#include "gui/app/GraphSession.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "doc/AnalysisFunctions.h"
#include "sensors/SensorTypes.h"
#include "gui/app/PrintCommand.h"
#include "gui/app/WorkProgress.h"
#include "gui/dialogs/HistogramSettingsDialog.h"
#include "gui/views/DataTreeView.h"
#include "gui/views/GraphView.h"
#include "gui/views/SlotPlots.h"
#include "gui/views/TableView.h"
#include "ui/DataTreeRules.h"
#include "ui/HistogramSettingsModel.h"
#include "ui/MainCommandTable.h"
#include "ui/StatisticsPanelModel.h"
#include "ui/ValueFormat.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;
using storage::DataSetRecord;

// Widths in pixels for the side windows. ArrangeWindows also caps each one at a third of the area.
constexpr int kTreeWidth = 190;
constexpr int kTableWidth = 380;

}  // namespace

// Every context lambda reads the settings when it is called, so changes to the unit, decimals or
// date order show without rebuilding the views.
GraphSession::GraphSession(const Ports& ports) : p_(ports) {
  tree_ = std::make_unique<DataTreeView>();
  GraphView::Context context;
  context.celsius = [this] { return p_.settings.celsius != 0; };
  context.dateOrder = [this] { return static_cast<int>(p_.settings.dateFormat); };
  context.format = [this](const DataSetRecord& d) {
    const ui::DisplayDecimals decimals{p_.settings.temperatureDecimals,
                                       p_.settings.humidityDecimals, p_.settings.externalDecimals};
    return ui::MakeValueFormat(d, ui::ValueUse::kGraph, p_.settings.celsius != 0, decimals,
                               p_.settings.catalogue, &p_.users, p_.settings.userSensorIndex);
  };
  context.statistics = [this](const std::vector<const DataSetRecord*>& plots,
                              const ui::GraphCursors& cursors) {
    return StatisticsTexts(plots, cursors);
  };
  context.message = [this](const QString& text) {
    (void)p_.prompt.ShowMessage(text.toStdString(), platform::MessageType::kOk);
  };
  context.defaultZoom = [this] {
    return std::make_pair(p_.settings.timeOfDayFrom, p_.settings.timeOfDayTo);
  };
  // A new default zoom goes straight into the settings and is saved when a save callback was
  // given.
  context.setDefaultZoom = [this](const analysis::DateTime& from, const analysis::DateTime& to) {
    p_.settings.timeOfDayFrom = from;
    p_.settings.timeOfDayTo = to;
    if (p_.saveSettings) p_.saveSettings();
  };
  // A slot's appearance is copied back into its record so it stays with the data. Nothing happens
  // if the record is already gone.
  context.keepAppearance = [this](std::uint32_t id, const ui::SlotAppearance& appearance) {
    if (DataSetRecord* d = p_.doc.data().FindRecord(id)) appearance.CopyTo(*d);
  };
  graph_ = std::make_unique<GraphView>(std::move(context));
  table_ = std::make_unique<TableView>(TableView::Context{[this] {
    ui::TableFormat f;
    f.celsius = p_.settings.celsius != 0;
    f.decimals = {p_.settings.temperatureDecimals, p_.settings.humidityDecimals,
                  p_.settings.externalDecimals};
    f.dateOrder = p_.settings.dateFormat;
    f.catalogue = &p_.settings.catalogue;
    f.users = &p_.users;
    f.userSensorIndex = p_.settings.userSensorIndex;
    return f;
  }});
  // For printing, the plotted data sets are gathered in slot order and their statistics are put
  // into the fixed column array. Extra texts are dropped and missing columns stay empty.
  print_ = std::make_unique<PrintCommand>(PrintCommand::Ports{
      *graph_, *table_, p_.prompt, p_.window, [this] {
        std::vector<const DataSetRecord*> plots;
        for (int s = 0; s < graph_->slots().used(); ++s) {
          plots.push_back(graph_->slots().slot(s).dataSet);
        }
        const std::vector<std::string> texts = StatisticsTexts(plots, graph_->Cursors());
        std::array<QString, ui::StatisticsPanelModel::kColumnCount> columns;
        for (std::size_t c = 0; c < columns.size() && c < texts.size(); ++c) {
          columns[c] = QString::fromStdString(texts[c]);
        }
        return columns;
      }});
  tree_->SetPlottedQuery([this](std::uint32_t id) { return graph_->IsPlotted(id); });

  connect(tree_.get(), &DataTreeView::ShowGroupRequested, this, &GraphSession::ShowGroup);
  connect(tree_.get(), &DataTreeView::DisplayDataRequested, this, &GraphSession::DisplayData);
  connect(tree_.get(), &DataTreeView::RemoveDataRequested, this, &GraphSession::RemoveData);
  connect(tree_.get(), &DataTreeView::RemoveAllRequested, this, &GraphSession::RemoveAllData);

  // Groups the document already holds (none at start, but the list may be filled already).
  for (const auto& r : p_.doc.data().records()) {
    OnRecordAdded(*r, r->IsGroup() ? 0 : p_.doc.data().GroupOf(r->id));
  }
  p_.doc.data().SetViews(this);

  // Without an MDI area the views get no subwindows. windows() then returns an empty list and
  // ArrangeWindows does nothing.
  if (p_.mdi != nullptr) {
    QMdiSubWindow* tree = p_.mdi->addSubWindow(tree_.get());
    tree->setWindowTitle("DataTree");
    tree->show();
    QMdiSubWindow* graph = p_.mdi->addSubWindow(graph_.get());
    graph->setWindowTitle("Offline Graph");
    graph->show();
    QMdiSubWindow* table = p_.mdi->addSubWindow(table_.get());
    table->setWindowTitle("Table");
    table->show();
    // The offline-graph layout places them whenever it is shown.
  }
  graph_->StartRefresh();
  table_->StartRefresh();
}

// Only views that sit inside a QMdiSubWindow are listed, always in the order tree, graph, table.
QList<QMdiSubWindow*> GraphSession::windows() const {
  QList<QMdiSubWindow*> out;
  for (QWidget* view : {static_cast<QWidget*>(tree_.get()), static_cast<QWidget*>(graph_.get()),
                        static_cast<QWidget*>(table_.get())}) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget())) out << sub;
  }
  return out;
}

void GraphSession::ArrangeWindows(const QSize& area) {
  const QList<QMdiSubWindow*> subs = windows();
  // Placement needs all three windows, and ArrangeWindows relies on that order to pick them.
  if (subs.size() != 3) return;
  QMdiSubWindow* tree = subs[0];
  QMdiSubWindow* graph = subs[1];
  QMdiSubWindow* table = subs[2];
  // The narrow tree on the left, the table on the right, the graph between them.
  const int treeWidth = std::min(kTreeWidth, area.width() / 3);
  const int tableWidth = std::min(kTableWidth, area.width() / 3);
  tree->setGeometry(0, 0, treeWidth, area.height());
  graph->setGeometry(treeWidth, 0, std::max(1, area.width() - treeWidth - tableWidth),
                     area.height());
  table->setGeometry(area.width() - tableWidth, 0, tableWidth, area.height());
}

GraphSession::~GraphSession() {
  // Unregistering comes first so that no record change reaches views that are being torn down.
  p_.doc.data().SetViews(nullptr);
  graph_->StopRefresh();
  table_->StopRefresh();
  // The MDI area owns the windows around the views; the views go first so they are not freed
  // twice.
  if (p_.mdi != nullptr) {
    for (QWidget* view : {static_cast<QWidget*>(tree_.get()), static_cast<QWidget*>(graph_.get()),
                          static_cast<QWidget*>(table_.get())}) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget())) {
        // Only the views are taken out; the subwindows themselves stay with the MDI area, and the
        // unique_ptrs delete the views.
        sub->setWidget(nullptr);
        view->setParent(nullptr);
      }
    }
  }
}

// Each state lambda returns enabled and checked; these three commands are always enabled.
void GraphSession::RegisterCommands(ui::CommandRouter& router) {
  router.Register(
      id::kStatistics, [this] { ToggleStatistics(); },
      [this] {
        return ui::CommandState{true, graph_->statisticsShown()};
      });
  router.Register(
      id::kF0Pasteurization, [this] { ToggleF0(); },
      [this] {
        return ui::CommandState{true, f0Shown_};
      });
  router.Register(
      id::kHistogram, [this] { ToggleHistogram(); },
      [this] {
        return ui::CommandState{true, histogramShown_};
      });
  router.Register(id::kHistogramSettings, [this] { RunHistogramSettings(); });
  router.Register(id::kExportGraphToExcel, [this] { ExportGraph(); });
  router.Register(id::kToolExportToExcel, [this] { ExportGraph(); });
  router.Register(id::kToolToggleUnit, [this] { ToggleUnit(); });
  router.Register(id::kPrint, [this] { print_->Run(); });
  router.Register(id::kToolPrint, [this] { print_->Run(); });
  router.Register(id::kPrintSetup, [this] { print_->RunPageSetup(); });
  router.Register(id::kGraphProperties, [this] { graph_->ShowProperties(); });
  router.Register(
      id::kGraphZoom, [this] { graph_->SetZoomMode(!graph_->zoomAction()->isChecked()); },
      [this] {
        return ui::CommandState{true, graph_->zoomAction()->isChecked()};
      });
  router.Register(
      id::kGraphPan, [this] { graph_->SetPanMode(!graph_->panAction()->isChecked()); },
      [this] {
        return ui::CommandState{true, graph_->panAction()->isChecked()};
      });
  router.Register(id::kGraphAutoscale, [this] { graph_->AutoscaleAll(); });
  router.Register(id::kCopyGraph, [this] { graph_->CopyGraph(); });
  for (const bool external : {false, true}) {
    router.Register(
        external ? id::kDewPointExternal : id::kDewPointInternal,
        [this, external] { ToggleDewPoint(external); },
        [this, external] {
          const bool on = external ? dewPointExternal_ : dewPointInternal_;
          // A dew point that is on can always be turned off. Turning it on needs a matching
          // temperature plot and a humidity plot.
          return ui::CommandState{on || DewPointSources(external).has_value(), on};
        });
  }
}

void GraphSession::OnRecordAdded(const DataSetRecord& record, std::uint32_t groupId) {
  tree_->OnRecordAdded(record, groupId);
  // An empty graph shows the first group that arrives, once its channels are in.
  if (groupId == 0 && tree_->currentGroup() == 0 && graph_->PlotIds().empty()) {
    const std::uint32_t id = record.id;
    QTimer::singleShot(0, this, [this, id] {
      if (tree_->currentGroup() == 0 && graph_->PlotIds().empty() &&
          std::as_const(p_.doc.data()).FindRecord(id) != nullptr) {
        ShowGroup(id);
      }
    });
  }
}

void GraphSession::OnRecordRemoved(std::uint32_t id) {
  // The record is gone already: a graph that showed it starts afresh.
  if (graph_->IsPlotted(id)) graph_->ClearPlots(false);
  if (table_->rows().Shows(id)) {
    table_->KeepColumns(
        [this](std::uint32_t c) { return std::as_const(p_.doc.data()).FindRecord(c) != nullptr; });
  }
  tree_->OnRecordRemoved(id);
}

void GraphSession::ShowGroup(std::uint32_t groupId) {
  const std::vector<std::uint32_t> channels = tree_->ChannelsOf(groupId);
  graph_->ClearPlots(false);
  table_->ResetTable();
  // A new group ends any F0 or histogram view, because ShowGroup clears the plots that held them.
  histogramShown_ = f0Shown_ = false;
  const DataSetRecord* first =
      channels.empty() ? nullptr : std::as_const(p_.doc.data()).FindRecord(channels.front());
  graph_->SetTitle(first != nullptr ? QString::fromStdString(ui::GroupGraphTitle(*first))
                                    : QString());
  // Channels whose records are missing are skipped in both the table and the graph.
  for (const std::uint32_t c : channels) {
    if (const DataSetRecord* channel = std::as_const(p_.doc.data()).FindRecord(c)) {
      AddTableColumn(*channel);
      (void)graph_->AddPlot(*channel);
    }
  }
  tree_->SetCurrentGroup(groupId);
}

void GraphSession::ShowLastGroup() {
  // The group taken is the last one in record order, or none when the document has no groups.
  std::uint32_t last = 0;
  for (const auto& r : p_.doc.data().records()) {
    if (r->IsGroup()) last = r->id;
  }
  if (last != 0) ShowGroup(last);
}

void GraphSession::DisplayData(std::uint32_t channelId) {
  // The same request adds a channel that is not plotted and removes one that is.
  if (graph_->IsPlotted(channelId)) {
    (void)graph_->RemovePlot(channelId);
    (void)table_->RemoveColumn(channelId);
  } else if (const DataSetRecord* channel = std::as_const(p_.doc.data()).FindRecord(channelId)) {
    AddTableColumn(*channel);
    (void)graph_->AddPlot(*channel);
  }
}

void GraphSession::RemoveData(std::uint32_t groupId) {
  if (tree_->currentGroup() == groupId) {
    graph_->ClearPlots(false);
    table_->ResetTable();
  }
  doc::StoredData& stored = p_.doc.stored();
  const DataSetRecord* group = std::as_const(p_.doc.data()).FindRecord(groupId);
  if (group == nullptr) return;
  // Groups opened from stored days are forgotten before they are removed. A live unit's current
  // group goes through RemoveUnit. Any other group is only removed from the data.
  if (stored.IsOpenedGroup(groupId)) {
    stored.ForgetOpenedGroup(groupId);
    p_.doc.data().RemoveGroup(groupId);
  } else if (p_.doc.monitor() != nullptr && group->unitIdentifier != 0 &&
             p_.doc.monitor()->state(group->unitIdentifier).groupId == groupId) {
    p_.doc.RemoveUnit(group->unitIdentifier);  // stores the unit's readings first
  } else {
    p_.doc.data().RemoveGroup(groupId);
  }
}

void GraphSession::RemoveAllData() {
  if (p_.prompt.ShowMessage(ui::kRemoveAllQuestion, platform::MessageType::kYesNo) !=
      platform::message_result::kYes) {
    return;
  }
  graph_->ClearPlots(false);
  // The ids are collected first because RemoveData changes the record list while it runs.
  std::vector<std::uint32_t> groups;
  for (const auto& r : p_.doc.data().records()) {
    if (r->IsGroup()) groups.push_back(r->id);
  }
  for (const std::uint32_t g : groups) RemoveData(g);
}

void GraphSession::ToggleStatistics() { graph_->ShowStatistics(!graph_->statisticsShown()); }

// A derived result replaces everything on the graph and in the table.
void GraphSession::ShowDerived(const DataSetRecord& derived) {
  graph_->ClearPlots(false);
  table_->ResetTable();
  AddTableColumn(derived);
  (void)graph_->AddPlot(derived);
}

void GraphSession::AddTableColumn(const DataSetRecord& channel) {
  const DataSetRecord* group =
      std::as_const(p_.doc.data()).FindRecord(p_.doc.data().GroupOf(channel.id));
  (void)table_->AddColumn(channel, group != nullptr ? group->name : std::string());
}

std::vector<std::string> GraphSession::StatisticsTexts(
    const std::vector<const DataSetRecord*>& plots, const ui::GraphCursors& cursors) const {
  std::vector<ui::StatisticsPlot> in;
  for (const DataSetRecord* d : plots) {
    in.push_back({d->name, d->sensorType, Samples(d->positions), Samples(d->values)});
  }
  ui::StatisticsPanelModel model;
  // Statistics cover only the range between the two graph cursors, using the current unit and
  // function parameters.
  const auto [left, right] = cursors.XRange();
  model.Refresh(in, left, right, p_.settings.celsius != 0, p_.settings.functionParameters);
  std::vector<std::string> columns;
  for (std::size_t c = 0; c < ui::StatisticsPanelModel::kColumnCount; ++c) {
    columns.push_back(model.text(static_cast<ui::StatisticsPanelModel::Column>(c)));
  }
  return columns;
}

void GraphSession::LeaveDerived() {
  const std::vector<std::uint32_t> plots = graph_->PlotIds();
  graph_->ClearPlots(false);
  // The derived record is taken to be the first plot, and it is removed from the data before the
  // current group is shown again.
  if (!plots.empty()) p_.doc.data().RemoveChannel(plots.front());
  if (tree_->currentGroup() != 0) ShowGroup(tree_->currentGroup());
}

void GraphSession::ToggleF0() {
  if (f0Shown_) {
    f0Shown_ = false;
    LeaveDerived();
    return;
  }
  doc::AnalysisFunctions functions(p_.doc.data(), p_.settings, p_.prompt);
  const std::vector<std::uint32_t> plots = graph_->PlotIds();
  // The flag is set only when RunF0 returns a result; otherwise the graph is left as it was.
  if (const DataSetRecord* f0 = functions.RunF0(graph_->Cursors(), plots)) {
    ShowDerived(*f0);
    f0Shown_ = true;
  }
}

bool GraphSession::MakeHistogram() {
  ui::HistogramSettingsModel model(p_.settings, p_.prompt);
  HistogramSettingsDialog dialog(model, p_.window);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Accepted settings are saved before the histogram runs, even when it then produces nothing.
  if (p_.saveSettings) p_.saveSettings();
  doc::AnalysisFunctions functions(p_.doc.data(), p_.settings, p_.prompt);
  const std::vector<std::uint32_t> plots = graph_->PlotIds();
  const DataSetRecord* histogram = functions.RunHistogram(graph_->Cursors(), plots);
  if (histogram == nullptr) return false;
  ShowDerived(*histogram);
  return true;
}

void GraphSession::ToggleHistogram() {
  if (histogramShown_) {
    histogramShown_ = false;
    LeaveDerived();
    return;
  }
  histogramShown_ = MakeHistogram();
}

void GraphSession::RunHistogramSettings() {
  // After a successful new histogram the flag is on; on cancel or no result it is left unchanged.
  if (MakeHistogram()) histogramShown_ = true;
}

void GraphSession::ExportGraph() {
  const std::vector<std::uint32_t> plots = graph_->PlotIds();
  // Only the ids currently plotted are exported, and the export result is ignored.
  WorkProgress progress(p_.window, QStringLiteral("Exporting the graph's data..."));
  (void)p_.exporter.ExportToExcel(plots, progress.Callback());
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> GraphSession::DewPointSources(
    bool external) const {
  std::uint32_t temperature = 0;
  std::uint32_t humidity = 0;
  // The last humidity plot wins, but only the first matching temperature plot is taken. With
  // external false this must be the internal temperature; with external true it must be any other
  // temperature type.
  for (const std::uint32_t plotted : graph_->PlotIds()) {
    const DataSetRecord* d = std::as_const(p_.doc.data()).FindRecord(plotted);
    if (d == nullptr) continue;
    const bool internal = d->sensorType == sensors::sensor_type::kInternalTemperature;
    if (d->sensorType == sensors::sensor_type::kHumidity) {
      humidity = d->id;
    } else if (temperature == 0 && sensors::IsTemperatureType(d->sensorType) &&
               internal != external) {
      temperature = d->id;
    }
  }
  if (temperature == 0 || humidity == 0) return std::nullopt;
  return std::make_pair(temperature, humidity);
}

void GraphSession::ToggleDewPoint(bool external) {
  bool& on = external ? dewPointExternal_ : dewPointInternal_;
  if (on) {
    on = false;
    // Only the first dew point plot found is removed from the graph and from the data.
    for (const std::uint32_t plotted : graph_->PlotIds()) {
      const DataSetRecord* d = std::as_const(p_.doc.data()).FindRecord(plotted);
      if (d != nullptr && d->sensorType == sensors::sensor_type::kDewPoint) {
        (void)graph_->RemovePlot(plotted);
        p_.doc.data().RemoveChannel(plotted);
        break;
      }
    }
    return;
  }
  const auto sources = DewPointSources(external);
  if (!sources || !p_.doc.data().MakeDewPoint(sources->first, sources->second)) return;
  for (const auto& r : p_.doc.data().records()) {
    // The new dew point is found through its partnerId, which is the source temperature.
    // RefreshIfShown handles a dew point that was made again for a column already in the table.
    if (r->sensorType == sensors::sensor_type::kDewPoint && r->partnerId == sources->first) {
      AddTableColumn(*r);
      table_->RefreshIfShown(r->id);  // a refilled dew point
      (void)graph_->AddPlot(*r);
      break;
    }
  }
  // The internal and external dew point flags are never on together.
  on = true;
  (external ? dewPointInternal_ : dewPointExternal_) = false;
}

void GraphSession::ToggleUnit() {
  // The unit is stored as 1 for °C and 0 for °F. Both views take the new unit before it is saved.
  p_.settings.celsius = p_.settings.celsius != 0 ? 0 : 1;
  graph_->SetDisplayUnit();
  table_->SetDisplayUnit();
  if (p_.saveSettings) p_.saveSettings();
}

}  // namespace orv::gui
