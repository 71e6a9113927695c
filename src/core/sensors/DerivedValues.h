#pragma once

namespace orv::sensors {

// Dew point (°C) of air at temperature (°C) and relative humidity (%), from the
// Clausius-Clapeyron approximation with L/Rv = 5420 K. Humidity 0 gives -273 (no water).
[[nodiscard]] double DewPoint(double temperatureC, double humidityPercent);

// Display unit conversions; values are always held in °C.
[[nodiscard]] double ToFahrenheit(double celsius);
[[nodiscard]] double FromFahrenheit(double fahrenheit);

}  // namespace orv::sensors
