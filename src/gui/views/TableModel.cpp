/*
 * Presents ui::TableRows to a Qt view. cells_ is the formatted table built from the rows with the
 * current format, and shownRows_ is the row count last announced to the view. Refresh announces
 * rows that only grew as inserted, and rebuilds the cells when the format changes. A shrink falls
 * back to Reload, which rebuilds everything inside a model reset.
 */
#include "gui/views/TableModel.h"

#include <QColor>
#include <algorithm>
#include <limits>

namespace orv::gui {
namespace {

// QTableView counts rows in an int.
int RowsOf(const ui::TableRows& rows) {
  // Counts above INT_MAX are shown as INT_MAX rows.
  return static_cast<int>(std::min<std::size_t>(rows.RowCount(), std::numeric_limits<int>::max()));
}

}  // namespace

QColor FromWindowsRgb(std::uint32_t rgb) {
  // The low byte is red, so 0x0000FF gives pure red.
  return QColor(static_cast<int>(rgb & 0xFFU), static_cast<int>((rgb >> 8) & 0xFFU),
                static_cast<int>((rgb >> 16) & 0xFFU));
}

TableModel::TableModel(ui::TableRows& rows, FormatSource format, QObject* parent)
    : QAbstractTableModel(parent), rows_(rows), format_(std::move(format)) {
  // cells_ is built here, so columnCount and data always have a table to read.
  current_ = format_();
  cells_.emplace(rows_, current_);
}

int TableModel::rowCount(const QModelIndex& parent) const {
  // Rows added since the last Refresh or Reload stay hidden until one of them runs.
  return parent.isValid() ? 0 : shownRows_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cells_->columnCount());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto row = static_cast<std::size_t>(index.row());
  const auto column = static_cast<std::size_t>(index.column());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(cells_->Cell(row, column).text);
    case Qt::ForegroundRole: {
      const std::uint32_t colour = cells_->Cell(row, column).colour;
      // kCellBlack returns no foreground, so the view's default text colour applies.
      if (colour == ui::kCellBlack) return {};
      return FromWindowsRgb(colour);
    }
    case Qt::TextAlignmentRole:
      return int{Qt::AlignCenter};
    default:
      return {};
  }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0) return {};
  if (role == Qt::TextAlignmentRole) return int{Qt::AlignCenter};
  if (role != Qt::DisplayRole) return {};
  const auto column = static_cast<std::size_t>(section);
  // Each header shows header rows 0 and 1 of the column on two lines.
  return QString::fromStdString(cells_->Header(0, column) + "\n" + cells_->Header(1, column));
}

void TableModel::Reload() {
  beginResetModel();
  current_ = format_();
  cells_.emplace(rows_, current_);
  shownRows_ = RowsOf(rows_);
  endResetModel();
}

void TableModel::Refresh() {
  const int rows = RowsOf(rows_);
  // Lost rows cannot be announced as inserts, so a shrink takes the full reset.
  if (rows < shownRows_) {
    Reload();
    return;
  }
  if (rows > shownRows_) {
    // Going from 10 to 13 rows announces rows 10 to 12.
    beginInsertRows({}, shownRows_, rows - 1);
    shownRows_ = rows;
    endInsertRows();
  }
  const ui::TableFormat format = format_();
  // With the format unchanged, the cells are not rebuilt.
  if (format == current_) return;
  current_ = format;
  cells_.emplace(rows_, current_);
  const int columns = columnCount();
  // The column count is read from the rebuilt cells, so a format that changes the columns is
  // reported over the new span.
  if (columns > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns - 1);
  if (shownRows_ > 0 && columns > 0) {
    Q_EMIT dataChanged(index(0, 0), index(shownRows_ - 1, columns - 1));
  }
}

}  // namespace orv::gui
