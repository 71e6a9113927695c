// The stored data of online monitoring on a real disk:
//  - BM_StoreAll200Units: the periodic (15-minute) store of 200 online units, each with three
//    channels holding a full day of one-minute readings: 200 day files rewritten atomically.
//    Beside it, the same store with the flushes to the disk left out, the floor of what the
//    rest of the store costs.
//  - BM_OpenStoredYear: reopening 365 day files of one unit with four channels of one-minute
//    readings (about 2.1 million samples) into an empty list.
//  - BM_ReadYearBytes: the floor beside it, reading the same 365 files' bytes and nothing else.
//  - BM_FillYearArrays: the second floor, writing the year's samples into freshly allocated
//    arrays of their final size: what the memory of the result costs on this machine.
// Counters give the bytes each store writes, where a store's time goes (the file operations
// are timed as they pass to the real file system), and the memory the samples take: 200 units
// with a full day each, and the opened year. Files live in a fresh folder under the system's
// temporary folder, removed when the program ends. All figures are wall-clock: the stores wait
// for the disk.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include "analysis/DateTime.h"
#include "doc/DataSetList.h"
#include "doc/DayFiles.h"
#include "doc/StoredData.h"
#include "platform/FakeClock.h"
#include "platform/ScriptedPrompt.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "storage/AtomicBatch.h"
#include "storage/DataSetRecord.h"
#include "storage/FileIo.h"
#include "storage/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using orv::analysis::DateTime;
using orv::doc::DataSetList;
using orv::doc::StoredData;
using orv::storage::DataSetRecord;

constexpr int kUnits = 200;
constexpr int kReadingsPerDay = 1440;  // one a minute
constexpr std::uint16_t kInterval = 60;
constexpr int kYearDays = 365;
constexpr int kYearUnit = 7;
constexpr std::size_t kYearChannels = 4;
constexpr double kTwoPi = 6.283185307179586;
constexpr std::size_t kYearReadings = std::size_t{kYearDays} * kReadingsPerDay;  // per channel

std::int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return DateTime::FromFields(year, month, day, hour, minute, second).ticks;
}

// The day the stores write: its readings start at 00:00, the store runs at its end.
const std::int64_t kStoreDay = At(2007, 4, 23);
const std::int64_t kStoreTime = At(2007, 4, 23, 23, 59, 30);
// The year that is reopened: 2006-01-01 .. 2006-12-31.
constexpr int kYear = 2006;

// A fresh folder of this run, removed by main when every benchmark is done.
const fs::path& Workspace() {
  static const fs::path root = [] {
    std::random_device random;
    const fs::path path =
        fs::temp_directory_path() /
        ("orvantis-bench-storage-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
    fs::create_directories(path / "home");
    return path;
  }();
  return root;
}

void RemoveWorkspace() {
  std::error_code ec;
  fs::remove_all(Workspace(), ec);
}

// Settings whose data folder is `dataFolder` inside the workspace: data files on, text files off.
std::unique_ptr<orv::settings::CSettings> MakeSettings(const std::string& dataFolder) {
  auto settings = std::make_unique<orv::settings::CSettings>((Workspace() / "home").string() + "/",
                                                             orv::sensors::BuildSensorCatalogue(6),
                                                             DateTime::FromTicks(kStoreTime));
  settings->dataFolder = (Workspace() / dataFolder).string() + "/";
  settings->saveDataFiles = 1;
  settings->saveTextFiles = 0;
  return settings;
}

struct ChannelKind {
  const char* name;
  const char* unit;
  std::uint16_t sensorType;
  float mean;
  float swing;  // daily amplitude
};

constexpr ChannelKind kKinds[] = {
    {"Temp.", "°C", 1, 21.0F, 3.0F},       // internal temperature
    {"Humidity", "%RH", 2, 45.0F, 12.0F},  // humidity
    {"External", "°C", 4, 4.0F, 1.5F},     // external probe, e.g. in a cold room
    {"Current", "mA", 6, 12.0F, 6.0F},     // current loop, 4 .. 20 mA
};

// A day of one-minute readings of a channel: a daily wave plus a little noise.
void FillDay(const ChannelKind& kind, std::mt19937& rng, std::vector<float>& positions,
             std::vector<float>& values) {
  std::normal_distribution<float> noise(0.0F, kind.swing * 0.02F);
  positions.resize(kReadingsPerDay);
  values.resize(kReadingsPerDay);
  for (int i = 0; i < kReadingsPerDay; ++i) {
    const double phase = kTwoPi * i / kReadingsPerDay;
    positions[static_cast<std::size_t>(i)] = static_cast<float>(i);
    values[static_cast<std::size_t>(i)] =
        kind.mean + kind.swing * static_cast<float>(std::sin(phase)) + noise(rng);
  }
}

// An online unit's group as the monitor makes it, with `channels` channels of a full day.
std::uint32_t AddUnitGroup(DataSetList& list, int unit, std::size_t channels, std::int64_t dayStart,
                           std::mt19937& rng) {
  DataSetRecord* group =
      list.AddGroup("Cold room " + std::to_string(unit) + "(" + std::to_string(unit) + ")");
  group->comment = "Cold room " + std::to_string(unit);
  group->unitIdentifier = static_cast<std::uint8_t>(unit);
  group->interval = kInterval;
  group->startTime = DateTime::FromTicks(dayStart);
  group->serialNumber = 1000000U + static_cast<std::uint32_t>(unit);
  group->batteryVoltage = 3.6F;
  const std::uint32_t id = group->id;
  for (std::size_t k = 0; k < channels; ++k) {
    const ChannelKind& kind = kKinds[k];
    std::vector<float> positions;
    std::vector<float> values;
    FillDay(kind, rng, positions, values);
    DataSetRecord* c =
        list.AddChannel(id, std::move(positions), std::move(values), kind.name, kInterval,
                        kind.unit, DateTime::FromTicks(dayStart), -1, 255, kind.sensorType);
    c->unitIdentifier = static_cast<std::uint8_t>(unit);
    c->comment = "Cold room " + std::to_string(unit);
    c->serialNumber = 1000000U + static_cast<std::uint32_t>(unit);
    c->lowAlarm = kind.mean - 2.0F * kind.swing;
    c->highAlarm = kind.mean + 2.0F * kind.swing;
  }
  return id;
}

// Bytes the sample arrays of the list hold (capacity, not size: what the heap gives them).
std::size_t ArrayBytes(const DataSetList& list) {
  std::size_t bytes = 0;
  for (const auto& r : list.records()) {
    if (r->positions) bytes += r->positions->capacity() * sizeof(float);
    if (r->values) bytes += r->values->capacity() * sizeof(float);
  }
  return bytes;
}

// Bytes of the records themselves and their texts, on top of the arrays.
std::size_t RecordBytes(const DataSetList& list) {
  std::size_t bytes = 0;
  for (const auto& r : list.records()) {
    bytes += sizeof(DataSetRecord);
    for (const std::string* s : {&r->unit, &r->name, &r->comment, &r->sourcePath}) {
      if (s->capacity() > 15) bytes += s->capacity() + 1;
    }
  }
  return bytes;
}

// Resident memory of the process, for the growth a list causes.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Minor page faults of the process so far: fresh memory touched for the first time.
long MinorFaults() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

std::uintmax_t FolderBytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The folders' spares are last store's files, not part of what a store writes.
    if (it->is_regular_file(ec) && it->path().filename() != orv::storage::AtomicBatch::kSpareName)
      bytes += it->file_size(ec);
  }
  return bytes;
}

// The real file system, timing each operation on its way through; with flush off, the two
// flushes are left out (the floor: the same files written without waiting for the disk).
class TimedFileSystem final : public orv::storage::FileSystem {
 public:
  explicit TimedFileSystem(bool flush) : flush_(flush) {}

  double createSeconds = 0.0;  // create, write and close of the temporary file
  double syncSeconds = 0.0;
  double renameSeconds = 0.0;
  double syncFolderSeconds = 0.0;

  orv::platform::Status CreateNew(const std::string& path, Handle& handle) override {
    return Timed(createSeconds, [&] { return real_.CreateNew(path, handle); });
  }
  orv::platform::Status OpenToOverwrite(const std::string& path, Handle& handle) override {
    return Timed(createSeconds, [&] { return real_.OpenToOverwrite(path, handle); });
  }
  orv::platform::Status Truncate(Handle handle, std::uint64_t size) override {
    return Timed(createSeconds, [&] { return real_.Truncate(handle, size); });
  }
  orv::platform::Status WriteAll(Handle handle, std::span<const std::uint8_t> bytes) override {
    return Timed(createSeconds, [&] { return real_.WriteAll(handle, bytes); });
  }
  orv::platform::Status Sync(Handle handle) override {
    if (!flush_) return {};
    return Timed(syncSeconds, [&] { return real_.Sync(handle); });
  }
  orv::platform::Status Close(Handle handle) override {
    return Timed(createSeconds, [&] { return real_.Close(handle); });
  }
  orv::platform::Status Rename(const std::string& from, const std::string& to) override {
    return Timed(renameSeconds, [&] { return real_.Rename(from, to); });
  }
  orv::platform::Status Exchange(const std::string& first, const std::string& second,
                                 bool& unavailable) override {
    return Timed(renameSeconds, [&] { return real_.Exchange(first, second, unavailable); });
  }
  orv::platform::Status Remove(const std::string& path) override { return real_.Remove(path); }
  orv::platform::Status SyncFolder(const std::string& folder) override {
    if (!flush_) return {};
    return Timed(syncFolderSeconds, [&] { return real_.SyncFolder(folder); });
  }
  orv::platform::Status SyncFileSystems(std::span<const std::string> folders) override {
    if (!flush_) return {};
    return Timed(syncSeconds, [&] { return real_.SyncFileSystems(folders); });
  }

  void Reset() { createSeconds = syncSeconds = renameSeconds = syncFolderSeconds = 0.0; }
  [[nodiscard]] double Total() const {
    return createSeconds + syncSeconds + renameSeconds + syncFolderSeconds;
  }

 private:
  template <typename Op>
  static orv::platform::Status Timed(double& into, Op op) {
    const auto begin = std::chrono::steady_clock::now();
    orv::platform::Status st = op();
    into += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return st;
  }

  bool flush_;
  orv::storage::FileSystem& real_ = orv::storage::FileSystem::Posix();
};

void StoreAll200Units(benchmark::State& state, bool flush) {
  const std::size_t residentBefore = ResidentBytes();
  DataSetList list;
  std::mt19937 rng(20070423);
  for (int unit = 1; unit <= kUnits; ++unit) AddUnitGroup(list, unit, 3, kStoreDay, rng);
  const std::size_t residentAfter = ResidentBytes();

  const std::string dataFolder = flush ? "store" : "store-unflushed";
  auto settings = MakeSettings(dataFolder);
  orv::platform::FakeClock clock(kStoreTime);
  orv::platform::ScriptedPrompt prompt;
  TimedFileSystem files(flush);
  StoredData store(list, *settings, clock, prompt, files);

  // The first store of the day makes the folders and files; the measured ones replace them.
  store.StoreAll(false);
  if (!prompt.shown().empty()) {
    state.SkipWithError(("the store failed: " + prompt.shown().front().text).c_str());
    return;
  }
  const std::uintmax_t bytesWritten = FolderBytes(Workspace() / dataFolder);

  files.Reset();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    store.StoreAll(false);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }

  if (!prompt.shown().empty()) {
    state.SkipWithError(("a store failed: " + prompt.shown().front().text).c_str());
    return;
  }
  const auto perStoreMs = [&](double s) {
    return state.iterations() > 0 ? s * 1e3 / static_cast<double>(state.iterations()) : 0.0;
  };
  state.SetItemsProcessed(state.iterations() * kUnits);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytesWritten));
  state.counters["bytes_written"] = static_cast<double>(bytesWritten);
  // Milliseconds per store: writing the temporary files (the folders' spares), flushing the
  // disk (before and after the swaps), swapping them into place, flushing single folders (none
  // in a batch), and everything else (copying the readings to write, encoding them, making
  // sure the folders exist).
  state.counters["ms_write"] = perStoreMs(files.createSeconds);
  state.counters["ms_flush_file"] = perStoreMs(files.syncSeconds);
  state.counters["ms_rename"] = perStoreMs(files.renameSeconds);
  state.counters["ms_flush_folder"] = perStoreMs(files.syncFolderSeconds);
  state.counters["ms_rest"] = perStoreMs(seconds - files.Total());
  if (flush) {
    state.counters["day_array_MB"] = static_cast<double>(ArrayBytes(list)) / 1e6;
    state.counters["day_records_MB"] = static_cast<double>(RecordBytes(list)) / 1e6;
    state.counters["day_rss_growth_MB"] =
        static_cast<double>(residentAfter > residentBefore ? residentAfter - residentBefore : 0) /
        1e6;
  }
}

void BM_StoreAll200Units(benchmark::State& state) { StoreAll200Units(state, true); }
void BM_StoreAll200UnitsUnflushed(benchmark::State& state) { StoreAll200Units(state, false); }

// The 365 day files of one unit, written once by the store itself, a day at a time (without
// the flushes, which only make the preparation slow).
struct YearFiles {
  std::unique_ptr<orv::settings::CSettings> settings;
  std::vector<std::string> paths;
  std::uintmax_t bytes = 0;
  std::string error;
};

const YearFiles& Year() {
  static const YearFiles year = [] {
    YearFiles y;
    y.settings = MakeSettings("year");
    DataSetList list;
    orv::platform::FakeClock clock;
    orv::platform::ScriptedPrompt prompt;
    TimedFileSystem files(false);
    StoredData store(list, *y.settings, clock, prompt, files);
    std::mt19937 rng(2006);
    const std::uint32_t id = AddUnitGroup(list, kYearUnit, kYearChannels, At(kYear, 1, 1), rng);
    for (int d = 0; d < kYearDays; ++d) {
      const DateTime day = DateTime::FromFields(kYear, 1, 1 + d);
      list.FindRecord(id)->startTime = day;
      std::size_t k = 0;
      for (DataSetRecord* c : list.ChannelsOf(id)) {
        c->startTime = day;
        FillDay(kKinds[k++], rng, *c->positions, *c->values);
      }
      clock.SetLocalTicks(DateTime::FromFields(kYear, 1, 1 + d, 23, 59, 30).ticks);
      if (!store.StoreGroup(id, false, false)) {
        y.error = "the store of day " + std::to_string(d + 1) + " failed";
        return y;
      }
      const std::string path = store.UnitDataFolder(kYearUnit, false) +
                               orv::doc::DayFileName(day, orv::doc::kDataFileExtension);
      if (path != store.UnitDataFolder(kYearUnit, false) +
                      store.TodayFileName(orv::doc::kDataFileExtension)) {
        y.error = "unexpected day file name " + path;
        return y;
      }
      y.paths.push_back(path);
      y.bytes += fs::file_size(path);
    }
    return y;
  }();
  return year;
}

// Seconds one pass of each floor took in this run; 0 when it did not run.
double g_yearReadSeconds = 0.0;
double g_yearFillSeconds = 0.0;

void BM_ReadYearBytes(benchmark::State& state) {
  const YearFiles& year = Year();
  if (!year.error.empty()) {
    state.SkipWithError(year.error.c_str());
    return;
  }
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    std::size_t total = 0;
    for (const std::string& path : year.paths) {
      const orv::storage::FileReadResult file = orv::storage::ReadWholeFile(path);
      total += file.bytes.size();
      benchmark::DoNotOptimize(file.bytes.data());
    }
    if (total != year.bytes) {
      state.SkipWithError("a day file was not read whole");
      break;
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
  if (state.iterations() > 0) {
    g_yearReadSeconds = elapsed.count() / static_cast<double>(state.iterations());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(year.bytes));
  state.counters["files"] = static_cast<double>(year.paths.size());
}

void BM_FillYearArrays(benchmark::State& state) {
  long faults = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    const long faultsBefore = MinorFaults();
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::vector<float>> arrays;
    for (std::size_t a = 0; a < 2 * kYearChannels; ++a) {
      std::vector<float>& array = arrays.emplace_back(kYearReadings);
      for (std::size_t i = 0; i < kYearReadings; ++i) array[i] = static_cast<float>(i);
    }
    benchmark::DoNotOptimize(arrays.back().data());
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    faults += MinorFaults() - faultsBefore;
    state.PauseTiming();
    arrays = {};
    state.ResumeTiming();
  }
  if (state.iterations() > 0) g_yearFillSeconds = seconds / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(2 * kYearChannels * kYearReadings * 4));
  state.counters["page_faults"] =
      benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

void BM_OpenStoredYear(benchmark::State& state) {
  const YearFiles& year = Year();
  if (!year.error.empty()) {
    state.SkipWithError(year.error.c_str());
    return;
  }
  DataSetList list;
  orv::platform::FakeClock clock;
  orv::platform::ScriptedPrompt prompt;
  StoredData store(list, *year.settings, clock, prompt);
  const DateTime first = DateTime::FromFields(kYear, 1, 1);
  const DateTime last = DateTime::FromFields(kYear, 12, 31);
  constexpr std::size_t kExpected = kYearReadings;

  std::size_t arrayBytes = 0;
  double seconds = 0.0;
  long faults = 0;
  for (auto _ : state) {
    const long faultsBefore = MinorFaults();
    const auto begin = std::chrono::steady_clock::now();
    const std::uint32_t groupId = store.OpenStored(kYearUnit, first, last, false);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    seconds += elapsed.count();
    faults += MinorFaults() - faultsBefore;

    state.PauseTiming();
    const std::vector<const DataSetRecord*> channels = std::as_const(list).ChannelsOf(groupId);
    bool whole = groupId != 0 && channels.size() == kYearChannels;
    for (const DataSetRecord* c : channels) {
      whole = whole && c->positions && c->values && c->positions->size() == kExpected &&
              c->values->size() == kExpected &&
              c->positions->back() == static_cast<float>(kExpected - 1);
    }
    if (!whole) {
      state.SkipWithError("the opened group does not hold 365 x 1440 readings per channel");
      break;
    }
    arrayBytes = ArrayBytes(list);
    store.ClearOpenedGroups();
    list.RemoveAll();
    state.ResumeTiming();
  }

  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(year.bytes));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kExpected) *
                          static_cast<std::int64_t>(kYearChannels));
  state.counters["file_bytes"] = static_cast<double>(year.bytes);
  state.counters["year_array_MB"] = static_cast<double>(arrayBytes) / 1e6;
  state.counters["page_faults"] =
      benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
  if (state.iterations() > 0) {
    const double perOpen = seconds / static_cast<double>(state.iterations());
    if (g_yearReadSeconds > 0.0) state.counters["x_read_floor"] = perOpen / g_yearReadSeconds;
    if (g_yearFillSeconds > 0.0) state.counters["x_fill_floor"] = perOpen / g_yearFillSeconds;
  }
}

}  // namespace

BENCHMARK(BM_StoreAll200Units)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StoreAll200UnitsUnflushed)->Unit(benchmark::kMillisecond)->UseRealTime();
// The floors first: the open reports its time as a multiple of each.
BENCHMARK(BM_ReadYearBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillYearArrays)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenStoredYear)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  RemoveWorkspace();
  return 0;
}
