#pragma once

#include <array>
#include <string>

#include "ui/DisplaySettingsStore.h"

namespace orv::ui {

// Rules of the Display Properties dialog: decimal places are whole numbers from 0
// to 4 shown with "%d", a spin step moves by one within that range, and a typed
// value is clamped into it when its field loses the focus and on OK.
class DisplayPropertiesModel {
 public:
  static constexpr int kMinDecimals = 0;
  static constexpr int kMaxDecimals = 4;
  static constexpr const char* kCaption = "Display Properties";
  static constexpr const char* kDecimalsGroup = "Decimal place settings";
  static constexpr const char* kTemperatureLabel = "Temperature data: ";
  static constexpr const char* kHumidityLabel = "Humidity data: ";
  static constexpr const char* kExternalLabel = "External data: ";
  static constexpr const char* kDateGroup = "Date format settings";
  // Radio button labels, by date order value.
  static constexpr std::array<const char*, 4> kDateOrderLabels = {
      "dd-mm-yy  (24-03-02)", "mm-dd-yy (03-24-02)", "dd-mmm-yy (02-Mar-02)",
      "mmm-dd-yy (Mar-02-02)"};

  explicit DisplayPropertiesModel(const DisplaySettings& initial);

  [[nodiscard]] static int ClampDecimals(long long value);
  // A field's text after it loses the focus: the typed number clamped and shown
  // with "%d". Text that does not start with a number counts as 0.
  [[nodiscard]] static std::string ClampText(const std::string& typed);
  [[nodiscard]] static int Step(int value, int steps);
  [[nodiscard]] static std::string FormatDecimals(int value);
  // The date order shown checked; a stored value outside 0..3 checks none (-1).
  [[nodiscard]] static int CheckedDateOrder(int dateOrder);

  [[nodiscard]] const DisplaySettings& initial() const { return initial_; }
  // The values OK stores: the three typed texts clamped, and the checked order
  // (none checked keeps the stored order).
  [[nodiscard]] DisplaySettings Accept(const std::string& temperature, const std::string& humidity,
                                       const std::string& external, int checkedOrder) const;

 private:
  DisplaySettings initial_;
};

}  // namespace orv::ui
