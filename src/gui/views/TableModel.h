#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>

#include "ui/TableCells.h"
#include "ui/TableRows.h"

namespace orv::gui {

// The table's rows for a QTableView, made on demand from ui::TableCells: nothing is copied per
// sample, so millions of samples cost no more than the rows on screen. Column 0 is the sample
// number, column 1 the time, then one column per data set; each data column's header holds
// its group's name over its title.
class TableModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using FormatSource = std::function<ui::TableFormat()>;

  TableModel(ui::TableRows& rows, FormatSource format, QObject* parent = nullptr);

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
  [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                    int role) const override;

  // After the columns changed: everything is read again.
  void Reload();
  // After the data grew or the display settings changed: new rows are added, and when the
  // settings changed the headers and cells are written again.
  void Refresh();
  [[nodiscard]] const ui::TableCells& cells() const { return *cells_; }

 private:
  ui::TableRows& rows_;
  FormatSource format_;
  ui::TableFormat current_;
  std::optional<ui::TableCells> cells_;
  int shownRows_ = 0;
};

// Qt's colour of a Windows RGB value (red in the low byte).
[[nodiscard]] QColor FromWindowsRgb(std::uint32_t rgb);

}  // namespace orv::gui
