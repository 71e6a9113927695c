/*
 * Dew point from temperature and humidity, plus °C/°F conversions that pass through to the
 * analysis number formatting.
 */
#include "sensors/DerivedValues.h"

#include <cmath>

#include "analysis/NumberFormat.h"

namespace orv::sensors {

double DewPoint(double temperatureC, double humidityPercent) {
  constexpr double kInverseLOverRv = 0.00018450184501845018;  // 1 / 5420 K
  // At 100 % the logarithm is 0, so the dew point equals the air temperature; for example, 20 °C
  // gives 20.
  return 1.0 / (1.0 / (temperatureC + 273.0) - std::log(humidityPercent * 0.01) * kInverseLOverRv) -
         273.0;
}

double ToFahrenheit(double celsius) { return analysis::CelsiusToFahrenheit(celsius); }

double FromFahrenheit(double fahrenheit) { return analysis::FahrenheitToCelsius(fahrenheit); }

}  // namespace orv::sensors
