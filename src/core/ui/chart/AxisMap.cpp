/*
 * Derives value ranges from the map's pixel-to-value conversion, for selections and panning.
 */
#include "ui/chart/AxisMap.h"

#include <algorithm>

namespace orv::ui {

std::pair<double, double> AxisMap::RangeBetween(double pixelA, double pixelB) const {
  const double a = ToValue(pixelA);
  const double b = ToValue(pixelB);
  // Ordered low then high, whichever pixel comes first.
  return {std::min(a, b), std::max(a, b)};
}

std::pair<double, double> AxisMap::PannedBy(double pixels) const {
  // Both ends move by the same pixel count before conversion.
  return {ToValue(pixelFrom_ - pixels), ToValue(pixelTo_ - pixels)};
}

}  // namespace orv::ui
