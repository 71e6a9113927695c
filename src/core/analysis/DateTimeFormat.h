#pragma once

#include <string>

#include "analysis/DateTime.h"
#include "analysis/DateTimeSpan.h"

namespace orv::analysis {

// Texts of time stamps, locale-independent. Every formatter gives an empty text for a value
// that is not valid.
//
// Date orders: 0 "dd-mm-yy", 1 "mm-dd-yy", 2 "dd-mmm-yy" (the default), 3 "mmm-dd-yy"; any other
// order gives an empty text. Years show as two digits (year mod 100, never negative).
inline constexpr int kDefaultDateOrder = 2;

// The plain name of a date order ("dd-mmm-yy"), empty outside 0 .. 3.
[[nodiscard]] std::string DateOrderName(int dateOrder);
// The name for the graph's axis format, each dash quoted as a literal: dd"-"mmm"-"yy.
[[nodiscard]] std::string DateOrderGraphName(int dateOrder);

// "24-Mar-02 10:05:09" in the given date order, or just "24-Mar-02" when dateOnly.
[[nodiscard]] std::string FormatDateTime(const DateTime& value, int dateOrder, bool dateOnly);
// For file and folder names: "24-Mar-02" or "24-Mar-02 10.05.09" (no colons).
[[nodiscard]] std::string FormatFileDate(const DateTime& value, bool dateOnly);
// "10:05:09".
[[nodiscard]] std::string FormatTimeOfDay(const DateTime& value);
// "hh:mm:ss" of the span's hours, minutes and seconds parts; whole days are not shown. A
// negative span shows as "-hh:mm:ss".
[[nodiscard]] std::string FormatSpanTime(const DateTimeSpan& span);

// The time of the sample at `position` (in intervals from the start; the fraction is dropped,
// 2.9 counts as 2) of a data set that starts at `start` with samples every `intervalSeconds`.
// The start's fraction of a second is dropped. Invalid when the start is not valid, the
// position is not finite, or the time leaves the representable range.
[[nodiscard]] DateTime SampleTime(const DateTime& start, int intervalSeconds, float position);

// The graph's X-axis label format for a data set whose X values are sample positions:
// "<graph date order name> hh:nn:ss*<days per interval>+<start day number>", where day numbers
// count from 1899-12-30 with the time of day as fraction (12 decimals). In bar style
// (histograms) the labels are plain numbers: "*1". Empty when the start is not valid or the
// date order is outside 0 .. 3 (bar style aside).
[[nodiscard]] std::string AxisTimeFormat(const DateTime& start, int intervalSeconds, int dateOrder,
                                         bool barStyle);
// The multiple-graph view's variant, time of day only: "hh:nn:ss*%f+%f" (6 decimals).
[[nodiscard]] std::string MultiGraphAxisTimeFormat(const DateTime& start, int intervalSeconds);

}  // namespace orv::analysis
