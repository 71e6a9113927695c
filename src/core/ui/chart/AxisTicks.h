#pragma once

#include <span>
#include <string>
#include <vector>

#include "ui/chart/AxisLabelFormat.h"

namespace orv::ui {

// A labelled tick at an axis value.
struct AxisTick {
  double value = 0.0;
  std::string label;
  friend bool operator==(const AxisTick&, const AxisTick&) = default;
};

// The smallest step of the form 1, 2 or 5 x 10^k that cuts `span` into at most maxTicks steps.
[[nodiscard]] double NiceStep(double span, int maxTicks);

// The same on the clock, for a span in days: 1, 2, 5, 10, 15, 30 seconds; 1, 2, 5, 10, 15, 30
// minutes; 1, 2, 3, 6, 12 hours; 1, 2, 7 days; then NiceStep's steps in days. Never below
// `finest` (days), the step under which the labels would repeat.
[[nodiscard]] double NiceTimeStep(double spanDays, int maxTicks, double finest);

// The ticks of an axis showing [min, max]: the multiples of a nice step of the shown values
// (so "*1.8+32" ticks on whole Fahrenheit degrees and a time axis on whole minutes or hours),
// at most maxTicks + 1 of them, in ascending axis value, labelled by the format with as many
// decimals as the step needs.
[[nodiscard]] std::vector<AxisTick> AxisTicks(double min, double max, const AxisLabelFormat& format,
                                              int maxTicks);

// Fixed labelled values (a contact's "Open" at 0 and "Close" at 1) that lie in [min, max], in
// ascending value.
[[nodiscard]] std::vector<AxisTick> LabelledTicks(double min, double max,
                                                  std::span<const AxisTick> labels);

}  // namespace orv::ui
