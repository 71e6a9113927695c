/*
 * Turns the three stored histogram parameters into dialog texts and back again. The constructor
 * reads them from the settings' function parameters, starting at kFirstParameter. When the
 * settings' celsius flag is 0 it converts them to °F, then formats each with up to three decimals.
 * Accept parses the texts and converts them back through the same fahrenheit_ flag, which is fixed
 * at construction. It then checks the values and either stores them or marks the field to correct
 * and shows the check's message.
 */
#include "ui/HistogramSettingsModel.h"

#include <cmath>

#include "analysis/Functions.h"
#include "analysis/NumberFormat.h"
#include "ui/CalibrationDialogModel.h"

namespace orv::ui {
namespace {

constexpr int kShownDecimals = 3;
constexpr double kDegreeRatio = 1.8;  // °F per °C of difference
// 5/9 written as 5 times one ninth, as the bins always came back from Fahrenheit.
constexpr double kFiveNinths = 5.0 * 0.1111111111111111;

}  // namespace

HistogramSettingsModel::HistogramSettingsModel(settings::CSettings& settings,
                                               platform::Prompt& prompt)
    : settings_(settings), prompt_(prompt), fahrenheit_(settings.celsius == 0) {
  const auto& p = settings_.functionParameters;
  double first = p[kFirstParameter];
  double width = p[kFirstParameter + 1];
  double last = p[kFirstParameter + 2];
  // Bin edges are temperatures and take the 32° offset, but the width is a difference and is only
  // scaled: 0 °C with width 2 shows as 32 and 3.6.
  if (fahrenheit_) {
    first = analysis::CelsiusToFahrenheit(first);
    width *= kDegreeRatio;
    last = analysis::CelsiusToFahrenheit(last);
  }
  texts_ = {analysis::FormatTrimmedNumber(first, kShownDecimals, false),
            analysis::FormatTrimmedNumber(width, kShownDecimals, false),
            analysis::FormatTrimmedNumber(last, kShownDecimals, false)};
}

const char* HistogramSettingsModel::Label(Field field) {
  switch (field) {
    case Field::kFirstBin:
      return kFirstBin;
    case Field::kBinWidth:
      return kBinWidth;
    case Field::kLastBin:
      return kLastBin;
  }
  // Reached only for a value outside the three enumerators.
  return "";
}

bool HistogramSettingsModel::Accept() {
  double first = ParseFieldNumber(texts_[Index(Field::kFirstBin)]);
  double width = ParseFieldNumber(texts_[Index(Field::kBinWidth)]);
  double last = ParseFieldNumber(texts_[Index(Field::kLastBin)]);
  // The reverse of the constructor: 50 °F gives (50 − 32) × 5/9 = 10 °C, and a width of 9 gives 5.
  if (fahrenheit_) {
    first = (first - 32.0) * kFiveNinths;
    width /= kDegreeRatio;
    last = (last - 32.0) * kFiveNinths;
  }
  const analysis::HistogramSettingsCheck check =
      analysis::CheckHistogramSettings(first, width, last);
  switch (check) {
    case analysis::HistogramSettingsCheck::kUsable:
      // Cleared so a field named by an earlier refusal is not still marked.
      badField_.reset();
      // The settings change only here, so a refused entry leaves the stored values as they were.
      settings_.functionParameters[kFirstParameter] = first;
      settings_.functionParameters[kFirstParameter + 1] = width;
      settings_.functionParameters[kFirstParameter + 2] = last;
      return true;
    case analysis::HistogramSettingsCheck::kNotNumbers:
      // The first non-finite value in field order is named; when the first two are finite, the
      // last bin is blamed.
      badField_ = !std::isfinite(first)   ? Field::kFirstBin
                  : !std::isfinite(width) ? Field::kBinWidth
                                          : Field::kLastBin;
      break;
    case analysis::HistogramSettingsCheck::kWidthNotPositive:
    case analysis::HistogramSettingsCheck::kTooManyBins:
      badField_ = Field::kBinWidth;
      break;
    case analysis::HistogramSettingsCheck::kLastBelowFirst:
      badField_ = Field::kLastBin;
      break;
  }
  (void)prompt_.ShowMessage(analysis::HistogramSettingsMessage(check), platform::MessageType::kOk);
  return false;
}

}  // namespace orv::ui
