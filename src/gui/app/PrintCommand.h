#pragma once

#include <QPrinter>
#include <array>
#include <functional>
#include <optional>

#include "platform/Prompt.h"
#include "ui/PrintLayout.h"

class QWidget;

namespace orv::gui {

class GraphView;
class TableView;

// The "Print" command: the Print options dialog, then the graph or the table through the
// standard print dialog (a printer or a PDF file) or a print preview; and "Print Setup". The
// printer's choices stay for the next print.
class PrintCommand {
 public:
  struct Ports {
    GraphView& graph;
    TableView& table;
    platform::Prompt& prompt;
    QWidget* window;
    // The statistics panel's five column texts for the graph's plots now.
    std::function<std::array<QString, 5>()> statistics;
  };

  explicit PrintCommand(const Ports& ports);

  void Run();
  void RunPageSetup();

  // The outputs without dialogs (the preview and the tests call them too).
  bool PrintGraph(QPrinter& printer);
  // False after "No data available" when the selection holds no rows.
  [[nodiscard]] std::optional<ui::PrintRange> TableRange(const ui::PrintSelection& selection);
  bool PrintTable(QPrinter& printer, const ui::PrintRange& range);

  [[nodiscard]] QPrinter& printer() { return printer_; }

 private:
  // The standard print dialog or the preview, then the output.
  void Output(bool preview, const std::function<bool(QPrinter&)>& print);
  void NoData();

  Ports p_;
  QPrinter printer_{QPrinter::HighResolution};
};

}  // namespace orv::gui
