#include "sensors/DerivedValues.h"

#include <cmath>

namespace orv::sensors {

double DewPoint(double temperatureC, double humidityPercent) {
  constexpr double kInverseLOverRv = 0.00018450184501845018;  // 1 / 5420 K
  return 1.0 / (1.0 / (temperatureC + 273.0) - std::log(humidityPercent * 0.01) * kInverseLOverRv) -
         273.0;
}

double ToFahrenheit(double celsius) { return celsius * 1.8 + 32.0; }

// 0.1111111 rather than 1/9: typed values must read back exactly as the program always has.
double FromFahrenheit(double fahrenheit) { return (fahrenheit - 32.0) * 5.0 * 0.1111111; }

}  // namespace orv::sensors
