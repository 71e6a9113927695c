#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"
#include "ui/TableRows.h"

namespace orv::ui {

inline constexpr const char* kNoDataMessage = "No data available";
inline constexpr const char* kProgramTitle = "Orvantis Plus";
inline constexpr const char* kReportTitle = "Orvantis Plus report";
inline constexpr const char* kAlarmLevelsHeading = "Alarm levels setup";

// What the Print options dialog chose.
struct PrintSelection {
  bool table = true;  // false: the graph
  bool allData = true;
  // Sample positions of the first plotted data set, when not all data.
  std::int64_t from = 0;
  std::int64_t to = 0;
  friend bool operator==(const PrintSelection&, const PrintSelection&) = default;
};

// Sample indexes of the table's first column, both included.
struct PrintRange {
  std::size_t first = 0;
  std::size_t last = 0;
  friend bool operator==(const PrintRange&, const PrintRange&) = default;
};

// The rows a table print covers: every sample of the first column for all data; otherwise the
// samples whose truncated positions lie in [from, to]. None ("No data available") without
// samples, for a range that is empty or reversed (to - from <= 0), and for one that holds no
// sample.
[[nodiscard]] std::optional<PrintRange> ResolvePrintRange(std::span<const float> firstPositions,
                                                          const PrintSelection& selection);

// The lines of the alarm-levels block on the first page: the heading, then one line per
// printed data set but dew point: "Temp(°C) : Low = -30.00   High = 50.00".
[[nodiscard]] std::vector<std::string> AlarmBlockLines(const TableRows& rows, bool celsius,
                                                       const sensors::SensorCatalogue& catalogue,
                                                       const sensors::CSensorsDefinition* users);

// The text whose size gives the printed table's character width (its width / 52) and height.
inline constexpr const char* kMetricsText = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";

// The printed table's page in logical units (the grid's screen pixels, scaled onto the page).
struct TablePageMetrics {
  int charWidth = 0;
  int charHeight = 0;
  int lineHeight = 0;  // charHeight + 2
  int pageWidth = 0;   // 8 characters of margin and the grid's columns, at least 600
  int pageHeight = 0;  // keeps the paper's aspect
  int rowsArea = 0;    // between the header band with its gap and the footer band
};

// textWidth/textHeight: kMetricsText measured in the printer font; columnsWidth: the grid's
// columns (number, time, data); horzRes/vertRes: the printable area in device pixels.
[[nodiscard]] TablePageMetrics MeasureTablePage(int textWidth, int textHeight, int columnsWidth,
                                                int horzRes, int vertRes);

// Where the pages of a table print break and where their parts go, in logical units. Every page
// has a header band (2 characters high) and a gap of one character, the table's two header
// rows, its rows and a footer band (2 characters) at the bottom; the first page holds the
// alarm-levels block between the gap and the table. The block keeps seven lines, more when
// more data sets are printed, so its lines never run into the rows.
class TablePagination {
 public:
  static constexpr int kMinAlarmBlockLines = 7;

  struct Page {
    std::size_t firstRow = 0;  // sample index
    std::size_t rowCount = 0;
    int blockTop = -1;  // the alarm-levels block; -1 on pages without it
    int tableTop = 0;   // the two header rows
    int rowsTop = 0;    // the first row
  };

  TablePagination(const TablePageMetrics& metrics, PrintRange range, std::size_t alarmLines);

  [[nodiscard]] int pageCount() const { return pageCount_; }
  // Pages count from 0.
  [[nodiscard]] Page page(int index) const;
  [[nodiscard]] int headerHeight() const { return 2 * m_.charHeight; }
  [[nodiscard]] int footerTop() const { return m_.pageHeight - 2 * m_.charHeight; }
  [[nodiscard]] int blockLines() const { return blockLines_; }
  [[nodiscard]] const TablePageMetrics& metrics() const { return m_; }

 private:
  TablePageMetrics m_;
  PrintRange range_;
  int blockLines_;
  std::size_t firstPageRows_;
  std::size_t pageRows_;
  int pageCount_;
};

// The graph page: the chart's picture at the top, the statistics band at the bottom when the
// statistics are shown.
struct GraphPageInput {
  double printableWidthMm = 0.0;
  double printableHeightMm = 0.0;
  int printerDpiX = 600;
  int printerDpiY = 600;
  int screenDpiX = 96;
  int screenDpiY = 96;
  int horzRes = 0;  // printable area in printer pixels
  int vertRes = 0;
  bool statistics = false;
};

struct GraphPageLayout {
  int screenWidth = 0;  // the chart is drawn as if it had this size on screen ...
  int screenHeight = 0;
  int pictureWidth = 0;  // ... into this rectangle at the page's top left (printer pixels)
  int pictureHeight = 0;
  bool statistics = false;
  int headingTop = 0;  // "Statistics"
  int headingBottom = 0;
  int columnsTop = 0;  // name, minimum, maximum, average, MKT
  int columnsBottom = 0;
  std::array<int, 6> columnEdges{};  // five columns between six edges
  int fontHeight = 0;
  int fontWidth = 0;
};

// The picture takes the printable size in millimetres / 26 as inches, 30 mm less high when the
// statistics are shown. The statistics band's sizes are those of a 600 dpi page, scaled to
// the printer's resolution so the band keeps its size in millimetres: the heading from 800 to
// 700 pixels above the bottom, the columns from 690 pixels above it down, split at 9, 14, 19
// and 26 thirty-seconds of the width; the font 105 pixels high and 40 wide. On a page too
// short for both the picture stops above the band.
[[nodiscard]] GraphPageLayout LayOutGraphPage(const GraphPageInput& in);

}  // namespace orv::ui
