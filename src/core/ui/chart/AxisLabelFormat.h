#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv::ui {

// An axis's label format, such as `dd"-"mmm"-"yy hh:nn:ss*0.000694444444+39195.0`, ".##" or
// "*1.8+32".
//
// A trailing "*a", "*a+b" or "*a-b" turns each axis value v into the shown value v x a + b (a
// temperature in Fahrenheit, or the day number of a sample position). Before it:
//  - date codes dd (day), mm (month), mmm (month name), yy (year, two digits), hh (hour), nn
//    (minute) and ss (second) show the shown value as a day number counted from 1899-12-30 00:00
//    with the time of day as fraction;
//  - a number pattern of '#' and '0' digits with an optional point shows the value with as many
//    decimals as there are digits after the point, dropping trailing zeros where the digit is
//    '#' ("0.0#": one or two decimals); a '.' starts a pattern only when a digit follows it;
//  - text between double quotes, and any other character, is shown as it is.
// With nothing before the transform the value shows with the decimals that suit the tick step.
class AxisLabelFormat {
 public:
  AxisLabelFormat() = default;
  [[nodiscard]] static AxisLabelFormat Parse(std::string_view text);

  // The shown value of an axis value, and back.
  [[nodiscard]] double ToShown(double value) const { return value * scale_ + offset_; }
  [[nodiscard]] double FromShown(double shown) const { return (shown - offset_) / scale_; }
  [[nodiscard]] double scale() const { return scale_; }
  [[nodiscard]] double offset() const { return offset_; }

  // Whether the labels are dates or times, and then the step below which labels would repeat
  // (one second with ss, one minute with nn, ..., one day with only date codes), in days.
  [[nodiscard]] bool IsTime() const { return finestTimeStep_ > 0.0; }
  [[nodiscard]] double finestTimeStep() const { return finestTimeStep_; }

  // The label of a shown value; `decimals` serves formats without a number pattern. A date code
  // for a value outside the dates that can be shown makes the whole label empty.
  [[nodiscard]] std::string FormatShown(double shown, int decimals) const;
  [[nodiscard]] std::string Format(double value, int decimals) const {
    return FormatShown(ToShown(value), decimals);
  }

  // What each part of a label shows.
  enum class Piece { kText, kDay, kMonth, kMonthName, kYear, kHour, kMinute, kSecond, kNumber };

 private:
  struct Segment {
    Piece piece = Piece::kText;
    std::string text;
    int minDecimals = 0;
    int maxDecimals = 0;
  };

  std::vector<Segment> segments_;
  double scale_ = 1.0;
  double offset_ = 0.0;
  double finestTimeStep_ = 0.0;
};

}  // namespace orv::ui
