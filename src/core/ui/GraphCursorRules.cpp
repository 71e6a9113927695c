/*
 * Places graph cursors on samples and builds the read-out texts shown under the graph. PlaceCursor
 * scans positions in order from `from`, so it relies on them ascending. It narrows the samples to
 * the run visible in x, then picks one whose value lies inside y. The read-out functions format a
 * sample's time and value through ValueFormat. HistogramReadout converts temperature bar edges to
 * Fahrenheit when celsius is false.
 */
#include "ui/GraphCursorRules.h"

#include <algorithm>

#include "analysis/DateTimeFormat.h"
#include "analysis/NumberFormat.h"
#include "ui/GraphSlots.h"

namespace orv::ui {

std::optional<std::size_t> PlaceCursor(std::span<const float> positions,
                                       std::span<const float> values, const AxisRange& x,
                                       const AxisRange& y, std::size_t from) {
  // The shorter span sets the count, so extra entries in either one are ignored.
  const std::size_t n = std::min(positions.size(), values.size());
  std::size_t j = from;
  while (j < n && positions[j] < x.min) ++j;
  // j is the first sample at or after x.min; if it does not exist or lies past x.max, no sample is
  // visible.
  if (j >= n || positions[j] > x.max) return std::nullopt;
  std::size_t i = j;
  while (i + 1 < n && positions[i + 1] <= x.max) ++i;

  // The bounds are strict, so a value exactly on y.min or y.max counts as outside.
  auto inside = [&](std::size_t k) { return values[k] > y.min && values[k] < y.max; };
  // With j = 2 and i = 7, k is 4, and the search tries 3, 5, 2, 6, then 7 once the lower side runs
  // out.
  const std::size_t k = j + (i - j) / 2;
  if (inside(k)) return k;
  for (std::size_t step = 1; step <= i - j; ++step) {
    if (k >= j + step && inside(k - step)) return k - step;
    if (k + step <= i && inside(k + step)) return k + step;
  }
  // When no visible value is inside y, the middle sample is used anyway.
  return k;
}

std::string OneCursorReadout(const storage::DataSetRecord& dataSet, float position, double value,
                             const ValueFormat& format, int dateOrder) {
  const analysis::DateTime time =
      analysis::SampleTime(dataSet.startTime, dataSet.interval, position);
  return "X = " + analysis::FormatDateTime(time, dateOrder, false) +
         "  Y = " + format.TextWithUnit(value);
}

std::string TwoCursorReadout(double value1, const ValueFormat& format1, double value2,
                             const ValueFormat& format2) {
  if (format1.contact) {
    return "Y1 = " + format1.Text(value1) + "  Y2= " + format2.Text(value2);
  }
  return "Y1 = " + format1.TextWithUnit(value1) + "  Y2 = " + format2.TextWithUnit(value2);
}

std::string HistogramReadout(const storage::DataSetRecord& histogram, std::size_t k, bool celsius) {
  // A missing series, or a k past the end of either one, gives an empty text.
  if (!histogram.positions || !histogram.values || k >= histogram.positions->size() ||
      k >= histogram.values->size()) {
    return {};
  }
  const bool fahrenheit = !celsius && IsTemperatureKind(histogram.sensorType);
  // Fahrenheit is C × 1.8 + 32, so 25 shows as 77.
  auto shown = [&](float x) { return fahrenheit ? x * 1.8 + 32.0 : static_cast<double>(x); };
  const std::string unit =
      IsTemperatureKind(histogram.sensorType) ? (celsius ? "°C" : "°F") : histogram.unit;
  // Bar 0 uses its own position for both ends, so its range reads like "20-20".
  const double from = shown((*histogram.positions)[k == 0 ? 0 : k - 1]);
  const double to = shown((*histogram.positions)[k]);
  const double percent = (*histogram.values)[k];
  return "X = " + analysis::FormatFixed(from, 0) + "-" + analysis::FormatFixed(to, 0) + " " + unit +
         " Y = " + analysis::FormatFixed(percent, 0) + " (%)";
}

}  // namespace orv::ui
