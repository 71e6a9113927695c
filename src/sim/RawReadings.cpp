/*
 * Turns physical values into the raw codes devices send. Ten-bit temperature and external codes
 * come from three-piece lines, humidity from a straight scale, and eight-bit temperatures are read
 * back off anchor tables by Inverse. Every result is rounded and held inside its code range by
 * Clamp.
 */
#include "sim/RawReadings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace orv::sim {
namespace {

// Rounds to the nearest whole number and pins it to [0, max]. For example, 1030.4 with max 1023
// gives 1023, and -2.6 gives 0.
unsigned Clamp(double raw, unsigned max) {
  return static_cast<unsigned>(std::clamp(std::lround(raw), 0L, static_cast<long>(max)));
}

// Inverse of a monotonic curve given as (raw, value) anchors in raw order.
template <std::size_t N>
unsigned Inverse(const std::pair<double, double> (&anchors)[N], double value) {
  // The table's direction decides which side of the next anchor still counts as inside, so falling
  // curves work too.
  const bool rising = anchors[N - 1].second > anchors[0].second;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const auto [r0, v0] = anchors[i];
    const auto [r1, v1] = anchors[i + 1];
    const bool inside = rising ? value <= v1 : value >= v1;
    // The last segment also takes values past the table's end, and the clamp on t pins them to the
    // end anchor. Example: 12 °C on the eight-bit temperature curve first fits the segment (96,
    // 13.25)-(112, 8.75). There t = 0.278, so the code is 96 + 4.4, which rounds to 100.
    if (inside || i + 2 == N) {
      const double t = std::clamp((value - v0) / (v1 - v0), 0.0, 1.0);
      return Clamp(r0 + t * (r1 - r0), 255);
    }
  }
  // Reached only by a one-anchor table.
  return 0;
}

}  // namespace

unsigned TenBitTemperatureRaw(double c) {
  c = std::clamp(c, -40.0, 80.0);
  // The pieces meet at -20 °C (code 100) and 50 °C (code 800). For example, 25 °C gives 45 × 10 +
  // 100 = 550.
  if (c <= -20.0) return Clamp((c + 40.0) * 5.0, 1023);
  if (c <= 50.0) return Clamp((c + 20.0) * 10.0 + 100.0, 1023);
  return Clamp((c - 50.0) * 5.0 + 800.0, 1023);
}

unsigned TenBitExternalRaw(double c) {
  c = std::clamp(c, -50.0, 110.0);
  // The pieces meet at 0 °C (code 250) and 40 °C (code 650). For example, 20 °C gives 450.
  if (c <= 0.0) return Clamp((c + 50.0) * 5.0, 1023);
  if (c <= 40.0) return Clamp(c * 10.0 + 250.0, 1023);
  return Clamp((c - 40.0) * 5.0 + 650.0, 1023);
}

unsigned TenBitHumidityRaw(double p) { return Clamp(std::clamp(p, 0.0, 100.0) * 10.0, 1023); }

unsigned EightBitTemperatureRaw(double c) {
  static constexpr std::pair<double, double> kCurve[] = {
      {10, 50},      {16, 45.5},  {32, 36.5},    {48, 29.33}, {64, 23.33}, {80, 18},
      {96, 13.25},   {112, 8.75}, {128, 4.5},    {145, 0},    {160, -3.5}, {176, -7.75},
      {192, -12.33}, {208, -17},  {224, -22.67}, {241, -30}};
  return Inverse(kCurve, c);
}

unsigned LinearThermistorRaw(double c) {
  const double counts = (50.0 - c) * 3.0;
  // At 50 °C or above the code is 0, and below -30 °C it stops at 240. The 0.1 keeps a product
  // such as 89.9999 from truncating to 89.
  if (counts <= 0) return 0;
  return static_cast<unsigned>(std::min(counts + 0.1, 240.0));
}

unsigned EightBitExternalRaw(double c) {
  static constexpr std::pair<double, double> kCurve[] = {
      {4, -50}, {13, -25},    {32, -8.5}, {48, 0},   {64, 7.5},
      {96, 21}, {128, 34.33}, {160, 50},  {192, 74}, {208, 100}};
  return Inverse(kCurve, c);
}

unsigned EightBitHumidityRaw(double p) { return Clamp(std::clamp(p, 0.0, 100.0) * 2.0, 255); }

}  // namespace orv::sim
