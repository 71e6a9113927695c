#pragma once

#include <string>

namespace orv::analysis {

// A number with at most `maxDecimals` decimals, trailing zero decimals dropped: the decimals kept
// are decided on the value truncated to that many decimals, the text itself is rounded. So
// 25.456 with 2 gives "25.46", 25.5 gives "25.5", 25.0 gives "25". With `withSign` a "+" leads
// non-negative values. Locale-independent ("." as decimal point). maxDecimals is clamped to
// 0 .. 15.
[[nodiscard]] std::string FormatTrimmedNumber(double value, int maxDecimals, bool withSign = false);
// The same text appended to out, for writers of many numbers that keep one buffer.
void AppendTrimmedNumber(std::string& out, double value, int maxDecimals, bool withSign = false);

// printf's "%.Nf" in the C locale whatever the process locale is: "." decimal point, correctly
// rounded. decimals is clamped to 0 .. 50.
[[nodiscard]] std::string FormatFixed(double value, int decimals);

// Temperatures are held in degrees Celsius; with the Fahrenheit display they show as
// C x 1.8 + 32, and a typed Fahrenheit value is read back as (F - 32) x 5 x 0.1111111. That factor
// is a little below 5/9 (212 F reads back as 99.999999 C); it is kept so that values typed in
// Fahrenheit are stored as they always were.
[[nodiscard]] double CelsiusToFahrenheit(double celsius);
[[nodiscard]] double FahrenheitToCelsius(double fahrenheit);

}  // namespace orv::analysis
