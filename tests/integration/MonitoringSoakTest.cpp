// Online monitoring of a receiver's 200 units for a long stretch of virtual time, across a
// midnight, through a line that garbles about one frame in a hundred, while units fall silent,
// a battery runs low, a unit reads outside its limits and a unit is set up anew. Afterwards
// every intact transmission reached the document, every sample the document received is in the
// day files (and nothing else is), every day file reads, and the alerts and backups are the ones
// the units' script calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SimRig.h"
#include "analysis/DateTime.h"
#include "analysis/DateTimeFormat.h"
#include "doc/COrvantisDoc.h"
#include "doc/DayFiles.h"
#include "link/SettingsLinkAdapter.h"
#include "notify/MailQueue.h"
#include "sensors/SensorCatalogue.h"
#include "sim/WirelessDevice.h"
#include "storage/AtomicBatch.h"
#include "storage/OrvantisFile.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

namespace fs = std::filesystem;
using link::LinkMessage;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kHourMs = 60 * kMinuteMs;
constexpr int kMaxChannels = link::OnlineRecord::kMaxChannels;
constexpr const char* kPath = "/dev/ttyUSB0";

// Something a unit (1-based) is scripted to do from fromMs until toMs, in line time.
struct Span {
  int unit = 0;
  std::int64_t fromMs = 0;
  std::int64_t toMs = 0;
};

struct SoakPlan {
  int units = 200;
  int interval = 60;  // seconds
  analysis::DateTime start;
  std::int64_t durationMs = 0;
  // Share of frames the line garbles (one byte each). The receiver keeps its check byte, so
  // the link soon holds it to it and drops what the line garbles.
  double corrupt = 0.01;
  std::vector<Span> silences;  // one per unit, each longer than five intervals
  Span alarm;                  // temperatures above the high limit
  Span lowBattery;             // from fromMs on
  Span setup;                  // set up anew at fromMs, then sending every newInterval seconds
  int newInterval = 0;
};

struct SoakFigures {
  int transmissions = 0;
  int garbled = 0;
  int lostAfterGarbled = 0;   // intact frames lost behind a garbled one
  std::int64_t received = 0;  // samples the document was told of
  std::int64_t stored = 0;    // readings in the day files, backups included
  int files = 0;
  double wallSeconds = 0.0;
};

struct NoSiren final : platform::SoundPlayer {
  void StartSiren() override {}
  void StopSiren() override {}
  [[nodiscard]] bool IsSirenPlaying() const override { return false; }
};

// A unit's transmission as it left the receiver, whether the line garbled it, and whether it
// came right behind a garbled frame: a garbled length makes the reader take the next frame into
// the bad one, and its hunt for a lead may then start inside the frame after that.
struct Sent {
  std::int64_t ticks = 0;
  bool intact = true;
  bool afterGarbled = false;
};

// A sample with a value per channel: as the document was told of it (its time on the record's
// grid), or as a day file holds it.
struct Reading {
  std::int64_t ticks = 0;
  std::int32_t interval = 0;
  int channels = 0;
  std::array<float, kMaxChannels> values{};
  bool operator<(const Reading& o) const { return ticks < o.ticks; }
};

std::string TimeOf(std::int64_t ticks) {
  return analysis::FormatTimeOfDay(analysis::DateTime::FromTicks(ticks));
}

// Faults of one kind over all units, told as one failure with the first few cases.
class Findings {
 public:
  explicit Findings(std::string what) : what_(std::move(what)) {}
  void Add(int unit, const std::string& detail) {
    if (++count_ <= 4) examples_ += "\n  unit " + std::to_string(unit) + ": " + detail;
  }
  void Report() const {
    if (count_ > 0) ADD_FAILURE() << what_ << ": " << count_ << " cases" << examples_;
  }

 private:
  std::string what_;
  int count_ = 0;
  std::string examples_;
};

// True when some reading of `in` (sorted) lies less than half an interval from r and carries
// r's values.
bool HasMatch(const std::vector<Reading>& in, const Reading& r) {
  const std::int64_t half = std::int64_t{r.interval} * kTicksPerSecond / 2;
  for (auto it = std::lower_bound(in.begin(), in.end(), Reading{r.ticks - half + 1});
       it != in.end() && it->ticks < r.ticks + half; ++it) {
    if (it->channels == r.channels &&
        std::equal(r.values.begin(), r.values.begin() + r.channels, it->values.begin())) {
      return true;
    }
  }
  return false;
}

class Soak {
 public:
  explicit Soak(const SoakPlan& plan) : plan_(plan) {
    rig_.clock.SetLocalTicks(plan.start.ticks);
    settings_.mail.alertOnLostConnection = 1;
    settings_.mail.alertOnLowBattery = 1;
    settings_.mail.alertOnSensorAlarm = 1;
    alerts_.SetPump([this] { alertTicks_.push_back(rig_.clock.NowLocalTicks()); });
    received_.resize(static_cast<std::size_t>(plan.units) + 1);
    sent_.resize(static_cast<std::size_t>(plan.units) + 1);

    auto o = sim::WirelessDevice::Defaults(sim::WirelessRole::kReceiver, plan.units, plan.interval);
    auto script = [&o](int unit) -> sim::UnitScript& {
      return o.units.at(static_cast<std::size_t>(unit - 1)).script;
    };
    for (const Span& s : plan.silences) script(s.unit).silent.push_back({s.fromMs, s.toMs});
    script(plan.alarm.unit).alarm.push_back({plan.alarm.fromMs, plan.alarm.toMs});
    script(plan.lowBattery.unit).lowBatteryFromMs = plan.lowBattery.fromMs;
    script(plan.setup.unit).setups.push_back({plan.setup.fromMs, plan.newInterval, -1});
    o.onTransmit = [this](const sim::Transmission& t) { OnTransmit(t); };
    auto receiver = std::make_unique<sim::WirelessDevice>(std::move(o));
    receiver_ = receiver.get();
    std::vector<std::unique_ptr<sim::Device>> devices;
    devices.push_back(std::move(receiver));
    sim::FaultOptions faults;
    faults.seed = 11;
    faults.corrupt.probability = plan.corrupt;
    rig_.simPort.AddLine(kPath, std::move(devices), faults);
    line_ = rig_.simPort.Line(kPath);

    rig_.Build(&linkSettings_);
    doc_ = std::make_unique<doc::COrvantisDoc>(doc::COrvantisDoc::Ports{
        *rig_.link, settings_, calibration_, users_, rig_.timers, rig_.clock, rig_.prompt, siren_});
    doc_->StartMonitoring(views_, alerts_);
    rig_.observer->forward = [this](LinkMessage m, int first, int second) {
      if (m == LinkMessage::kOnlineSampleStored) OnSample(first);
      doc_->OnLinkMessage(m, first, second);
    };
  }

  // Scans, monitors until the plan's end and stores what is left, as the program does when it
  // closes.
  void Run() {
    const auto wall = std::chrono::steady_clock::now();
    rig_.link->Start();
    ASSERT_TRUE(rig_.RunScan());
    while (rig_.timers.NowMs() < plan_.durationMs) {
      rig_.timers.AdvanceMs(std::min(kHourMs, plan_.durationMs - rig_.timers.NowMs()));
    }
    doc_->stored().StoreAll(false);
    figures_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    figures_.transmissions = receiver_->transmissions();
  }

  // Each unit's intact transmissions reached the document in order, once each, and nothing
  // else did. A received sample's time lies on its record's grid, within a second of its
  // transmission.
  void CheckTransmissionsReachedTheDocument() {
    constexpr std::int64_t kNear = kTicksPerSecond;
    Findings garbled("garbled transmissions taken as samples");
    Findings phantom("samples no transmission explains");
    Findings lost("intact transmissions that never reached the document");
    for (int u = 1; u <= plan_.units; ++u) {
      const std::vector<Sent>& sent = sent_[static_cast<std::size_t>(u)];
      const std::vector<Reading>& got = received_[static_cast<std::size_t>(u)];
      if (got.empty()) {
        lost.Add(u, "nothing received");
        continue;
      }
      std::size_t s = 0;
      while (s < sent.size() && sent[s].ticks < got.front().ticks - kNear) ++s;
      for (const Reading& r : got) {
        for (; s < sent.size() && sent[s].ticks < r.ticks - kNear; ++s) {
          // A setup change drops the sample still pending under the old setup and the first one
          // sent under the new setup.
          const bool atChange =
              u == plan_.setup.unit && std::abs(sent[s].ticks - Ticks(plan_.setup.fromMs)) <
                                           std::int64_t{plan_.interval} * kTicksPerSecond + kNear;
          if (sent[s].intact && sent[s].afterGarbled) ++figures_.lostAfterGarbled;
          if (sent[s].intact && !atChange && !sent[s].afterGarbled) {
            lost.Add(u, "sent at " + TimeOf(sent[s].ticks));
          }
        }
        if (s == sent.size() || sent[s].ticks > r.ticks + kNear) {
          phantom.Add(u, "received at " + TimeOf(r.ticks));
          continue;
        }
        if (!sent[s].intact) garbled.Add(u, "sent at " + TimeOf(sent[s].ticks));
        ++s;
      }
      // The last one waits in the receiver's pending list; one more may still be on the line.
      const auto after = std::count_if(sent.begin() + static_cast<std::ptrdiff_t>(s), sent.end(),
                                       [](const Sent& x) { return x.intact; });
      if (after > 2) lost.Add(u, std::to_string(after) + " after the last one received");
    }
    garbled.Report();
    phantom.Report();
    lost.Report();
  }

  // Every file in the data folder is a day file that reads; each unit has one per day (and the
  // unit set up anew one backup); the files hold every sample the document received, with its
  // values, at its time, and no reading the document never received.
  void CheckDayFiles() {
    const fs::path data(settings_.dataFolder);
    std::set<std::string> days;
    for (std::int64_t ms = 0; ms < plan_.durationMs; ms += kHourMs) {
      days.insert(doc::DayFileName(analysis::DateTime::FromTicks(Ticks(ms)), ".opd"));
    }
    days.insert(doc::DayFileName(analysis::DateTime::FromTicks(Ticks(plan_.durationMs)), ".opd"));
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      // Each folder keeps the spare its store swaps in next.
      if (!entry.is_regular_file() || entry.path().filename() == storage::AtomicBatch::kSpareName)
        continue;
      ++figures_.files;
      EXPECT_EQ(entry.path().extension(), ".opd") << entry.path();
    }
    Findings absent("samples the document received that are in no day file");
    Findings stray("readings in day files that the document never received");
    for (int u = 1; u <= plan_.units; ++u) {
      SCOPED_TRACE("unit " + std::to_string(u));
      std::vector<Reading> stored;
      EXPECT_EQ(ReadUnitFolder(data / std::to_string(u), stored), days);
      const fs::path backup = data / "Backup" / std::to_string(u);
      if (u == plan_.setup.unit) {
        EXPECT_EQ(ReadUnitFolder(backup, stored).size(), 1u);
      } else {
        EXPECT_FALSE(fs::exists(backup));
      }
      std::sort(stored.begin(), stored.end());
      figures_.stored += static_cast<std::int64_t>(stored.size());
      std::vector<Reading>& got = received_[static_cast<std::size_t>(u)];
      std::sort(got.begin(), got.end());
      for (const Reading& r : got) {
        ++figures_.received;
        if (!HasMatch(stored, r)) absent.Add(u, "received at " + TimeOf(r.ticks));
      }
      for (const Reading& r : stored) {
        if (!HasMatch(got, r)) stray.Add(u, "stored at " + TimeOf(r.ticks));
      }
    }
    absent.Report();
    stray.Report();
  }

  // The alerts are exactly those of the script, and the units end as they should.
  void CheckEvents() {
    const std::deque<std::string>& queued = alerts_.queued();
    auto times = [&](const std::string& part1, const std::string& part2) {
      std::vector<std::int64_t> at;
      for (std::size_t i = 0; i < queued.size(); ++i) {
        const auto p = queued[i].find(part1);
        if (p != std::string::npos && queued[i].find(part2, p + part1.size()) != std::string::npos)
          at.push_back(alertTicks_.at(i));
      }
      return at;
    };
    Findings alerts("alerts other than the script's");
    auto expect = [&](int unit, const std::vector<std::int64_t>& at, std::size_t count,
                      const char* what) {
      if (at.size() == count) return;
      std::string when;
      for (std::int64_t t : at) {
        when += ' ';
        when += TimeOf(t);
      }
      alerts.Add(unit, std::string(what) + " " + std::to_string(at.size()) + " times (want " +
                           std::to_string(count) + "):" + when);
    };
    std::set<int> silent;
    for (const Span& s : plan_.silences) silent.insert(s.unit);
    std::size_t expected = 0;
    for (int u = 1; u <= plan_.units; ++u) {
      SCOPED_TRACE("unit " + std::to_string(u));
      std::string name = "(";
      name += std::to_string(u) + ")";
      const std::size_t quiet = silent.count(u);
      expect(u, times(name + " - ", "Stopped sending data"), quiet, "stopped sending");
      expect(u, times(name + " - ", "Cradle is back online"), quiet, "back online");
      EXPECT_EQ(receiver_->counts(static_cast<std::size_t>(u - 1)).silences,
                static_cast<int>(quiet));
      const std::size_t low = u == plan_.lowBattery.unit ? 1 : 0;
      expect(u, times(name + " - ", "Low battery level"), low, "low battery");
      const std::size_t alarm = u == plan_.alarm.unit ? 1 : 0;
      expect(u, times(name + ", ", " - High : "), alarm, "high alarm");
      expect(u, times(name + ", ", " - Low : "), 0, "low alarm");
      expect(u, times("Alarm is off : ", name + ", "), alarm, "alarm off");
      expected += 2 * quiet + low + 2 * alarm;
      const doc::UnitState& state = doc_->monitor()->state(u);
      EXPECT_EQ(state.linkState, low != 0 ? doc::UnitState::kInAlarm : doc::UnitState::kOnline);
    }
    alerts.Report();
    EXPECT_EQ(queued.size(), expected);
    const auto setupIndex = static_cast<std::size_t>(plan_.setup.unit - 1);
    EXPECT_EQ(receiver_->counts(setupIndex).setupChanges, 1);
    EXPECT_EQ(rig_.observer->Count(LinkMessage::kCradleSetupChanged, 0, 0), 1);
    EXPECT_GT(receiver_->counts(static_cast<std::size_t>(plan_.alarm.unit - 1)).alarmSent, 0);
    for (const auto& shown : rig_.prompt.shown()) ADD_FAILURE() << "shown: " << shown.text;
  }

  [[nodiscard]] const SoakFigures& figures() const { return figures_; }

 private:
  [[nodiscard]] std::int64_t Ticks(std::int64_t lineMs) const {
    return plan_.start.ticks + lineMs * (kTicksPerSecond / 1000);
  }

  void OnTransmit(const sim::Transmission& t) {
    const sim::FaultInjector& faults = line_->faults();
    const bool garbled = !faults.log().empty() && faults.log().back().frame == faults.frames();
    figures_.garbled += garbled ? 1 : 0;
    sent_.at(t.unit + 1).push_back({Ticks(t.atUs / 1000), !garbled, sinceGarbled_ <= 2});
    sinceGarbled_ = garbled ? 1 : sinceGarbled_ + 1;
  }

  void OnSample(int unit) {
    const link::OnlineRecord& r = rig_.link->online().Record(unit);
    if (unit < 1 || unit > plan_.units || !r.InUse() || r.channels[0].sampleNumbers.empty()) {
      ADD_FAILURE() << "sample of unit " << unit << " without a record";
      return;
    }
    Reading got;
    got.interval = r.interval;
    got.ticks = r.firstSampleTime.ticks +
                std::llround(r.channels[0].sampleNumbers.back()) * r.interval * kTicksPerSecond;
    got.channels = r.channelCount;
    for (std::size_t k = 0; k < static_cast<std::size_t>(r.channelCount); ++k) {
      got.values[k] = static_cast<float>(r.channels[k].values.back());
    }
    received_[static_cast<std::size_t>(unit)].push_back(got);
  }

  // Appends the readings of every day file in folder to `into`; returns the files' names.
  static std::set<std::string> ReadUnitFolder(const fs::path& folder, std::vector<Reading>& into) {
    std::set<std::string> names;
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file() || entry.path().filename() == storage::AtomicBatch::kSpareName)
        continue;
      names.insert(entry.path().filename().string());
      storage::DataFileContents file;
      const storage::DataFileStatus read = storage::COrvantisFile::Load(entry.path(), file);
      EXPECT_TRUE(read.ok()) << entry.path() << ": " << read.status.ToString();
      std::vector<const storage::DataSetRecord*> channels;
      for (const storage::DataSetRecord& r : file.records) {
        if (!r.IsGroup() && r.values) channels.push_back(&r);
      }
      if (channels.empty()) continue;
      const storage::DataSetRecord& first = *channels.front();
      for (std::size_t i = 0; i < first.positions->size(); ++i) {
        Reading reading;
        reading.interval = first.interval;
        const double seconds = static_cast<double>((*first.positions)[i]) * first.interval;
        reading.ticks = first.startTime.ticks + std::llround(seconds) * kTicksPerSecond;
        reading.channels = static_cast<int>(std::min<std::size_t>(channels.size(), kMaxChannels));
        for (std::size_t k = 0; k < static_cast<std::size_t>(reading.channels); ++k) {
          const storage::DataSetRecord& c = *channels[k];
          // Every channel of a unit holds a value at each of the first channel's positions.
          EXPECT_TRUE(i < c.positions->size() && (*c.positions)[i] == (*first.positions)[i] &&
                      i < c.values->size())
              << entry.path() << " channel " << k << " reading " << i;
          if (i < c.values->size()) reading.values[k] = (*c.values)[i];
        }
        into.push_back(reading);
      }
    }
    return names;
  }

  SoakPlan plan_;
  orv::test::TempDir dir_;
  settings::CSettings settings_{dir_.path().string(), sensors::BuildSensorCatalogue(6),
                                analysis::DateTime::FromTicks(plan_.start.ticks)};
  SimRig rig_;
  link::SettingsLinkAdapter linkSettings_{settings_};
  sensors::CSensorCalibration calibration_;
  sensors::CSensorsDefinition users_;
  NoSiren siren_;
  doc::NoMonitorViews views_;
  notify::MailQueue alerts_;
  std::vector<std::int64_t> alertTicks_;  // when each queued alert was queued
  std::unique_ptr<doc::COrvantisDoc> doc_;
  sim::WirelessDevice* receiver_ = nullptr;
  sim::LineEngine* line_ = nullptr;
  std::vector<std::vector<Reading>> received_;
  std::vector<std::vector<Sent>> sent_;
  int sinceGarbled_ = 3;  // frames on the line since the last garbled one
  SoakFigures figures_;
};

void RunAndCheck(const SoakPlan& plan, const char* label) {
  Soak soak(plan);
  ASSERT_NO_FATAL_FAILURE(soak.Run());
  soak.CheckTransmissionsReachedTheDocument();
  soak.CheckDayFiles();
  soak.CheckEvents();
  const SoakFigures& f = soak.figures();
  std::printf(
      "[ soak     ] %s: %d transmissions (%d garbled on the line, %d lost behind those), %lld "
      "samples received, %lld readings stored, %d files, %.1f s wall time\n",
      label, f.transmissions, f.garbled, f.lostAfterGarbled, static_cast<long long>(f.received),
      static_cast<long long>(f.stored), f.files, f.wallSeconds);
}

// 23:30 local; both runs cross midnight.
analysis::DateTime SoakStart() { return analysis::DateTime::FromFields(2026, 3, 14, 23, 30, 0); }

TEST(MonitoringSoakTest, TwoHundredUnitsAcrossMidnightKeepEverySampleAndEvent) {
  SoakPlan plan;
  plan.start = SoakStart();
  plan.interval = 60;
  plan.durationMs = 50 * kMinuteMs;
  // Eight to eleven intervals each; unit 88 is silent over midnight.
  plan.silences = {{17, 5 * kMinuteMs, 13 * kMinuteMs},
                   {88, 25 * kMinuteMs, 36 * kMinuteMs},
                   {150, 33 * kMinuteMs, 41 * kMinuteMs}};
  plan.alarm = {9, 8 * kMinuteMs, 14 * kMinuteMs};
  plan.lowBattery = {5, 10 * kMinuteMs, 0};
  plan.setup = {42, 20 * kMinuteMs, 0};
  plan.newInterval = 120;
  RunAndCheck(plan, "200 units, 60 s, 50 min");
}

// Two days of 200 units sending every 10 s; `make soak` runs it (ORV_SOAK=long).
TEST(MonitoringSoakTest, LongTwoHundredUnitsTwoDays) {
  const char* soak = std::getenv("ORV_SOAK");
  if (soak == nullptr || std::string(soak) != "long") GTEST_SKIP() << "set ORV_SOAK=long";
  SoakPlan plan;
  plan.start = SoakStart();
  plan.interval = 10;
  plan.durationMs = 48 * kHourMs;
  plan.silences = {{17, 1 * kHourMs, 1 * kHourMs + 2 * kMinuteMs},
                   {88, 29 * kMinuteMs, 32 * kMinuteMs},
                   {150, 30 * kHourMs, 30 * kHourMs + 10 * kMinuteMs}};
  plan.alarm = {9, 2 * kHourMs, 2 * kHourMs + 5 * kMinuteMs};
  plan.lowBattery = {5, 3 * kHourMs, 0};
  plan.setup = {42, 10 * kHourMs, 0};
  plan.newInterval = 20;
  RunAndCheck(plan, "200 units, 10 s, 48 h");
}

}  // namespace
}  // namespace orv::integration
