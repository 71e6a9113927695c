#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doc/COrvantisDoc.h"
#include "doc/DataSetList.h"
#include "doc/SpreadsheetExport.h"
#include "platform/Prompt.h"
#include "sensors/SensorsDefinition.h"
#include "settings/Settings.h"
#include "ui/CommandRouter.h"
#include "ui/GraphCursors.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace orv::gui {

class DataTreeView;
class GraphView;
class PrintCommand;
class TableView;

// The offline graph layout: the "Data map" tree, the graph view and the table view, kept in
// step with the document, and the commands that work on what the graph shows (statistics, F0,
// histogram, the spreadsheet export of the plots, Toggle °C/°F, Print).
class GraphSession final : public QObject, public doc::DataSetViews {
  Q_OBJECT

 public:
  struct Ports {
    doc::COrvantisDoc& doc;
    settings::CSettings& settings;
    const sensors::CSensorsDefinition& users;
    platform::Prompt& prompt;
    doc::SpreadsheetExport& exporter;
    QMdiArea* mdi;  // null: the views stand alone (tests)
    QWidget* window;
    std::function<void()> saveSettings;
  };

  explicit GraphSession(const Ports& ports);
  ~GraphSession() override;

  void RegisterCommands(ui::CommandRouter& router);

  void OnRecordAdded(const storage::DataSetRecord& record, std::uint32_t groupId) override;
  void OnRecordRemoved(std::uint32_t id) override;

  // Shows the group's channels: the first eight as plots, the graph titled by its first channel.
  void ShowGroup(std::uint32_t groupId);
  void DisplayData(std::uint32_t channelId);
  void RemoveData(std::uint32_t groupId);
  void RemoveAllData();
  // The newest group, as after opening a file.
  void ShowLastGroup();
  // The windows of the tree, the graph and the table, and their places in an MDI area.
  [[nodiscard]] QList<QMdiSubWindow*> windows() const;
  void ArrangeWindows(const QSize& area);

  [[nodiscard]] GraphView& graph() { return *graph_; }
  [[nodiscard]] DataTreeView& tree() { return *tree_; }
  [[nodiscard]] TableView& table() { return *table_; }
  [[nodiscard]] PrintCommand& print() { return *print_; }
  [[nodiscard]] bool histogramShown() const { return histogramShown_; }
  [[nodiscard]] bool f0Shown() const { return f0Shown_; }

  void ToggleStatistics();
  void ToggleF0();
  void ToggleHistogram();
  void RunHistogramSettings();
  void ExportGraph();
  void ToggleUnit();
  // "Dew Point" > "Internal Temp." / "External Temp.": adds the dew-point curve of the plotted
  // temperature and humidity, or takes it away again.
  void ToggleDewPoint(bool external);

 private:
  // Runs the histogram of the graph's selection after its settings dialog; false when none
  // was made.
  bool MakeHistogram();
  void ShowDerived(const storage::DataSetRecord& derived);
  void LeaveDerived();
  // The statistics panel's five column texts for these plots and cursors.
  [[nodiscard]] std::vector<std::string> StatisticsTexts(
      const std::vector<const storage::DataSetRecord*>& plots,
      const ui::GraphCursors& cursors) const;
  // The table's column of a channel, headed by its group's name.
  void AddTableColumn(const storage::DataSetRecord& channel);
  // The plotted temperature (internal or external) and humidity channels, when both are there.
  [[nodiscard]] std::optional<std::pair<std::uint32_t, std::uint32_t>> DewPointSources(
      bool external) const;

  Ports p_;
  std::unique_ptr<DataTreeView> tree_;
  std::unique_ptr<GraphView> graph_;
  std::unique_ptr<TableView> table_;
  std::unique_ptr<PrintCommand> print_;
  bool histogramShown_ = false;
  bool f0Shown_ = false;
  bool dewPointInternal_ = false;
  bool dewPointExternal_ = false;
};

}  // namespace orv::gui
