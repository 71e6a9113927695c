#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"
#include "storage/DataSetRecord.h"
#include "ui/TableRows.h"
#include "ui/ValueFormat.h"

namespace orv::ui {

// The table's grid columns: the sample number, the time, then one per data set.
namespace table_column {
inline constexpr std::size_t kNumber = 0;
inline constexpr std::size_t kTime = 1;
inline constexpr std::size_t kFirstData = 2;
}  // namespace table_column

// Windows RGB (red in the low byte), as the data sets keep their colours.
inline constexpr std::uint32_t kCellBlack = 0x000000;
inline constexpr std::uint32_t kCellRed = 0x0000FF;
inline constexpr std::uint32_t kCellBlue = 0xFF0000;
inline constexpr std::uint32_t kTableGridColour = 0xFBD58C;

// Column widths in screen pixels.
inline constexpr int kNumberColumnWidth = 50;
inline constexpr int kTimeColumnWidth = 105;
inline constexpr int kDataColumnWidth = 70;

inline constexpr const char* kTimeHeading = "Time (Date)";

// What the cells' texts depend on besides the data: the display settings.
struct TableFormat {
  bool celsius = true;
  DisplayDecimals decimals;
  int dateOrder = 2;
  const sensors::SensorCatalogue* catalogue = nullptr;  // required
  const sensors::CSensorsDefinition* users = nullptr;
  int userSensorIndex = sensors::kUserSlotCount;  // the link's user-defined sensor in use

  friend bool operator==(const TableFormat&, const TableFormat&) = default;
};

struct TableCell {
  std::string text;
  std::uint32_t colour = kCellBlack;
  friend bool operator==(const TableCell&, const TableCell&) = default;
};

// The second header row of a data set's column: "Temp (°C)" (°F in a Fahrenheit display) for
// temperatures, the name alone for contacts, "name (unit)" for the rest.
[[nodiscard]] std::string TableColumnTitle(const storage::DataSetRecord& dataSet, bool celsius);

// The alarm colour of a value (°C for temperatures): a cradle contact is red in the state its
// low level holds (0 or 1); an external contact is red at its high level and blue at its low
// level; dew point is always black; every other value is blue below its low level and red
// above its high level.
[[nodiscard]] std::uint32_t AlarmColour(const storage::DataSetRecord& dataSet, double value);

// The texts and colours of the table's cells, on screen and printed, for the columns of rows
// as they are now (make a new one after the columns or the settings change).
//
// On screen: the number column shows the row's truncated position, values have a fixed number
// of decimals. Printed: the number column shows the row's index, values drop trailing zero
// decimals, and a coloured value reads "> value <".
class TableCells {
 public:
  TableCells(const TableRows& rows, const TableFormat& format);

  // Grid columns: number, time and the data sets.
  [[nodiscard]] std::size_t columnCount() const {
    return table_column::kFirstData + screen_.size();
  }
  // Header row 0 holds the data sets' group names, row 1 the column titles.
  [[nodiscard]] std::string Header(int headerRow, std::size_t gridColumn) const;
  // Empty beyond the rows and where a column lacks the row's position.
  [[nodiscard]] TableCell Cell(std::size_t row, std::size_t gridColumn) const;
  [[nodiscard]] TableCell PrintedCell(std::size_t row, std::size_t gridColumn) const;

 private:
  [[nodiscard]] TableCell ValueCell(std::size_t row, std::size_t gridColumn,
                                    const std::vector<ValueFormat>& formats) const;

  const TableRows& rows_;
  TableFormat format_;
  std::vector<ValueFormat> screen_;
  std::vector<ValueFormat> printed_;
};

}  // namespace orv::ui
