#include "ui/chart/AxisTicks.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orv::ui {

namespace {

constexpr double kSecondsPerDay = 86'400.0;
constexpr std::array<double, 20> kClockSteps = {
    1,   2,     5,     10,    15,     30,     60,     120,    300,     600,
    900, 1'800, 3'600, 7'200, 10'800, 21'600, 43'200, 86'400, 172'800, 604'800};
// A range so long for its step that listing its ticks would be a mistake, not a chart.
constexpr double kMostTicks = 10'000.0;

// Decimals that show every multiple of the step exactly: 0.5 needs one, 20 none.
int DecimalsFor(double step) {
  return std::clamp(static_cast<int>(-std::floor(std::log10(step) + 1e-9)), 0, 15);
}

}  // namespace

double NiceStep(double span, int maxTicks) {
  const double raw = span / std::max(1, maxTicks);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double multiple : {1.0, 2.0, 5.0}) {
    if (multiple * magnitude >= raw) return multiple * magnitude;
  }
  return 10.0 * magnitude;
}

double NiceTimeStep(double spanDays, int maxTicks, double finest) {
  const double raw = std::max(spanDays / std::max(1, maxTicks), finest);
  for (const double seconds : kClockSteps) {
    const double step = seconds / kSecondsPerDay;
    if (step >= raw) return step;
  }
  return NiceStep(spanDays, maxTicks);
}

std::vector<AxisTick> AxisTicks(double min, double max, const AxisLabelFormat& format,
                                int maxTicks) {
  std::vector<AxisTick> ticks;
  const double a = format.ToShown(min);
  const double b = format.ToShown(max);
  const double low = std::min(a, b);
  const double high = std::max(a, b);
  if (!(high > low) || !std::isfinite(high - low) || maxTicks < 1) return ticks;
  const double step = format.IsTime() ? NiceTimeStep(high - low, maxTicks, format.finestTimeStep())
                                      : NiceStep(high - low, maxTicks);
  // A tick a millionth of a step outside still counts: the factors of a time format have only
  // 12 decimals, which leaves a range's end a hair short of the tick it was meant to reach.
  const double first = std::ceil(low / step - 1e-6);
  const double last = std::floor(high / step + 1e-6);
  if (!(last - first < kMostTicks)) return ticks;
  const int decimals = DecimalsFor(step);
  for (double k = first; k <= last; ++k) {
    const double shown = k * step;
    ticks.push_back({format.FromShown(shown), format.FormatShown(shown, decimals)});
  }
  if (format.scale() < 0.0) std::reverse(ticks.begin(), ticks.end());
  return ticks;
}

std::vector<AxisTick> LabelledTicks(double min, double max, std::span<const AxisTick> labels) {
  std::vector<AxisTick> ticks;
  for (const AxisTick& tick : labels) {
    if (tick.value >= min && tick.value <= max) ticks.push_back(tick);
  }
  std::sort(ticks.begin(), ticks.end(),
            [](const AxisTick& x, const AxisTick& y) { return x.value < y.value; });
  return ticks;
}

}  // namespace orv::ui
