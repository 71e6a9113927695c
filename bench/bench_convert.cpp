// Conversions per second of ConvertRaw, per coding and type family. Each iteration converts a
// block of 1024 varied raw codes, so the figure includes the switch on the type and the
// clamps, as the link pays them for every reading of an online transmission.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "sensors/SensorConverter.h"
#include "sensors/SensorsDefinition.h"

namespace {

using orv::sensors::DeviceCoding;
using orv::sensors::SensorConverter;

// Each iteration converts this many codes, so items_per_second counts single conversions, not
// blocks.
constexpr int kBlock = 1024;

// Builds one converter per coding: eightBit sets the first-generation status flag and firmware
// 7.0, otherwise firmware 13.0. It also defines a user slot mapping current 4..20 onto 0..50 and
// logger-defined coefficients, so the user and logger-defined type cases have data to convert
// with.
SensorConverter MakeConverter(bool eightBit) {
  SensorConverter conv;
  DeviceCoding coding;
  coding.firstGenerationStatus = eightBit;
  coding.firmwareVersion = eightBit ? 7.0 : 13.0;
  conv.SetCoding(coding);
  orv::sensors::CSensorsDefinition defs;
  const std::uint8_t slot = defs.AddSlot("Flow");
  orv::sensors::CSensorsDefinition::SlotValues v;
  v.name = "Flow";
  v.baseType = orv::sensors::sensor_type::kCurrent;
  v.baseValue1 = 4;
  v.baseValue2 = 20;
  v.newValue1 = 0;
  v.newValue2 = 50;
  defs.SetSlot(slot, v);
  // Computed after SetSlot and before ConversionLines copies the definitions into the converter.
  defs.ComputeSlot(slot);
  conv.SetUserSensors(defs.ConversionLines());
  conv.SetLoggerDefined({-1.0, 0.25});
  return conv;
}

// Codes come from a fixed-seed linear congruential step, so every run and every benchmark converts
// the same 1024 codes.
std::vector<std::int16_t> RawCodes(bool eightBit) {
  std::vector<std::int16_t> codes(kBlock);
  std::uint32_t x = 12345;
  for (auto& c : codes) {
    x = x * 1103515245U + 12345U;
    // The high bits modulo 256 or 1024 keep codes within 0..255 or 0..1023, the range of the
    // chosen coding.
    c = static_cast<std::int16_t>((x >> 16) % (eightBit ? 256U : 1024U));
  }
  return codes;
}

void BM_ConvertRaw(benchmark::State& state, bool eightBit, std::uint8_t type) {
  const SensorConverter conv = MakeConverter(eightBit);
  const std::vector<std::int16_t> codes = RawCodes(eightBit);
  for (auto _ : state) {
    float sum = 0.0F;
    // Summing the results and passing the sum to DoNotOptimize keeps the compiler from dropping
    // the conversions.
    for (const std::int16_t raw : codes) sum += conv.ConvertRaw(type, raw, -1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

// The cost of reading the codes alone, the floor the conversions are measured against.
void BM_SumRawCodes(benchmark::State& state) {
  // Uses the ten-bit codes, the wider of the two ranges.
  const std::vector<std::int16_t> codes = RawCodes(false);
  for (auto _ : state) {
    float sum = 0.0F;
    for (const std::int16_t raw : codes) sum += static_cast<float>(raw);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kBlock);
}

}  // namespace

BENCHMARK(BM_SumRawCodes);
// Each case pairs the coding flag with a type byte; the eight-bit and ten-bit lists differ in the
// platinum type and in the logger- and user-defined types.
BENCHMARK_CAPTURE(BM_ConvertRaw, eight_bit_table_internal, true, 1);
BENCHMARK_CAPTURE(BM_ConvertRaw, eight_bit_table_external, true, 4);
BENCHMARK_CAPTURE(BM_ConvertRaw, eight_bit_linear_humidity, true, 2);
BENCHMARK_CAPTURE(BM_ConvertRaw, eight_bit_linear_current, true, 6);
BENCHMARK_CAPTURE(BM_ConvertRaw, eight_bit_linear_ph, true, 9);
BENCHMARK_CAPTURE(BM_ConvertRaw, eight_bit_platinum, true, 10);
BENCHMARK_CAPTURE(BM_ConvertRaw, eight_bit_contact, true, 5);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_piecewise_internal, false, 1);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_piecewise_external, false, 4);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_linear_humidity, false, 2);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_linear_current, false, 6);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_linear_ph, false, 9);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_platinum_linear, false, 11);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_contact, false, 5);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_logger_defined, false, 199);
BENCHMARK_CAPTURE(BM_ConvertRaw, ten_bit_user_defined, false, 200);

BENCHMARK_MAIN();
