/*
 * These tests exercise the table view and its printout. TableRows collects data-set columns whose
 * rows follow the first column's sample positions, and TableCells turns those rows into on-screen
 * and printed text with alarm colours. ResolvePrintRange maps a from/to selection onto row indexes
 * of the first column. MeasureTablePage and TablePagination split those rows into pages,
 * LayOutGraphPage places the graph and its statistics band, and PrintOptionsModel keeps the
 * dialog's times inside the visible range before turning them into positions. Every record comes
 * from Channel, so all of them start at kStart and have 60 s samples.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/DateTimeFormat.h"
#include "sensors/SensorCatalogue.h"
#include "storage/DataSetRecord.h"
#include "ui/PrintLayout.h"
#include "ui/PrintOptionsModel.h"
#include "ui/TableCells.h"
#include "ui/TableRows.h"

namespace orv::ui {
namespace {

using storage::DataSetRecord;
namespace col = table_column;

// Time cells count from here: with 60 s samples, position 3 reads 08:03:00.
const analysis::DateTime kStart = analysis::DateTime::FromFields(2007, 4, 23, 8, 0, 0);

// The kind picks the unit: 2 gives "%RH", 6 gives "mA", and any other kind gives "°C". Every
// record has alarms at 10 and 30, which the alarm and print tests rely on.
DataSetRecord Channel(std::uint32_t id, int kind, std::vector<float> positions,
                      std::vector<float> values, std::string name = "Temp") {
  DataSetRecord r;
  r.id = id;
  r.name = std::move(name);
  r.unit = kind == 2 ? "%RH" : kind == 6 ? "mA" : "°C";
  r.sensorType = static_cast<std::uint16_t>(kind);
  r.interval = 60;
  r.startTime = kStart;
  r.lowAlarm = 10.0F;
  r.highAlarm = 30.0F;
  r.positions = std::move(positions);
  r.values = std::move(values);
  return r;
}

// Gives n consecutive values starting at from, for example Iota(3) is 0, 1, 2; the tests use it as
// sample positions.
std::vector<float> Iota(int n, float from = 0.0F) {
  std::vector<float> v;
  for (int i = 0; i < n; ++i) v.push_back(from + static_cast<float>(i));
  return v;
}

// The constructor points format.catalogue at this object's own catalogue, so a copied Table would
// still point at the original's catalogue.
struct Table {
  sensors::SensorCatalogue catalogue = sensors::BuildSensorCatalogue(6);
  TableRows rows;
  TableFormat format;
  Table() { format.catalogue = &catalogue; }
  // A new TableCells is built on each call, so format changes such as celsius = false must come
  // before it.
  TableCells Cells() const { return TableCells(rows, format); }
};

TEST(TableRowsTest, RowsFollowTheFirstColumnAndOthersAlignByPosition) {
  // The humidity lacks positions 2 and 3; its samples at 4 and 5 stay on the rows of 4 and 5.
  DataSetRecord t = Channel(1, 1, Iota(6), {20, 21, 22, 23, 24, 25});
  // Positions 2 and 3 are absent here, so rows 2 and 3 of this column stay empty, as the humidity
  // list shows.
  DataSetRecord h = Channel(2, 2, {0, 1, 4, 5}, {50, 51, 54, 55}, "Hum");
  h.highAlarm = 100.0F;
  Table table;
  // AddColumn returns the column index. Adding a record that is already shown returns its existing
  // index and adds nothing.
  EXPECT_EQ(table.rows.AddColumn(t, "Logger(5)"), 0);
  EXPECT_EQ(table.rows.AddColumn(h, "Logger(5)"), 1);
  EXPECT_EQ(table.rows.AddColumn(t, "Logger(5)"), 0);  // shown already
  ASSERT_EQ(table.rows.RowCount(), 6u);

  const TableCells cells = table.Cells();
  const std::vector<std::string> humidity = {"50.0", "51.0", "", "", "54.0", "55.0"};
  for (std::size_t row = 0; row < 6; ++row) {
    EXPECT_EQ(cells.Cell(row, col::kFirstData + 1).text, humidity[row]) << row;
    // Printed cells drop trailing zeros, so "50.0" prints as "50".
    EXPECT_EQ(cells.PrintedCell(row, col::kFirstData + 1).text,
              humidity[row].empty() ? "" : humidity[row].substr(0, 2))
        << row;
  }
  EXPECT_EQ(cells.Cell(3, col::kTime).text, "23-Apr-07 08:03:00");
  // Row 6 lies past the six rows, so the cell is empty rather than an error.
  EXPECT_EQ(cells.Cell(6, col::kFirstData).text, "");  // beyond the rows

  // The first column going makes the next one the time base.
  EXPECT_TRUE(table.rows.RemoveColumn(1));
  // The argument is the record id: id 1 removes the temperature column. The humidity's four
  // positions then become the rows, so row 2 sits at position 4.
  EXPECT_EQ(table.rows.RowCount(), 4u);
  EXPECT_EQ(*table.rows.RowPosition(2), 4.0F);
  // Id 1 is no longer shown, so a second removal reports false.
  EXPECT_FALSE(table.rows.RemoveColumn(1));
}

TEST(TableRowsTest, AHundredColumnsAtMostAndColumnsOfGoneRecordsAreDropped) {
  std::vector<DataSetRecord> sets;
  // This builds 101 records with ids 1 to 101, one more than the column limit.
  for (std::uint32_t id = 1; id <= 101; ++id) sets.push_back(Channel(id, 1, {0}, {20}));
  TableRows rows;
  for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(rows.AddColumn(sets[i], "G"), int(i));
  // The 101st column is refused with -1.
  EXPECT_EQ(rows.AddColumn(sets[100], "G"), -1);
  // The predicate keeps ids 51 to 100, so fifty columns are dropped.
  EXPECT_TRUE(rows.KeepColumns([](std::uint32_t id) { return id > 50; }));
  EXPECT_EQ(rows.columnCount(), 50u);
  // The columns that remain keep their order.
  EXPECT_EQ(rows.columns().front().id, 51u);
}

TEST(TableCellsTest, HeadersNumbersAndDecimalsOnScreenAndPrinted) {
  DataSetRecord internal = Channel(1, 1, {0.0F, 1.5F}, {20.0F, 20.25F}, "Int");
  DataSetRecord external = Channel(2, 4, {0.0F, 1.5F}, {20.0F, 20.25F}, "Ext");
  DataSetRecord current = Channel(3, 6, {0.0F, 1.5F}, {20.0F, 20.25F}, "Cur");
  DataSetRecord door = Channel(4, 3, {0.0F, 1.5F}, {0.0F, 1.0F}, "Door");
  Table table;
  for (const DataSetRecord* d : {&internal, &external, &current, &door}) {
    (void)table.rows.AddColumn(*d, "Logger(5)");
  }
  table.format.celsius = false;
  const TableCells cells = table.Cells();
  // The count is the four data columns plus the number and time columns.
  EXPECT_EQ(cells.columnCount(), 6u);
  // Header row 0 carries the group text passed to AddColumn, and row 1 carries the titles.
  EXPECT_EQ(cells.Header(0, col::kFirstData), "Logger(5)");
  EXPECT_EQ(cells.Header(1, col::kTime), kTimeHeading);
  EXPECT_EQ(cells.Header(1, col::kNumber), "");
  // With celsius off, the temperature titles show °F, the current keeps mA, and the contact has no
  // unit.
  const std::vector<std::string> titles = {"Int (°F)", "Ext (°F)", "Cur (mA)", "Door"};
  for (std::size_t c = 0; c < titles.size(); ++c) {
    EXPECT_EQ(cells.Header(1, col::kFirstData + c), titles[c]);
  }
  // On screen the internal temperature takes the temperature decimals and every other kind
  // the external ones, fixed; printed, every temperature takes the temperature decimals,
  // trailing zeros dropped.
  const std::vector<std::string> screen = {"68.00", "68.000", "20.000", "Open"};
  // 20 °C converts to 68 °F. The current column stays at 20 because only temperatures convert, and
  // the contact value 0 shows as "Open".
  const std::vector<std::string> printed = {"68", "68", "20", "Open"};
  for (std::size_t c = 0; c < screen.size(); ++c) {
    EXPECT_EQ(cells.Cell(0, col::kFirstData + c).text, screen[c]) << c;
    EXPECT_EQ(cells.PrintedCell(0, col::kFirstData + c).text, printed[c]) << c;
  }
  // 20.25 × 1.8 + 32 = 68.45.
  EXPECT_EQ(cells.PrintedCell(1, col::kFirstData).text, "68.45");
  // The screen numbers rows by their truncated positions, the printout by their index.
  EXPECT_EQ(cells.Cell(1, col::kNumber).text, "1");
  EXPECT_EQ(cells.PrintedCell(1, col::kNumber).text, "1");
}

TEST(TableCellsTest, AlarmColoursAndThePrintedMarks) {
  struct Case {
    int kind;
    float low, high, value;
    std::uint32_t colour;
  };
  // For kind 1, equalling the high alarm stays black, above it is red, and below the low alarm is
  // blue; kind 200 stays black. For kinds 3 and 5, a value equal to an alarm level is coloured,
  // and -1 never matches.
  const Case cases[] = {
      {1, 10, 30, 30.0F, kCellBlack}, {1, 10, 30, 30.01F, kCellRed},
      {1, 10, 30, 9.99F, kCellBlue},  {200, 10, 30, 99.0F, kCellBlack},
      {3, 1, 0, 1.0F, kCellRed},      {3, 1, 0, 0.0F, kCellBlack},
      {3, 0, 0, 0.0F, kCellRed},      {3, -1, 0, 0.0F, kCellBlack},
      {5, 0, 1, 1.0F, kCellRed},      {5, 0, 1, 0.0F, kCellBlue},
      {5, -1, -1, 1.0F, kCellBlack},
  };
  for (const Case& c : cases) {
    DataSetRecord d = Channel(1, c.kind, {0}, {c.value});
    d.lowAlarm = c.low;
    d.highAlarm = c.high;
    EXPECT_EQ(AlarmColour(d, c.value), c.colour) << c.kind << " " << c.value;
  }

  // A cradle contact whose alarm is "closed" prints every closed sample marked, in red.
  DataSetRecord door = Channel(1, 3, Iota(3), {1.0F, 0.0F, 1.0F}, "Door");
  // A low alarm of 1 makes the closed state the alarm.
  door.lowAlarm = 1.0F;
  Table table;
  (void)table.rows.AddColumn(door, "G");
  const TableCells cells = table.Cells();
  // The printout marks an alarm sample with "> <" as well as colouring it red; the screen cell at
  // 248 is red but unmarked.
  EXPECT_EQ(cells.PrintedCell(0, col::kFirstData), (TableCell{"> Close <", kCellRed}));
  EXPECT_EQ(cells.PrintedCell(1, col::kFirstData), (TableCell{"Open", kCellBlack}));
  EXPECT_EQ(cells.Cell(2, col::kFirstData), (TableCell{"Close", kCellRed}));
}

TEST(PrintRangeTest, FromAndToBecomeIndexesOfTheFirstColumn) {
  // Expected ranges are inclusive first/last indexes into these positions. For example, from 1 to
  // 5 picks index 1 (1.5) through index 3 (5.0).
  const std::vector<float> positions = {0.0F, 1.5F, 2.0F, 5.0F, 9.0F};
  struct Case {
    bool all;
    std::int64_t from, to;
    std::optional<PrintRange> expected;
  };
  const Case cases[] = {
      {true, 0, 0, PrintRange{0, 4}},
      {false, 1, 5, PrintRange{1, 3}},  // 1.5 counts as 1
      {false, 0, 1, PrintRange{0, 1}},
      // A range holding only the first sample prints that one row, not everything.
      {false, 0, 0, std::nullopt},
      {false, -5, 0, PrintRange{0, 0}},
      {false, 6, 8, std::nullopt},    // between samples
      {false, 10, 20, std::nullopt},  // after the data
      {false, 5, 2, std::nullopt},    // reversed
  };
  for (const Case& c : cases) {
    PrintSelection s;
    s.allData = c.all;
    s.from = c.from;
    s.to = c.to;
    EXPECT_EQ(ResolvePrintRange(positions, s), c.expected) << c.from << " " << c.to;
  }
  // With no positions there is no range, even when all data is selected.
  EXPECT_EQ(ResolvePrintRange({}, PrintSelection{}), std::nullopt);
}

TEST(PrintLayoutTest, PageMetricsAndRowsPerPage) {
  // 52 characters 6 wide, 10 high: cw 6, ch 10, lh 12. Columns 50 + 105 + 2 x 70 = 295 plus
  // 48 is below 600: the page is 600 wide and, on a 4800 x 6600 printable area, 825 high.
  const TablePageMetrics m = MeasureTablePage(312, 10, 295, 4800, 6600);
  EXPECT_EQ(m.charWidth, 6);
  EXPECT_EQ(m.lineHeight, 12);
  EXPECT_EQ(m.pageWidth, 600);
  // 600 × 6600 / 4800 = 825.
  EXPECT_EQ(m.pageHeight, 825);
  EXPECT_EQ(m.rowsArea, 825 - 60 - 24);
  // 1000 + 48 is wider than 600, so the page widens to 1048.
  EXPECT_EQ(MeasureTablePage(312, 10, 1000, 4800, 6600).pageWidth, 1048);

  // 741 / 12: 61 rows a page; the first page gives seven lines to the alarm levels: 54.
  const TablePagination one(m, PrintRange{0, 199}, 2);
  EXPECT_EQ(one.pageCount(), 4);  // 54 + 61 + 61 + 24
  const TablePagination::Page first = one.page(0);
  EXPECT_EQ(first.rowCount, 54u);
  // Only the first page has the alarm block at 30. Later pages have blockTop -1 and start the
  // table at 30.
  EXPECT_EQ(first.blockTop, 30);
  // Seven line heights below the block's heading, whatever the number of data sets.
  EXPECT_EQ(first.tableTop, first.blockTop + 7 * 12);
  EXPECT_EQ(first.rowsTop, first.tableTop + 24);
  const TablePagination::Page last = one.page(3);
  EXPECT_EQ(last.firstRow, 176u);
  EXPECT_EQ(last.rowCount, 24u);
  EXPECT_EQ(last.blockTop, -1);
  EXPECT_EQ(last.tableTop, 30);
  EXPECT_EQ(one.footerTop(), 805);

  // Nine data sets: the block grows to ten lines rather than overlapping the rows.
  const TablePagination many(m, PrintRange{10, 10}, 10);
  EXPECT_EQ(many.pageCount(), 1);
  // Ten lines of 12 below the top of 30 put the table at 150.
  EXPECT_EQ(many.page(0).tableTop, 30 + 10 * 12);
  EXPECT_EQ(many.page(0).firstRow, 10u);
  EXPECT_EQ(many.page(0).rowCount, 1u);
}

TEST(PrintLayoutTest, AlarmBlockNamesEachDataSetButDewPoint) {
  DataSetRecord t = Channel(1, 1, {0}, {20}, "Temp");
  DataSetRecord dew = Channel(2, 200, {0}, {10}, "Dew Point");
  DataSetRecord door = Channel(3, 5, {0}, {0}, "Door");
  door.highAlarm = 1.0F;
  Table table;
  for (const DataSetRecord* d : {&t, &dew, &door}) (void)table.rows.AddColumn(*d, "G");
  // Dew point (kind 200) is left out. With celsius off, the temperature alarms 10 and 30 read
  // 50.00 and 86.00, and the contact's high alarm of 1 reads "Close".
  EXPECT_EQ(AlarmBlockLines(table.rows, false, table.catalogue, nullptr),
            (std::vector<std::string>{"Alarm levels setup", "Temp(°F) : Low = 50.00   High = 86.00",
                                      "Door : Alarm level = Close"}));
  EXPECT_EQ(AlarmBlockLines(table.rows, true, table.catalogue, nullptr)[1],
            "Temp(°C) : Low = 10.00   High = 30.00");
}

TEST(PrintLayoutTest, TheStatisticsBandTakesThirtyMillimetres) {
  GraphPageInput in;
  in.printableWidthMm = 260.0;
  in.printableHeightMm = 182.0;
  in.horzRes = 6141;
  in.vertRes = 4299;
  const GraphPageLayout plain = LayOutGraphPage(in);
  EXPECT_EQ(plain.pictureWidth, 6000);  // 10 "inches" at 600 dpi
  EXPECT_EQ(plain.pictureHeight, 4200);
  // 6000 × 96 / 600 = 960, the picture width in screen pixels.
  EXPECT_EQ(plain.screenWidth, 960);
  EXPECT_FALSE(plain.statistics);

  in.statistics = true;
  const GraphPageLayout band = LayOutGraphPage(in);
  EXPECT_EQ(band.pictureWidth, 6000);
  // At 600 dpi the band's heading begins 800 device pixels above the bottom.
  EXPECT_EQ(band.headingTop, 4299 - 800);
  EXPECT_EQ(band.headingBottom, 4299 - 700);
  EXPECT_EQ(band.columnsTop, 4299 - 690);
  EXPECT_EQ(band.columnEdges, (std::array<int, 6>{0, 1719, 2674, 3629, 4966, 6141}));
  // (182 - 30) / 26 inches would reach 8 pixels into the band: the picture stops above it.
  EXPECT_EQ(band.pictureHeight, 3499);
  EXPECT_EQ(band.screenHeight, 3499 * 96 / 600);
  in.printableHeightMm = 250.0;
  in.vertRes = 5905;
  EXPECT_EQ(LayOutGraphPage(in).pictureHeight, 5076);  // (250 - 30) / 26 inches

  // At 1200 dpi the band keeps its size on paper.
  in.printerDpiX = in.printerDpiY = 1200;
  in.horzRes *= 2;
  in.vertRes *= 2;
  const GraphPageLayout fine = LayOutGraphPage(in);
  // At 1200 dpi every band offset doubles, so 800 becomes 1600.
  EXPECT_EQ(fine.headingTop, in.vertRes - 1600);
  EXPECT_EQ(fine.fontHeight, 210);
}

TEST(PrintOptionsModelTest, RangeStaysWithinTheVisibleTimesAndBecomesPositions) {
  // Visible X 2.7 .. 10.2 on a 60 s data set: 08:02 .. 08:10.
  PrintOptionsModel m(kStart, 60, 2.7, 10.2);
  EXPECT_TRUE(m.table());
  EXPECT_TRUE(m.allData());
  EXPECT_FALSE(m.rangeEnabled());
  EXPECT_EQ(analysis::FormatDateTime(m.from(), 2, false), "23-Apr-07 08:02:00");
  EXPECT_EQ(analysis::FormatDateTime(m.to(), 2, false), "23-Apr-07 08:10:00");
  // Accepting with all data selected gives the default selection.
  EXPECT_EQ(m.Accept(), PrintSelection{});

  m.SetAllData(false);
  EXPECT_TRUE(m.rangeEnabled());
  m.SetFrom(analysis::DateTime::FromFields(2007, 4, 23, 7, 0, 0));  // before the lower bound
  EXPECT_EQ(m.from(), m.lowerBound());
  m.SetTo(analysis::DateTime::FromFields(2007, 4, 23, 8, 5, 59));
  m.SetFrom(analysis::DateTime::FromFields(2007, 4, 23, 9, 0, 0));  // after To
  // A From later than To is pulled back to To.
  EXPECT_EQ(m.from(), m.to());
  m.SetFrom(analysis::DateTime::FromFields(2007, 4, 23, 8, 3, 30));
  m.SetTo(analysis::DateTime::FromFields(2007, 4, 23, 9, 0, 0));  // after the upper bound
  EXPECT_EQ(m.to(), m.upperBound());
  const PrintSelection s = m.Accept();
  EXPECT_FALSE(s.allData);
  // From 08:03:30 is 210 s after the start, and 210 / 60 truncates to position 3. To is clamped to
  // 08:10, which is position 10.
  EXPECT_EQ(s.from, 3);  // 210 s / 60
  EXPECT_EQ(s.to, 10);

  // Switching the table off disables both range choices, and Accept then reports all data.
  m.SetTable(false);
  EXPECT_FALSE(m.allDataEnabled());
  EXPECT_FALSE(m.rangeEnabled());
  EXPECT_FALSE(m.Accept().table);
  EXPECT_TRUE(m.Accept().allData);
}

}  // namespace
}  // namespace orv::ui
