#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "storage/DataSetRecord.h"

namespace orv::ui {

// The table view's columns and rows, read from the data sets on demand so that any length
// costs nothing up front. Row k is sample k of the first column, which also gives every row its
// position and time; the other columns are aligned with it by position, so a column without a
// sample at a row's position leaves that cell empty and its later samples stay on the rows of
// their own positions. Positions ascend within a data set.
//
// The columns point at the document's records; whoever removes a record drops its column
// first (or calls KeepColumns before anything else is read).
class TableRows {
 public:
  static constexpr std::size_t kMaxColumns = 100;

  struct Column {
    const storage::DataSetRecord* dataSet = nullptr;
    std::uint32_t id = 0;
    std::string groupName;  // the first header row
  };

  void Reset() { columns_.clear(); }
  // The column's index, or -1 when all 100 are used. A data set that is shown already keeps
  // its column.
  int AddColumn(const storage::DataSetRecord& dataSet, std::string groupName);
  // False when the data set is not a column. The next column becomes the time base when the
  // first goes.
  bool RemoveColumn(std::uint32_t id);
  // Drops the columns whose data sets no longer exist; true when any went.
  bool KeepColumns(const std::function<bool(std::uint32_t)>& exists);

  [[nodiscard]] const std::vector<Column>& columns() const { return columns_; }
  [[nodiscard]] std::size_t columnCount() const { return columns_.size(); }
  [[nodiscard]] int IndexOf(std::uint32_t id) const;
  [[nodiscard]] bool Shows(std::uint32_t id) const { return IndexOf(id) >= 0; }

  // The first column's samples; 0 without columns.
  [[nodiscard]] std::size_t RowCount() const;
  // The row's position; none beyond the rows.
  [[nodiscard]] std::optional<float> RowPosition(std::size_t row) const;
  // The time of the row by the first column's start and interval; invalid beyond the rows.
  [[nodiscard]] analysis::DateTime RowTime(std::size_t row) const;
  // The sample of a column at the row's position; none where the column lacks that position.
  [[nodiscard]] std::optional<std::size_t> SampleAt(std::size_t column, std::size_t row) const;
  [[nodiscard]] std::optional<float> ValueAt(std::size_t column, std::size_t row) const;

 private:
  std::vector<Column> columns_;
};

// Samples a data set holds in both of its arrays.
[[nodiscard]] std::size_t SampleCount(const storage::DataSetRecord& dataSet);

}  // namespace orv::ui
