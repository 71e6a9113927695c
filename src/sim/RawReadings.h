#pragma once

namespace orv::sim {

// Physical values to the raw codes devices send. Ten-bit codes follow the piecewise lines the
// program reads them with; eight-bit temperatures follow the thermistor curves through a few
// anchor points, close to a degree.
[[nodiscard]] unsigned TenBitTemperatureRaw(double celsius);
[[nodiscard]] unsigned TenBitExternalRaw(double celsius);
[[nodiscard]] unsigned TenBitHumidityRaw(double percent);
[[nodiscard]] unsigned EightBitTemperatureRaw(double celsius);
// Loggers from firmware 7.2 carry a linear thermistor: a third of a degree a count down from
// 50 °C, at most 240.
[[nodiscard]] unsigned LinearThermistorRaw(double celsius);
[[nodiscard]] unsigned EightBitExternalRaw(double celsius);
[[nodiscard]] unsigned EightBitHumidityRaw(double percent);

}  // namespace orv::sim
