// Display rate and spreadsheet export over large data:
//  - BM_ResampleGroup: "Advanced Open" of a year of minute readings in four channels (about
//    2.1 million samples) to ten-minute averages, in place. The group is rebuilt before each
//    run and only the resampling is timed.
//  - BM_ExportMillionLines: the export file of four channels (temperature, humidity, an
//    external current, a door contact) with a million readings each: a million lines written
//    to a file in a fresh temporary folder, flushed to the disk and renamed into place.
//  - BM_ReadFloatsPass: the floor beside each, one plain pass reading the same floats
//    (positions and values) into running sums; /0 the year of the resampling, /1 the export's.
// The resampling and the export report their time as a multiple of their floor (x_read_floor);
// the export also reports lines per second (items_per_second). All figures are wall-clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "analysis/DateTime.h"
#include "analysis/Resample.h"
#include "doc/DataSetList.h"
#include "doc/ExportColumns.h"
#include "doc/GroupResample.h"
#include "sensors/SensorCatalogue.h"
#include "storage/DataSetRecord.h"
#include "storage/ExportFile.h"

namespace {

namespace fs = std::filesystem;
using orv::analysis::DateTime;
using orv::doc::DataSetList;
using orv::storage::DataSetRecord;

constexpr std::size_t kYearSamples = std::size_t{365} * 1440;  // per channel
constexpr std::size_t kYearChannels = 4;
constexpr std::size_t kExportLines = 1'000'000;
constexpr double kTwoPi = 6.283185307179586;

const DateTime kStart = DateTime::FromFields(2006, 1, 1);

// One channel's readings: a daily swing with some noise, as a real logger gives.
void Fill(DataSetRecord& c, std::size_t count, float mean, float swing, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::normal_distribution<float> noise(0.0F, swing / 20.0F);
  c.positions.emplace();
  c.values.emplace();
  c.positions->reserve(count);
  c.values->reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    c.positions->push_back(static_cast<float>(i));
    const double day = static_cast<double>(i % 1440) / 1440.0;
    c.values->push_back(mean + swing * static_cast<float>(std::sin(kTwoPi * day)) + noise(random));
  }
}

// The year the resampling works on, and a pristine copy of its arrays to restore it from.
struct Year {
  DataSetList data;
  std::uint32_t group = 0;
  std::vector<std::vector<float>> positions;
  std::vector<std::vector<float>> values;

  Year() {
    group = data.AddGroup("Logger(7)")->id;
    data.FindRecord(group)->startTime = kStart;
    data.FindRecord(group)->interval = 60;
    const float means[kYearChannels] = {4.0F, 60.0F, 12.0F, 0.5F};
    for (std::size_t k = 0; k < kYearChannels; ++k) {
      DataSetRecord* c = data.AddChannel(group, {}, {}, "Ch" + std::to_string(k), 60, "x", kStart,
                                         0, 255, static_cast<std::uint16_t>(k + 1));
      Fill(*c, kYearSamples, means[k], 3.0F, static_cast<std::uint32_t>(k + 1));
      c->lowAlarm = means[k] - 5.0F;
      c->highAlarm = means[k] + 5.0F;
      positions.push_back(*c->positions);
      values.push_back(*c->values);
    }
  }

  void Restore() {
    std::size_t k = 0;
    for (DataSetRecord* c : data.ChannelsOf(group)) {
      c->positions = positions[k];
      c->values = values[k];
      c->interval = 60;
      c->startTime = kStart;
      ++k;
    }
    data.FindRecord(group)->interval = 60;
    data.FindRecord(group)->startTime = kStart;
  }
};

Year& TheYear() {
  static Year year;
  return year;
}

// The export's four channels of a million readings each.
struct ExportData {
  std::vector<DataSetRecord> channels;

  ExportData() : channels(4) {
    const char* names[] = {"Temperature", "Humidity", "Current", "Door"};
    const std::uint16_t types[] = {1, 2, 6, 5};
    const char* units[] = {"°C", "%RH", "mA", ""};
    const float means[] = {4.0F, 60.0F, 12.0F, 0.0F};
    for (std::size_t k = 0; k < channels.size(); ++k) {
      DataSetRecord& c = channels[k];
      c.name = names[k];
      c.sensorType = types[k];
      c.unit = units[k];
      c.startTime = kStart;
      c.interval = 60;
      c.lowAlarm = means[k] - 5.0F;
      c.highAlarm = means[k] + 5.0F;
      Fill(c, kExportLines, means[k], 3.0F, static_cast<std::uint32_t>(10 + k));
    }
    for (float& v : *channels[3].values) v = v > 0.0F ? 1.0F : 0.0F;  // a contact
    channels[3].serialNumber = 40123;
  }
};

ExportData& TheExport() {
  static ExportData data;
  return data;
}

// A fresh folder of this run, removed at the end.
const fs::path& Workspace() {
  static const fs::path root = [] {
    std::random_device random;
    const fs::path path =
        fs::temp_directory_path() /
        ("orvantis-bench-export-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    fs::create_directories(path);
    return path;
  }();
  return root;
}

double g_yearPassSeconds = 0.0;
double g_exportPassSeconds = 0.0;

// One pass over the arrays: every float read once into a running sum.
double ReadPass(const std::vector<const std::vector<float>*>& arrays) {
  double sum = 0.0;
  for (const std::vector<float>* a : arrays) {
    for (const float f : *a) sum += f;
  }
  return sum;
}

void BM_ReadFloatsPass(benchmark::State& state) {
  std::vector<const std::vector<float>*> arrays;
  if (state.range(0) == 0) {
    for (const DataSetRecord* c : std::as_const(TheYear().data).ChannelsOf(TheYear().group)) {
      arrays.push_back(&*c->positions);
      arrays.push_back(&*c->values);
    }
  } else {
    arrays.push_back(&*TheExport().channels[0].positions);
    for (const DataSetRecord& c : TheExport().channels) arrays.push_back(&*c.values);
  }
  std::size_t floats = 0;
  for (const auto* a : arrays) floats += a->size();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) benchmark::DoNotOptimize(ReadPass(arrays));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  (state.range(0) == 0 ? g_yearPassSeconds : g_exportPassSeconds) = seconds;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(floats));
  state.counters["floats"] = static_cast<double>(floats);
}

void BM_ResampleGroup(benchmark::State& state) {
  Year& year = TheYear();
  double total = 0.0;
  std::size_t periods = 0;
  for (auto _ : state) {
    year.Restore();
    const auto start = std::chrono::steady_clock::now();
    const bool done = orv::doc::ResampleGroup(year.data, year.group, 600,
                                              orv::analysis::ResampleMethod::kAverage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!done) state.SkipWithError("nothing resampled");
    state.SetIterationTime(seconds);
    total += seconds;
    periods = year.data.ChannelsOf(year.group).front()->positions->size();
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(kYearSamples * kYearChannels));
  state.counters["samples"] = static_cast<double>(kYearSamples * kYearChannels);
  state.counters["periods"] = static_cast<double>(periods);
  if (state.iterations() > 0 && g_yearPassSeconds > 0.0) {
    state.counters["x_read_floor"] =
        total / static_cast<double>(state.iterations()) / g_yearPassSeconds;
  }
}

void BM_ExportMillionLines(benchmark::State& state) {
  const ExportData& data = TheExport();
  std::vector<const DataSetRecord*> columns;
  for (const DataSetRecord& c : data.channels) columns.push_back(&c);
  orv::doc::ExportFormat format;
  format.catalogue = orv::sensors::BuildSensorCatalogue(6);
  const std::string path = (Workspace() / "tmp~0.csv").string();
  std::size_t lines = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const orv::storage::ExportTable table = orv::doc::BuildExportTable(columns, format);
    const orv::storage::ExportResult result = orv::storage::WriteExportFile(table, path);
    if (!result.ok()) state.SkipWithError(result.status.ToString().c_str());
    lines = result.lines;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines));
  state.counters["lines"] = static_cast<double>(lines);
  std::error_code ec;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path, ec)) / 1e6;
  if (state.iterations() > 0 && g_exportPassSeconds > 0.0) {
    state.counters["x_read_floor"] =
        seconds / static_cast<double>(state.iterations()) / g_exportPassSeconds;
  }
}

}  // namespace

// Each floor runs before what it is compared with.
BENCHMARK(BM_ReadFloatsPass)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResampleGroup)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ReadFloatsPass)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(Workspace(), ec);
  return 0;
}
