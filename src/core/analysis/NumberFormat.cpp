#include "analysis/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace orv::analysis {

std::string FormatFixed(double value, int decimals) {
  // to_chars never consults the locale, unlike snprintf once a GUI has set LC_NUMERIC.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::fixed, std::clamp(decimals, 0, 50));
  if (result.ec != std::errc{}) return {};
  return std::string(buffer.data(), result.ptr);
}

void AppendTrimmedNumber(std::string& out, double value, int maxDecimals, bool withSign) {
  int decimals = std::clamp(maxDecimals, 0, 15);
  double scale = 1.0;
  for (int i = 0; i < decimals; ++i) scale *= 10.0;  // exact up to 10^15
  // The trimming decision works on the truncated value in decimals. Values whose scaled form
  // does not fit a 32-bit integer still trim right with 64 bits; only beyond that (or for
  // infinities and NaN) every decimal is kept rather than converting out of range.
  const double scaled = std::trunc(value * scale);
  constexpr double kInt64Limit = 9223372036854775808.0;  // 2^63
  if (std::isfinite(scaled) && scaled > -kInt64Limit && scaled < kInt64Limit) {
    auto digits = static_cast<std::int64_t>(scaled);
    while (decimals > 0 && digits % 10 == 0) {
      digits /= 10;
      --decimals;
    }
  }
  if (withSign && !std::signbit(value)) out += '+';
  // to_chars never consults the locale, unlike snprintf once a GUI has set LC_NUMERIC.
  char buffer[400];  // the longest double in fixed notation with 15 decimals fits
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) return;
  out.append(buffer, result.ptr);
}

std::string FormatTrimmedNumber(double value, int maxDecimals, bool withSign) {
  std::string text;
  AppendTrimmedNumber(text, value, maxDecimals, withSign);
  return text;
}

double CelsiusToFahrenheit(double celsius) { return celsius * 1.8 + 32.0; }

double FahrenheitToCelsius(double fahrenheit) { return (fahrenheit - 32.0) * 5.0 * 0.1111111; }

}  // namespace orv::analysis
