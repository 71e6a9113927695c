// The setup's command lists for each logger generation and cradle kind, what OK changes
// besides the logger, and the timer starts of an auto setup.
#include "doc/LoggerSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/link/LinkRig.h"
#include "doc/AutoSetup.h"
#include "doc/COrvantisDoc.h"
#include "sensors/SensorCatalogue.h"
#include "support/TempDir.h"
#include "ui/SetupDialogTexts.h"

namespace orv::doc {
namespace {

using link::test::LinkRig;
using orv::test::Bytes;
namespace ct = link::command_type;

struct NoSiren final : platform::SoundPlayer {
  void StartSiren() override {}
  void StopSiren() override {}
  [[nodiscard]] bool IsSirenPlaying() const override { return false; }
};
struct NoAlerts final : AlertQueue {
  void QueueMail(const std::string&) override {}
  void StartMailPump() override {}
};
// Counts StoreGroup calls by their backup flag, and counts StoreToBackup as a backup, so a test
// can tell which path ran.
struct Store final : DayStore {
  bool ContinueToday(storage::DataSetRecord&,
                     const std::vector<storage::DataSetRecord*>&) override {
    return false;
  }
  bool StoreGroup(std::uint32_t, bool, bool toBackup) override {
    (toBackup ? backups : stores)++;
    return true;
  }
  void StoreAll(bool) override {}
  void StoreToBackup(std::uint32_t) override { ++backups; }
  int stores = 0;
  int backups = 0;
};
// Records the units removed from the monitor and ignores the other notifications.
struct Views final : MonitorViews {
  void UnitOnline(int, const storage::DataSetRecord&) override {}
  void UnitMarked(int, bool) override {}
  void UnitReadings(int, const std::string&) override {}
  void UnitEvaluated(int, int) override {}
  void UnitRemoved(int unit) override { removed.push_back(unit); }
  std::vector<int> removed;
};
struct Forward final : link::LinkListener {
  void OnLinkMessage(link::LinkMessage m, int a, int b) override {
    // Messages that arrive while no document is set are dropped.
    if (doc != nullptr) doc->OnLinkMessage(m, a, b);
  }
  COrvantisDoc* doc = nullptr;
};

class LoggerSetupTest : public ::testing::Test {
 protected:
  LoggerSetupTest() {
    // Monitoring starts before the listener is connected, so link messages only reach a document
    // that is already monitoring.
    doc.StartMonitoring(views, alerts, &store);
    forward.doc = &doc;
    rig.link.SetListener(&forward);
  }
  // The logger's status as the link decoded it, and the cradle it sits in (kind -1: none).
  void Logger(double firmware, int cradleKind) {
    link::LoggerStatusRecord& l = rig.link.deviceStatus().logger();
    // Serial 4711 below is the number that TakeAccepted later looks up in the calibration records.
    l.firmwareVersion = firmware;
    l.serialNumber = 4711;
    l.comment = "Cold room";
    l.humidityFitted = true;
    if (cradleKind < 0) return;
    static constexpr std::size_t kLength[] = {49, 61, 64, 64, 131};
    // The body length is taken from kLength by cradle kind, so only kinds 0 to 4 can be passed.
    // Kind -1 returns above, before the table is read.
    Bytes body(kLength[cradleKind], 0);
    body[0] = 9;
    rig.link.deviceStatus().TakeCradleStatus(static_cast<std::uint8_t>(cradleKind << 4 | 2),
                                             cradleKind, body, Now(), false);
    rig.link.SetCradleFound(true);
  }
  // cradleKind is read from the link's cradle record, so this must be called after Logger.
  ui::SetupValues Values(bool cradle) const {
    ui::SetupValues v;
    v.sensors = {1, 2};
    v.interval = 120;
    // Traced through the expected limits, the six levels pair up as external low and high,
    // humidity low and high, and temperature low and high.
    v.levels = {10, 20, 30, 40, 50, 60};
    v.commentBox = "Cellar";
    v.runNow = true;
    v.startTime = analysis::DateTime::FromFields(2026, 5, 1, 8, 0, 0);
    v.cradle = cradle;
    v.cradleKind = rig.link.cradleRecord().kind;
    v.cradleId = 12;
    v.cradleAlarmBytes = {0xC2, 3, 8, 0, 17, 30};
    return v;
  }
  // Lists the command types in queue order, which is how the lists are compared.
  std::vector<int> Queued() const {
    std::vector<int> types;
    for (const link::CommandRecord& r : rig.link.queue().pending()) types.push_back(r.type);
    return types;
  }
  analysis::DateTime Now() const {
    return analysis::DateTime::FromTicks(rig.clock.NowLocalTicks());
  }

  orv::test::TempDir dir;
  LinkRig rig;
  settings::CSettings settings{dir.path().string(), sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromFields(2026, 12, 13)};
  sensors::CSensorCalibration calibration;
  sensors::CSensorsDefinition users;
  NoSiren siren;
  NoAlerts alerts;
  Store store;
  Views views;
  Forward forward;
  COrvantisDoc doc{
      {rig.link, settings, calibration, users, rig.timers, rig.clock, rig.prompt, siren}};
  LoggerSetup setup{
      {rig.link, settings, calibration, users, &doc, rig.prompt, storage::FileSystem::Posix()}};
};

TEST_F(LoggerSetupTest, CommandListsByGenerationAndCradle) {
  struct Case {
    const char* name;
    double firmware;
    int cradleKind;
    bool timer;
    bool cyclic;
    bool fahrenheit;
    std::vector<int> types;
  };
  // Every list opens with: look for a cradle, status, wake-up, status.
  const std::vector<int> head = {ct::kLookForCradle, ct::kGetStatus, ct::kWakeUp, ct::kGetStatus};
  // Loggers of firmware 10 and above are the Pro cases; their lists leave out the separate
  // comment, unit and level commands. Loggers of 6 to 7.x in a cradle add a second cradle search.
  // In the oldest cradle kind, the cradle setup is sent as separate ID, comment, sensors and level
  // commands. Among these cases, a daily download reset appears only where a 6-7.x logger in a
  // cradle runs cyclic.
  const Case cases[] = {
      {"oldest, alone, run",
       5.0,
       -1,
       false,
       false,
       false,
       {ct::kStop, ct::kComment, ct::kSetup, ct::kCelsius, ct::kAlarmLevels, ct::kRun}},
      {"6-7.x in a kind-2 cradle, timer and cyclic",
       7.2,
       2,
       true,
       true,
       false,
       {ct::kStop, ct::kComment, ct::kSetup, ct::kCelsius, ct::kAlarmLevels, ct::kLookForCradle,
        ct::kResetDailyDownload, ct::kCradleSetup, ct::kTimerRun, ct::kTimerCyclicRun}},
      {"6-7.x in the oldest cradle, cyclic, Fahrenheit",
       6.0,
       0,
       false,
       true,
       true,
       {ct::kStop, ct::kComment, ct::kSetup, ct::kFahrenheit, ct::kAlarmLevels, ct::kLookForCradle,
        ct::kResetDailyDownload, ct::kCradleId, ct::kCradleComment, ct::kCradleSensors,
        ct::kCradleAlarmLevels, ct::kCyclicRun}},
      {"6-7.x in a kind-4 cradle, timer",
       7.6,
       4,
       true,
       false,
       false,
       {ct::kStop, ct::kComment, ct::kSetup, ct::kCelsius, ct::kAlarmLevels, ct::kLookForCradle,
        ct::kCradleSetup, ct::kTimerRun}},
      {"Pro alone", 10.0, -1, false, true, false, {ct::kStop, ct::kSetup}},
      {"Pro in a kind-4 cradle",
       13.0,
       4,
       true,
       true,
       true,
       {ct::kStop, ct::kLookForCradle, ct::kCradleSetup, ct::kSetup}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The queue, the cradle status and the found flag are reset so that no case inherits the
    // previous case's cradle.
    rig.link.queue().Clear();
    rig.link.ResetCradleStatus();
    rig.link.SetCradleFound(false);
    Logger(c.firmware, c.cradleKind);
    ui::SetupValues v = Values(c.cradleKind >= 0);
    v.timerRun = c.timer;
    v.cyclicRun = c.cyclic;
    // Run now is set only when the run is neither timed nor cyclic.
    v.runNow = !c.timer && !c.cyclic;
    v.celsius = !c.fahrenheit;
    setup.QueueSetup(v);
    std::vector<int> want = head;
    want.insert(want.end(), c.types.begin(), c.types.end());
    EXPECT_EQ(Queued(), want);
    EXPECT_FALSE(rig.link.queue().Running());  // queued, not started
    // The last command carries the setup values checked below.
    const link::CommandRecord& last = rig.link.queue().pending().back();
    EXPECT_EQ(last.sensorByte, 0x06);
    EXPECT_EQ(last.interval, 120);
    EXPECT_EQ(last.comment, "Cellar");
    // The dialog's levels in the status order: external high, temperature high, humidity high,
    // then the lows.
    EXPECT_EQ(last.limits, (link::RawLimits{20, 60, 40, 10, 50, 30}));
    if (c.firmware >= 10.0) {
      // For example, the Pro case in a kind-4 cradle with timer, cyclic and Fahrenheit expects 2 +
      // 0x14 + 8 = 30.
      const int flags = (c.fahrenheit ? 2 : 0) + (c.timer ? 0x14 : 0) + (c.cyclic ? 8 : 0);
      EXPECT_EQ(last.setupFlags, flags);
    }
    if (c.cradleKind >= 0) {
      EXPECT_EQ(last.cradleId, 12);
      EXPECT_EQ(last.loggerSerial, 0u);  // the logger read by the list itself
      EXPECT_EQ(last.cradleAlarmBytes, (std::array<std::uint8_t, 6>{0xC2, 3, 8, 0, 17, 30}));
    }
  }
}

TEST_F(LoggerSetupTest, ABlankCommentClearsAProLoggersCommentButLeavesAnOlderOnesAlone) {
  // Covers both an older logger (7.2) and a Pro logger (10.0).
  for (double firmware : {7.2, 10.0}) {
    SCOPED_TRACE(firmware);
    rig.link.queue().Clear();
    Logger(firmware, -1);
    ui::SetupValues v = Values(false);
    // A comment of only spaces counts as blank: no comment command is queued and the setup's
    // comment is empty.
    v.commentBox = "      ";
    setup.QueueSetup(v);
    const std::vector<int> types = Queued();
    EXPECT_EQ(std::count(types.begin(), types.end(), ct::kComment), 0);
    EXPECT_EQ(rig.link.queue().pending().back().comment, "");
    // An empty box keeps the logger's comment.
    rig.link.queue().Clear();
    v.commentBox.clear();
    setup.QueueSetup(v);
    // After an empty box, the last command carries the comment that Logger gave the logger.
    EXPECT_EQ(rig.link.queue().pending().back().comment, "Cold room");
  }
}

TEST_F(LoggerSetupTest, UserDefinedSensorsReachTheLoggerByGeneration) {
  const std::uint8_t slot = users.AddSlot("Tank");
  sensors::CSensorsDefinition::SlotValues line;
  line.name = "Tank";
  line.baseType = 7;
  line.baseValue2 = 10.0;
  line.newValue2 = 100.0;
  users.SetSlot(slot, line);
  users.ComputeSlot(slot);
  // The link is given the user definitions so it can turn a user code into a sensor byte.
  rig.link.SetSensorSources({&calibration, &users});
  // A user sensor is chosen by 200 plus its slot number.
  const auto code = static_cast<std::uint8_t>(200 + slot);

  Logger(7.2, -1);
  ui::SetupValues v = Values(false);
  v.sensors = {1, code};
  v.externalSensor = code;
  v.externalChecked = true;
  setup.QueueSetup(v);
  // Below 10 the logger measures the 0-10 V input it is based on.
  EXPECT_EQ(rig.link.queue().pending().back().sensorByte, 0x02 | 0x81);

  rig.link.queue().Clear();
  Logger(10.0, -1);
  setup.QueueSetup(v);
  // From 10 the logger is given the sensor's own definition first.
  const std::vector<int> types = Queued();
  EXPECT_EQ(std::count(types.begin(), types.end(), ct::kExternalSensorSetup), 1);
  EXPECT_EQ(rig.link.queue().pending().back().sensorByte, 0x03);

  // Accepting stores the slot in three places: the calibration record for the logger's serial
  // 4711, the link's logger record and the settings.
  setup.TakeAccepted(v);
  EXPECT_EQ(calibration.RecordFor(4711).flagByte, slot);
  EXPECT_EQ(rig.link.loggerRecord().userSensorIndex, slot);
  EXPECT_EQ(settings.userSensorIndex, slot);
  v.externalSensor = 6;
  // Choosing a non-user external sensor clears the slot in the calibration record.
  setup.TakeAccepted(v);
  EXPECT_EQ(calibration.RecordFor(4711).flagByte, sensors::kNoUserSlot);
}

TEST_F(LoggerSetupTest, OkAndSendHandleTheUnitsDataSoFar) {
  // Cradle 9 has been transmitting: its unit is online in the document.
  Bytes frame(64, 0);
  frame[0] = 9;
  frame[1] = 0x06;
  frame[3] = 60;
  frame[10] = 102;
  frame[12] = 0x20;
  rig.link.deviceStatus().TakeCradleStatus(0x25, 2, frame, Now(), true);
  const std::uint8_t sample[4] = {0, 0, 200, 200};
  rig.link.online().OnlineSample(sample, false, Now());
  // The status and sample for cradle 9 put unit 9 online before the setup.
  ASSERT_TRUE(rig.link.online().Record(9).InUse());
  Logger(10.0, 4);
  // The logger's cradle is the transmitting unit, so accepting the setup acts on that unit's data.
  ASSERT_EQ(rig.link.cradleRecord().CradleID, 9);

  ui::SetupValues v = Values(true);
  v.cradleId = 9;
  v.contactEnabled = true;
  // Accepting a setup for an online cradle does five things. It shows one prompt, stores the
  // unit's data once to backup, removes its view, frees its online record and writes the contact
  // flag to the unit's settings.
  setup.TakeAccepted(v);
  ASSERT_EQ(rig.prompt.shown().size(), 1u);
  EXPECT_EQ(rig.prompt.shown()[0].text,
            std::string("The setup of Cradle ID 9 ") + ui::setup_text::kSetupChangedLast);
  EXPECT_EQ(store.backups, 1);
  EXPECT_EQ(views.removed, std::vector<int>{9});
  EXPECT_FALSE(rig.link.online().Record(9).InUse());
  EXPECT_EQ(settings.units[9].digitalInput, 1);

  // "No" to the memory question sends nothing.
  rig.prompt.Clear();
  // SendSingle asks the memory question first. With No, it returns false and leaves the queue
  // empty.
  rig.prompt.QueueAnswer(platform::message_result::kNo);
  EXPECT_FALSE(setup.SendSingle(v));
  EXPECT_TRUE(rig.link.queue().pending().empty());
  ASSERT_EQ(rig.prompt.shown().size(), 1u);
  EXPECT_EQ(rig.prompt.shown()[0].text, ui::setup_text::kClearsMemory);
  rig.prompt.QueueAnswer(platform::message_result::kYes);
  EXPECT_TRUE(setup.SendSingle(v));
  EXPECT_FALSE(rig.link.queue().pending().empty());
}

TEST(AutoSetupStart, UnitsStartAShareOfTheIntervalApart) {
  struct NoWindow final : AutoSetupWindow {
    void Refresh() override {}
    void ShowStatusText(const std::string&) override {}
    void CloseStatusDialog() override {}
    std::optional<ui::SetupValues> EditSetup() override { return std::nullopt; }
    void CloseWindow() override {}
  } window;
  orv::test::TempDir dir;
  LinkRig rig;
  settings::CSettings settings{dir.path().string(), sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromFields(2026, 12, 13)};
  sensors::CSensorCalibration calibration;
  sensors::CSensorsDefinition users;
  LoggerSetup setup{
      {rig.link, settings, calibration, users, nullptr, rig.prompt, storage::FileSystem::Posix()}};
  ui::SetupValues v;
  v.interval = 600;
  v.startTime = analysis::DateTime::FromFields(2026, 5, 1, 8, 0, 0);
  v.commentBox = "  Shelf  ";
  // Ticks are 10,000,000 per second. For 4 units, 600 s gives a 150 s share, so unit n starts 150
  // × (n − 1) s after the start time.
  AutoSetup run(setup, rig.link, nullptr, rig.prompt, v, 4, window);
  EXPECT_EQ(run.Caption(), "Auto Setup - Unit 1");
  // Blanks around the comment are trimmed.
  EXPECT_EQ(run.comment(), "Shelf");
  const std::int64_t second = 10'000'000;
  for (int unit = 1; unit <= 4; ++unit) {
    EXPECT_EQ(run.StartOf(unit).ticks - v.startTime.ticks, 150 * (unit - 1) * second) << unit;
    // Each unit is set up with its own number as cradle ID.
    EXPECT_EQ(run.ValuesFor(unit).cradleId, unit);
  }
  // The whole-second share first: 7 units of 600 s are 85 s apart, not 85.7.
  AutoSetup seven(setup, rig.link, nullptr, rig.prompt, v, 7, window);
  EXPECT_EQ(seven.StartOf(7).ticks - v.startTime.ticks, 6 * 85 * second);
  // Unit 1 has no previous unit. Three Next calls reach unit 4, the last, where next is disabled.
  EXPECT_FALSE(run.previousEnabled());
  EXPECT_TRUE(run.nextEnabled());
  run.Next();
  run.Next();
  run.Next();
  EXPECT_EQ(run.unit(), 4);
  EXPECT_FALSE(run.nextEnabled());
}

}  // namespace
}  // namespace orv::doc
