/*
 * Turns print choices and printer measurements into positions on table and graph pages.
 * ResolvePrintRange picks the sample indexes to print, MeasureTablePage derives character and page
 * sizes from the measured font, and TablePagination splits the chosen rows into a first page that
 * also carries the alarm-levels block (whose lines AlarmBlockLines builds) and later pages that
 * use the whole row area. LayOutGraphPage sizes the chart picture and, when statistics are shown,
 * places the statistics band at the page bottom. None of these keep state between calls; for a
 * table print, the metrics from MeasureTablePage and the range from ResolvePrintRange are what
 * TablePagination is built from.
 */
#include "ui/PrintLayout.h"

#include <algorithm>
#include <cmath>

#include "sensors/SensorTypes.h"
#include "ui/AlarmLevelTexts.h"
#include "ui/StatisticsPanelModel.h"

namespace orv::ui {
namespace {

// Floor for the page width in logical units, so a narrow grid still prints on a page this wide and
// the height derived from it stays in proportion.
constexpr int kMinPageWidth = 600;
// Millimetres times this give the picture's size in inches as LayOutGraphPage uses them, so 260 mm
// becomes 10.
constexpr double kMillimetresToPicture = 0.038461538461538464;  // 1/26
constexpr double kStatisticsBandMm = 30.0;
// The band's pixel offsets below are given at this resolution and scaled by the printer's dpi over
// it.
constexpr double kStatisticsDpi = 600.0;

// a × b / c rounded half away from zero, as the page height keeps the paper's aspect.
int MulDiv(int a, int b, int c) {
  // A zero divisor, such as a printable area with no horizontal resolution, gives 0 instead of
  // dividing by zero.
  if (c == 0) return 0;
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// Positions count by their whole part, so 12.9 compares as 12; widening the float to double is
// exact.
double Truncated(float position) { return std::trunc(static_cast<double>(position)); }

}  // namespace

std::optional<PrintRange> ResolvePrintRange(std::span<const float> positions,
                                            const PrintSelection& selection) {
  // With no samples there is nothing to print even for all data, and size() - 1 would wrap.
  if (positions.empty()) return std::nullopt;
  if (selection.allData) return PrintRange{0, positions.size() - 1};
  // A range whose To is not after From is refused, so from == to also prints nothing.
  if (selection.to - selection.from <= 0) return std::nullopt;
  const auto from = static_cast<double>(selection.from);
  const auto to = static_cast<double>(selection.to);
  // Scans forward to the first sample at or after From; the negated test also skips NaN positions,
  // for which every comparison is false.
  std::size_t first = 0;
  while (first < positions.size() && !(Truncated(positions[first]) >= from)) ++first;
  // Scans back to one past the last sample at or before To: positions 0, 1, 2, 3 with from 1 and
  // to 2 give first 1 and end 3, so rows 1 to 2.
  std::size_t end = positions.size();
  while (end > 0 && !(Truncated(positions[end - 1]) <= to)) --end;
  // Every sample lies outside [from, to], or the two scans crossed: no range.
  if (first >= end) return std::nullopt;
  return PrintRange{first, end - 1};
}

std::vector<std::string> AlarmBlockLines(const TableRows& rows, bool celsius,
                                         const sensors::SensorCatalogue& catalogue,
                                         const sensors::CSensorsDefinition* users) {
  // The heading always comes first, so the list is never empty, even when every column is dew
  // point.
  std::vector<std::string> lines{kAlarmLevelsHeading};
  for (const TableRows::Column& c : rows.columns()) {
    if (c.dataSet->sensorType == sensors::sensor_type::kDewPoint) continue;
    lines.push_back(ChannelTitle(*c.dataSet, celsius) + " : " +
                    AlarmLevelSetting(*c.dataSet, celsius, catalogue, users));
  }
  return lines;
}

TablePageMetrics MeasureTablePage(int textWidth, int textHeight, int columnsWidth, int horzRes,
                                  int vertRes) {
  TablePageMetrics m;
  // Floored at 1 so a zero measurement still gives a usable width for the margin below.
  m.charWidth = std::max(1, textWidth / 52);
  m.charHeight = std::max(1, textHeight);
  m.lineHeight = m.charHeight + 2;
  // Eight characters of margin plus the grid's columns: charWidth 10 and columns 700 give 780,
  // above the 600 floor.
  const int width = 8 * m.charWidth + columnsWidth;
  m.pageWidth = width <= kMinPageWidth ? kMinPageWidth : width;
  // The height follows the printable area's aspect: 780 wide on a 5100 x 6600 area gives 1009.
  m.pageHeight = MulDiv(m.pageWidth, vertRes, horzRes);
  // Subtracts six character heights and two lines to leave the room for rows; on very small pages
  // this can go negative, and TablePagination then still gives each page one row.
  m.rowsArea = m.pageHeight - 6 * m.charHeight - 2 * m.lineHeight;
  return m;
}

TablePagination::TablePagination(const TablePageMetrics& metrics, PrintRange range,
                                 std::size_t alarmLines)
    : m_(metrics),
      range_(range),
      blockLines_(std::max(kMinAlarmBlockLines, static_cast<int>(alarmLines))) {
  // Guards the divisions below against a zero line height.
  const int lh = std::max(1, m_.lineHeight);
  // A row fits while the rows so far and it stay within the area; a page too small for any row
  // still takes one, so the print always ends.
  const auto rowsIn = [lh](int area) { return static_cast<std::size_t>(std::max(1, area / lh)); };
  // The first page loses the alarm block's lines: rowsArea 900, lh 20 and 7 block lines give (900
  // - 140) / 20 = 38 rows, while later pages take 45.
  firstPageRows_ = rowsIn(m_.rowsArea - blockLines_ * lh);
  pageRows_ = rowsIn(m_.rowsArea);
  // Rows in the inclusive range; a reversed range counts as none.
  const std::size_t rows = range_.last >= range_.first ? range_.last - range_.first + 1 : 0;
  // There is always at least one page; rows beyond the first page fill later pages rounded up, so
  // 100 rows at 38 then 45 give 1 + ceil(62 / 45) = 3.
  pageCount_ = 1;
  if (rows > firstPageRows_) {
    const std::size_t rest = rows - firstPageRows_;
    pageCount_ += static_cast<int>((rest + pageRows_ - 1) / pageRows_);
  }
}

TablePagination::Page TablePagination::page(int index) const {
  Page p;
  const int contentTop = 3 * m_.charHeight;  // the header band and the gap
  const std::size_t rows = range_.last >= range_.first ? range_.last - range_.first + 1 : 0;
  std::size_t first = 0;
  std::size_t count = std::min(rows, firstPageRows_);
  if (index == 0) {
    // Only the first page places the block, under the header band and gap, with the table after
    // its lines; other pages keep blockTop at -1.
    p.blockTop = contentTop;
    p.tableTop = contentTop + blockLines_ * m_.lineHeight;
  } else {
    // Later pages start after the first page's rows and each full page before them: index 2 with
    // 38 and 45 starts at offset 83.
    first = firstPageRows_ + static_cast<std::size_t>(index - 1) * pageRows_;
    // An index past the last page gives zero rows instead of letting rows - first underflow.
    count = first < rows ? std::min(pageRows_, rows - first) : 0;
    p.tableTop = contentTop;
  }
  p.firstRow = range_.first + first;
  p.rowCount = count;
  // Rows start below the table's two header rows.
  p.rowsTop = p.tableTop + 2 * m_.lineHeight;
  return p;
}

GraphPageLayout LayOutGraphPage(const GraphPageInput& in) {
  GraphPageLayout l;
  l.statistics = in.statistics;
  // The band's 30 mm comes off the height before converting, and a negative height is clamped to
  // 0.
  const double widthInches = in.printableWidthMm * kMillimetresToPicture;
  double heightMm = in.printableHeightMm;
  if (in.statistics) heightMm -= kStatisticsBandMm;
  const double heightInches = std::max(0.0, heightMm) * kMillimetresToPicture;
  // The chart is drawn at the screen size and lands in the picture size, so it scales by printer
  // dpi over screen dpi.
  l.screenWidth = static_cast<int>(widthInches * in.screenDpiX);
  l.screenHeight = static_cast<int>(heightInches * in.screenDpiY);
  l.pictureWidth = static_cast<int>(widthInches * in.printerDpiX);
  l.pictureHeight = static_cast<int>(heightInches * in.printerDpiY);
  // Without statistics the band fields keep their zero defaults.
  if (!in.statistics) return l;

  // At 300 dpi sy is 0.5, so the heading's top lands 400 pixels above vertRes.
  const double sx = in.printerDpiX / kStatisticsDpi;
  const double sy = in.printerDpiY / kStatisticsDpi;
  // Band positions count up from the bottom of the printable area.
  const auto y = [&](int pixels) { return in.vertRes - static_cast<int>(pixels * sy); };
  l.headingTop = y(800);
  l.headingBottom = y(700);
  l.columnsTop = y(690);
  l.columnsBottom = in.vertRes;
  // Column left edges come from the statistics panel's layout over the printable width; the sixth
  // edge is the right side at horzRes.
  const StatisticsLayout columns = StatisticsPanelModel::Layout(in.horzRes, 0, 0);
  for (std::size_t c = 0; c < StatisticsPanelModel::kColumnCount; ++c) {
    l.columnEdges[c] = columns.columnLeft[c];
  }
  l.columnEdges[StatisticsPanelModel::kColumnCount] = in.horzRes;
  l.fontHeight = static_cast<int>(105 * sy);
  l.fontWidth = static_cast<int>(40 * sx);
  // On short pages the picture would reach into the band; it stops above it instead.
  if (l.pictureHeight > l.headingTop && l.pictureHeight > 0) {
    // The screen height shrinks in the same ratio so the chart keeps its shape, with 64-bit math
    // for the product; picture 5000, headingTop 4000 and screen 800 give 640.
    l.screenHeight = static_cast<int>(static_cast<long long>(l.screenHeight) *
                                      std::max(0, l.headingTop) / l.pictureHeight);
    l.pictureHeight = std::max(0, l.headingTop);
  }
  return l;
}

}  // namespace orv::ui
