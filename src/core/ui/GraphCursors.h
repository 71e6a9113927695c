#pragma once

#include <utility>

namespace orv::ui {

// What the graph view tells the analysis about its cursors and its X axis.
struct GraphCursors {
  enum class Mode : int { kNone = 0, kOne = 1, kTwo = 2 };

  Mode mode = Mode::kNone;
  double cursor1X = 0.0;
  double cursor2X = 0.0;
  int cursor1Slot = 0;   // the plot cursor 1 is attached to
  double axisMin = 0.0;  // the X axis's visible range
  double axisMax = 0.0;

  // Between the cursors when both are shown, else the visible span of the X axis.
  [[nodiscard]] std::pair<double, double> XRange() const {
    if (mode == Mode::kTwo) return {cursor1X, cursor2X};
    return {axisMin, axisMax};
  }
};

}  // namespace orv::ui
