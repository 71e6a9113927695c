/*
 * Keeps the table's columns as pointers to data set records and answers every row query by reading
 * those records on each call. The first column is the time base: its sample count is the row
 * count, and its positions give each row its position and time. Other columns are matched to a row
 * by position, trying the same index first and then a binary search.
 */
#include "ui/TableRows.h"

#include <algorithm>

#include "analysis/DateTimeFormat.h"

namespace orv::ui {

// Counts only samples present in both arrays, so arrays of different lengths are read up to the
// shorter one; a record missing either array has none.
std::size_t SampleCount(const storage::DataSetRecord& d) {
  if (!d.positions || !d.values) return 0;
  return std::min(d.positions->size(), d.values->size());
}

int TableRows::AddColumn(const storage::DataSetRecord& dataSet, std::string groupName) {
  // Adding a shown data set again returns its index and keeps its first group name.
  if (const int existing = IndexOf(dataSet.id); existing >= 0) return existing;
  // The limit is checked after the duplicate check, so re-adding a shown data set succeeds even
  // when all columns are used.
  if (columns_.size() >= kMaxColumns) return -1;
  columns_.push_back(Column{&dataSet, dataSet.id, std::move(groupName)});
  return static_cast<int>(columns_.size() - 1);
}

bool TableRows::RemoveColumn(std::uint32_t id) {
  const int index = IndexOf(id);
  if (index < 0) return false;
  // Erasing index 0 makes the next column the time base, which can change the row count and every
  // row's time.
  columns_.erase(columns_.begin() + index);
  return true;
}

bool TableRows::KeepColumns(const std::function<bool(std::uint32_t)>& exists) {
  const std::size_t before = columns_.size();
  std::erase_if(columns_, [&](const Column& c) { return !exists(c.id); });
  return columns_.size() != before;
}

int TableRows::IndexOf(std::uint32_t id) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

std::size_t TableRows::RowCount() const {
  // Only the first column counts, so a longer later column has samples past the last row.
  return columns_.empty() ? 0 : SampleCount(*columns_.front().dataSet);
}

std::optional<float> TableRows::RowPosition(std::size_t row) const {
  if (row >= RowCount()) return std::nullopt;
  return (*columns_.front().dataSet->positions)[row];
}

analysis::DateTime TableRows::RowTime(std::size_t row) const {
  const std::optional<float> position = RowPosition(row);
  if (!position) return analysis::DateTime{analysis::DateTime::kInvalid, 0};
  const storage::DataSetRecord& base = *columns_.front().dataSet;
  return analysis::SampleTime(base.startTime, base.interval, *position);
}

std::optional<std::size_t> TableRows::SampleAt(std::size_t column, std::size_t row) const {
  if (column >= columns_.size()) return std::nullopt;
  const std::optional<float> position = RowPosition(row);
  if (!position) return std::nullopt;
  // Rows are the first column's samples, so its sample is the row itself.
  if (column == 0) return row;
  const storage::DataSetRecord& d = *columns_[column].dataSet;
  const std::size_t n = SampleCount(d);
  const std::vector<float>& positions = *d.positions;
  // Columns of one unit share their positions: the sample with the row's index is usually it.
  if (row < n && positions[row] == *position && (row == 0 || positions[row - 1] < *position)) {
    // The check on the previous position makes this the first sample at that position, the same
    // one lower_bound would find.
    return row;
  }
  // Only an exact match counts: with positions 0, 2, 4 and a row position of 3, lower_bound lands
  // on 4, so the cell stays empty.
  const auto end = positions.begin() + static_cast<std::ptrdiff_t>(n);
  const auto at = std::lower_bound(positions.begin(), end, *position);
  if (at == end || *at != *position) return std::nullopt;
  return static_cast<std::size_t>(at - positions.begin());
}

std::optional<float> TableRows::ValueAt(std::size_t column, std::size_t row) const {
  const std::optional<std::size_t> sample = SampleAt(column, row);
  if (!sample) return std::nullopt;
  return (*columns_[column].dataSet->values)[*sample];
}

}  // namespace orv::ui
