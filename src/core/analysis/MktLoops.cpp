#include "analysis/MktLoops.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

// glibc's vector maths library holds exp for two (SSE) and four (AVX2) doubles at a time;
// declaring so lets the simd loop below call it instead of one exp per sample.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__GLIBC__)
extern "C" double exp(double) noexcept __attribute__((simd("notinbranch")));
#define ORV_EXP_CLONES __attribute__((target_clones("avx2", "default")))
#define ORV_EXP_SIMD _Pragma("omp simd reduction(+ : sum)")
#else
// Without a vector exp the loop stays a plain one.
#define ORV_EXP_CLONES
#define ORV_EXP_SIMD
#endif

namespace orv::analysis {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The largest float not above x, and the smallest not below it (a NaN stays a NaN). Doubles
// beyond the floats' range are not converted: that would be undefined.
float FloatAtOrBelow(double x) {
  if (x >= kFloatMax) return x == kInfinity ? kInfinity : kFloatMax;
  if (x < -kFloatMax) return -kInfinity;
  const auto f = static_cast<float>(x);
  return f > x ? std::nextafter(f, -kInfinity) : f;
}
float FloatAtOrAbove(double x) {
  if (x <= -kFloatMax) return x == -kInfinity ? -kInfinity : -kFloatMax;
  if (x > kFloatMax) return kInfinity;
  const auto f = static_cast<float>(x);
  return f < x ? std::nextafter(f, kInfinity) : f;
}

}  // namespace

bool AnyAtOrBeyondLimits(std::span<const float> celsius, double low, double high) {
  // A float is at or below low exactly when it is at or below the largest float not above low,
  // and likewise for high; comparing floats keeps four samples to a vector.
  const float floatLow = FloatAtOrBelow(low);
  const float floatHigh = FloatAtOrAbove(high);
  const float* t = celsius.data();
  const auto n = static_cast<std::ptrdiff_t>(celsius.size());
  std::int32_t any = 0;
#pragma omp simd reduction(| : any)
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    any |= static_cast<std::int32_t>((t[i] <= floatLow) | (t[i] >= floatHigh));
  }
  return any != 0;
}

ORV_EXP_CLONES double SumArrheniusTerms(std::span<const float> celsius, double activationEnergy) {
  const float* t = celsius.data();
  const auto n = static_cast<std::ptrdiff_t>(celsius.size());
  double sum = 0.0;
  ORV_EXP_SIMD
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    sum += exp(-activationEnergy / ((t[i] + kKelvinOffset) * kGasConstant));
  }
  return sum;
}

}  // namespace orv::analysis
