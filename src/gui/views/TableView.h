#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/DataSetRecord.h"
#include "ui/TableCells.h"
#include "ui/TableRows.h"

class QTableView;

namespace orv::gui {

class TableModel;

// The table view: the samples of the shown data sets side by side, one row per sample of the
// first column, with the sample number and the time in front; those two columns stay in place
// while the data columns scroll sideways. Rows are made as they come into view (ui::TableRows,
// ui::TableCells), and a timer adds the rows of growing data.
class TableView final : public QWidget {
  Q_OBJECT

 public:
  struct Context {
    std::function<ui::TableFormat()> format;  // the display settings, read at every refresh
  };

  explicit TableView(Context context, QWidget* parent = nullptr);
  ~TableView() override;

  // Empties the table.
  void ResetTable();
  // The column's index, or -1 when 100 are shown. groupName heads the column.
  int AddColumn(const storage::DataSetRecord& dataSet, std::string groupName);
  bool RemoveColumn(std::uint32_t dataSetId);
  // Drops the columns whose data sets are gone (the records may be freed already).
  void KeepColumns(const std::function<bool(std::uint32_t)>& exists);
  // Reads a data set's samples again when it is shown (its values were refilled).
  void RefreshIfShown(std::uint32_t dataSetId);
  // The display unit or the decimals changed: headers and cells are written again.
  void SetDisplayUnit() { Refresh(); }
  // New rows of growing data, new settings.
  void Refresh();
  void StartRefresh();
  void StopRefresh();

  [[nodiscard]] const ui::TableRows& rows() const { return rows_; }
  [[nodiscard]] ui::TableFormat format() const { return context_.format(); }
  [[nodiscard]] QTableView* table() const { return table_; }
  [[nodiscard]] const TableModel& model() const { return *model_; }
  // The widths of the grid's columns (number, time, data sets) in screen pixels.
  [[nodiscard]] std::vector<int> ColumnWidths() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Home and End go to the first and the last row, as Page Up and Page Down go a page.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Reload();
  void SizeColumns();
  void PlaceFrozen();

  Context context_;
  ui::TableRows rows_;
  std::unique_ptr<TableModel> model_;
  QTableView* table_;
  QTableView* frozen_;  // the number and time columns over the table's left edge
  QTimer refresh_;
};

}  // namespace orv::gui
