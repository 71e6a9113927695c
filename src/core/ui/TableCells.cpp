/*
 * Produces the text and colour of each table grid cell from TableRows: headings, time, row number
 * and values. The constructor builds one screen format and one print format per data column, in
 * the order of rows.columns(), and ValueCell indexes them by grid column minus kFirstData. Values
 * past their alarm levels get red or blue; printed cells also bracket them.
 */
#include "ui/TableCells.h"

#include <cmath>

#include "analysis/DateTimeFormat.h"
#include "analysis/NumberFormat.h"
#include "sensors/SensorTypes.h"

namespace orv::ui {
namespace {

namespace type = sensors::sensor_type;
using storage::DataSetRecord;

ValueFormat FormatOf(const DataSetRecord& d, ValueUse use, const TableFormat& f) {
  // Dereferences the catalogue pointer, which must not be null.
  return MakeValueFormat(d, use, f.celsius, f.decimals, *f.catalogue, f.users, f.userSensorIndex);
}

}  // namespace

std::string TableColumnTitle(const DataSetRecord& d, bool celsius) {
  if (sensors::IsTemperatureDataSet(d.sensorType)) return d.name + (celsius ? " (°C)" : " (°F)");
  if (sensors::IsContactType(d.sensorType)) return d.name;
  return d.name + " (" + d.unit + ")";
}

std::uint32_t AlarmColour(const DataSetRecord& d, double value) {
  switch (d.sensorType) {
    // A low level of 1 alarms on a closed contact (non-zero value) and 0 on an open one; any other
    // level means no alarm.
    case type::kCradleContact: {
      const float level = d.lowAlarm;
      const bool alarmClosed = level == 1.0F;
      if (level != 0.0F && !alarmClosed) return kCellBlack;  // no alarm state
      return (value != 0.0) == alarmClosed ? kCellRed : kCellBlack;
    }
    case type::kExternalContact:
      // High is checked first, so a value equal to both levels shows red.
      if (value == d.highAlarm) return kCellRed;
      return value == d.lowAlarm ? kCellBlue : kCellBlack;
    case type::kDewPoint:
      return kCellBlack;
    default:
      // Values equal to a level stay black; only those strictly beyond it are coloured.
      if (value < d.lowAlarm) return kCellBlue;
      return value > d.highAlarm ? kCellRed : kCellBlack;
  }
}

TableCells::TableCells(const TableRows& rows, const TableFormat& format)
    : rows_(rows), format_(format) {
  for (const TableRows::Column& c : rows.columns()) {
    screen_.push_back(FormatOf(*c.dataSet, ValueUse::kTable, format_));
    printed_.push_back(FormatOf(*c.dataSet, ValueUse::kPrint, format_));
  }
}

std::string TableCells::Header(int headerRow, std::size_t gridColumn) const {
  if (gridColumn < table_column::kFirstData) {
    // Fixed columns have a heading only on row 1 of the time column.
    return headerRow == 1 && gridColumn == table_column::kTime ? kTimeHeading : "";
  }
  const std::size_t c = gridColumn - table_column::kFirstData;
  if (c >= rows_.columnCount()) return {};
  const TableRows::Column& column = rows_.columns()[c];
  return headerRow == 0 ? column.groupName : TableColumnTitle(*column.dataSet, format_.celsius);
}

TableCell TableCells::ValueCell(std::size_t row, std::size_t gridColumn,
                                const std::vector<ValueFormat>& formats) const {
  if (gridColumn == table_column::kTime) {
    return {analysis::FormatDateTime(rows_.RowTime(row), format_.dateOrder, false)};
  }
  const std::size_t c = gridColumn - table_column::kFirstData;
  // Columns past the formats, and missing values, give an empty cell.
  if (c >= formats.size()) return {};
  const std::optional<float> value = rows_.ValueAt(c, row);
  if (!value) return {};
  return {formats[c].Text(*value), AlarmColour(*rows_.columns()[c].dataSet, *value)};
}

TableCell TableCells::Cell(std::size_t row, std::size_t gridColumn) const {
  if (gridColumn == table_column::kNumber) {
    const std::optional<float> position = rows_.RowPosition(row);
    if (!position) return {};
    // trunc goes toward zero, so -0.4 gives -0, which adding 0.0 turns into +0.
    return {analysis::FormatFixed(std::trunc(*position) + 0.0, 0)};  // + 0.0: no "-0"
  }
  // The number column is checked before the row bound because RowPosition reports a missing row
  // itself.
  if (row >= rows_.RowCount()) return {};
  return ValueCell(row, gridColumn, screen_);
}

TableCell TableCells::PrintedCell(std::size_t row, std::size_t gridColumn) const {
  if (row >= rows_.RowCount()) return {};
  if (gridColumn == table_column::kNumber) {
    return {analysis::FormatTrimmedNumber(static_cast<double>(row), 3)};
  }
  TableCell cell = ValueCell(row, gridColumn, printed_);
  // A red or blue value such as 25.30 prints as "> 25.30 <".
  if (cell.colour != kCellBlack) cell.text = "> " + cell.text + " <";
  return cell;
}

}  // namespace orv::ui
