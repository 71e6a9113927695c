#pragma once

#include <utility>

namespace orv::ui {

// The linear map between an axis range and the pixels it spans on screen. For a Y axis the
// pixels run upwards: pixelFrom is the bottom of the plot area and pixelTo its top.
class AxisMap {
 public:
  AxisMap(double min, double max, double pixelFrom, double pixelTo)
      : min_(min),
        max_(max),
        pixelFrom_(pixelFrom),
        pixelTo_(pixelTo),
        perUnit_((pixelTo - pixelFrom) / (max - min)) {}

  [[nodiscard]] double min() const { return min_; }
  [[nodiscard]] double max() const { return max_; }
  [[nodiscard]] double ToPixel(double value) const {
    return pixelFrom_ + (value - min_) * perUnit_;
  }
  [[nodiscard]] double ToValue(double pixel) const {
    return min_ + (pixel - pixelFrom_) / perUnit_;
  }

  // The range between the values at two pixels, smaller first: a rubber band's extent.
  [[nodiscard]] std::pair<double, double> RangeBetween(double pixelA, double pixelB) const;
  // The range after the content moved by `pixels` (a pan): what was under pixel p is now under
  // p + pixels.
  [[nodiscard]] std::pair<double, double> PannedBy(double pixels) const;

 private:
  double min_;
  double max_;
  double pixelFrom_;
  double pixelTo_;
  double perUnit_;
};

}  // namespace orv::ui
