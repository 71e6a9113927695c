#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "storage/DataSetRecord.h"
#include "ui/GraphScale.h"
#include "ui/ValueFormat.h"

namespace orv::ui {

inline constexpr const char* kCursorOutOfRangeMessage = "The cursor is out of range.";

// The sample a cursor is placed on among those visible in x × y: the middle one of the visible
// samples from `from` on when its value lies strictly inside y, else the nearest one (stepping
// outward, the lower side first) whose value does, else the middle one. nullopt when no sample
// lies in x (at or after from).
[[nodiscard]] std::optional<std::size_t> PlaceCursor(std::span<const float> positions,
                                                     std::span<const float> values,
                                                     const AxisRange& x, const AxisRange& y,
                                                     std::size_t from = 0);

// The read-out line under the graph.
// One cursor: "X = <time>  Y = <value>(<unit>)", or the state text for contact inputs.
[[nodiscard]] std::string OneCursorReadout(const storage::DataSetRecord& dataSet, float position,
                                           double value, const ValueFormat& format, int dateOrder);
// Two cursors: "Y1 = <value>(<unit>)  Y2 = <value>(<unit>)", with state texts for contacts.
[[nodiscard]] std::string TwoCursorReadout(double value1, const ValueFormat& format1, double value2,
                                           const ValueFormat& format2);
// A histogram's bar k: "X = <from>-<to> <unit> Y = <percent> (%)"; the bar spans from point
// k - 1 to point k (bar 0 from its own X).
[[nodiscard]] std::string HistogramReadout(const storage::DataSetRecord& histogram, std::size_t k,
                                           bool celsius);

}  // namespace orv::ui
