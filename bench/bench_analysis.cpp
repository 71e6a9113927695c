// The analysis computations over 10 million samples, each beside the floor of reading them:
//  - BM_ReadFloats: one pass summing the same floats into a double, the least any of the
//    computations below can cost.
//  - BM_MinMaxAverage: the statistics panel's minimum, maximum and average.
//  - BM_MeanKineticTemperature: the mean kinetic temperature (one exponential per sample).
//  - BM_HistogramBins: the histogram with the default bins (-50 to 100 by 10).
// The samples are what a fridge logger records: 2 to 8 °C, slowly drifting with noise, in
// steps of 0.01 °C, inside the default MKT limits (0 to 20 °C) so that no sample ends the MKT
// early.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "analysis/Functions.h"
#include "analysis/Statistics.h"

namespace {

constexpr std::size_t kSamples = 10'000'000;

const std::vector<float>& Samples() {
  static const std::vector<float> samples = [] {
    std::vector<float> v(kSamples);
    std::mt19937 random(20260301);
    std::normal_distribution<double> noise(0.0, 0.15);
    for (std::size_t i = 0; i < kSamples; ++i) {
      const double drift = 5.0 + 2.5 * std::sin(double(i) * 2.0e-4);
      const double t = std::clamp(drift + noise(random), 2.0, 8.0);
      v[i] = static_cast<float>(std::round(t * 100.0) / 100.0);
    }
    return v;
  }();
  return samples;
}

void Count(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSamples));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSamples * sizeof(float)));
}

void BM_ReadFloats(benchmark::State& state) {
  const std::vector<float>& v = Samples();
  for (auto _ : state) {
    double sum = 0.0;
    for (const float x : v) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  Count(state);
}
BENCHMARK(BM_ReadFloats)->Unit(benchmark::kMillisecond);

void BM_MinMaxAverage(benchmark::State& state) {
  const std::vector<float>& v = Samples();
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::analysis::MinMaxAverage(v, -1, -1));
  }
  Count(state);
}
BENCHMARK(BM_MinMaxAverage)->Unit(benchmark::kMillisecond);

void BM_MeanKineticTemperature(benchmark::State& state) {
  const std::vector<float>& v = Samples();
  double mkt = 0.0;
  for (auto _ : state) {
    mkt = orv::analysis::MeanKineticTemperature(v, -1, -1, 100.0, 0.0, 20.0);
    benchmark::DoNotOptimize(mkt);
  }
  state.counters["mkt_C"] = mkt;
  Count(state);
}
BENCHMARK(BM_MeanKineticTemperature)->Unit(benchmark::kMillisecond);

void BM_HistogramBins(benchmark::State& state) {
  const std::vector<float>& v = Samples();
  for (auto _ : state) {
    const orv::analysis::Series bins = orv::analysis::HistogramBins(v, -1, -1, -50.0, 10.0, 100.0);
    benchmark::DoNotOptimize(bins.values.data());
  }
  Count(state);
}
BENCHMARK(BM_HistogramBins)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
