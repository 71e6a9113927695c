// The document: opening data files and what it learns from the link.
#include <gtest/gtest.h>

#include <vector>

#include "core/link/LinkRig.h"
#include "doc/COrvantisDoc.h"
#include "sensors/SensorCatalogue.h"
#include "storage/OrvantisFile.h"
#include "support/Bytes.h"
#include "support/TempDir.h"

namespace orv::doc {
namespace {

// A sound player that does nothing and never reports the siren as playing, so the document can be
// built without audio.
struct NoSiren final : platform::SoundPlayer {
  void StartSiren() override {}
  void StopSiren() override {}
  [[nodiscard]] bool IsSirenPlaying() const override { return false; }
};

class DocumentTest : public ::testing::Test {
 protected:
  // Saves a data file in the temp dir with one group and one channel. The channel has three equal
  // values at positions 0 to 2, and only the group is given an interval. A failed save is flagged,
  // but the path is still returned.
  std::string WriteFile(const std::string& name, float value) {
    storage::DataSetRecord group;
    group.name = "Freezer";
    group.interval = 60;
    storage::DataSetRecord channel;
    channel.name = "Temp.";
    channel.positions = std::vector<float>{0, 1, 2};
    channel.values = std::vector<float>{value, value, value};
    const std::vector<storage::DataSetRecord> records = {group, channel};
    const std::string path = dir.File(name);
    EXPECT_TRUE(storage::COrvantisFile::Save(path, records).ok());
    return path;
  }

  // Members are built in declaration order, so everything the document takes by reference must be
  // declared above doc.
  orv::test::TempDir dir;
  link::test::LinkRig rig;
  // The settings are kept in the temp dir and given a fixed date.
  settings::CSettings settings{dir.path().string(), sensors::BuildSensorCatalogue(6),
                               analysis::DateTime::FromFields(2026, 12, 13)};
  sensors::CSensorCalibration calibration;
  sensors::CSensorsDefinition users;
  NoSiren siren;
  COrvantisDoc doc{
      {rig.link, settings, calibration, users, rig.timers, rig.clock, rig.prompt, siren}};
};

TEST_F(DocumentTest, ReopeningAFileReplacesItsGroup) {
  const std::string path = WriteFile("a.ovd", 4.5F);
  // Opening the same path a second time must replace the group made by the first open, so two
  // records remain, not four.
  ASSERT_TRUE(doc.OpenDataFile(path));
  ASSERT_TRUE(doc.OpenDataFile(path));
  ASSERT_EQ(doc.data().size(), 2u);
  const DataSetRecord& group = *doc.data().records()[0];
  EXPECT_EQ(group.name, "Freezer");
  EXPECT_EQ(group.sourcePath, path);
  const DataSetRecord& channel = *doc.data().records()[1];
  EXPECT_EQ(*channel.values, (std::vector<float>{4.5F, 4.5F, 4.5F}));
  // The file gave only the group an interval, yet the opened channel also reports 60.
  EXPECT_EQ(channel.interval, 60);
  EXPECT_EQ(doc.data().GroupOf(channel.id), group.id);
  // A successful open shows no prompt.
  EXPECT_TRUE(rig.prompt.shown().empty());
}

TEST_F(DocumentTest, RefusedAndEmptyFilesAreReportedAndChangeNothing) {
  // The good file leaves two records, which the failing opens below must not touch.
  ASSERT_TRUE(doc.OpenDataFile(WriteFile("a.ovd", 1.0F)));
  orv::test::WriteFileBytes(dir.File("empty.ovd"), {});
  EXPECT_FALSE(doc.OpenDataFile(dir.File("empty.ovd")));
  // The report file is a copy of a good one with a single byte changed, so its kind is the only
  // thing that can cause the refusal.
  orv::test::Bytes report = orv::test::ReadFileBytes(dir.File("a.ovd"));
  report[13] = 1;  // the kind byte after "Orvantis 1.3": a report file
  orv::test::WriteFileBytes(dir.File("report.ovd"), report);
  EXPECT_FALSE(doc.OpenDataFile(dir.File("report.ovd")));
  // Each refused file shows exactly one prompt: the general message for the empty file and a
  // specific one for the report.
  ASSERT_EQ(rig.prompt.shown().size(), 2u);
  EXPECT_EQ(rig.prompt.shown()[0].text, COrvantisDoc::kCannotOpen);
  EXPECT_EQ(rig.prompt.shown()[1].text,
            "This version of Orvantis does not support opening of Report files.");
  EXPECT_EQ(doc.data().size(), 2u);
}

TEST_F(DocumentTest, SwitchingAUnitsAlarmMark) {
  struct Alerts final : AlertQueue {
    void QueueMail(const std::string&) override {}
    void StartMailPump() override {}
  } alerts;
  struct Store final : DayStore {
    bool ContinueToday(DataSetRecord&, const std::vector<DataSetRecord*>&) override {
      return false;
    }
    bool StoreGroup(std::uint32_t, bool, bool) override { return ++stored > 0; }
    void StoreAll(bool) override {}
    void StoreToBackup(std::uint32_t) override {}
    int stored = 0;
  } store;
  struct Forward final : link::LinkListener {
    void OnLinkMessage(link::LinkMessage m, int a, int b) override { doc->OnLinkMessage(m, a, b); }
    COrvantisDoc* doc = nullptr;
  } forward;
  NoMonitorViews views;
  forward.doc = &doc;
  // The listener is connected before the status and sample are fed in, so the document hears of
  // them.
  rig.link.SetListener(&forward);
  doc.StartMonitoring(views, alerts, &store);
  // Unit 5 sends one reading; its interval is a minute.
  rig.clock.SetLocalTicks(analysis::DateTime::FromFields(2026, 12, 13, 8, 0, 0).ticks);
  orv::test::Bytes status(64, 0);
  status[0] = 5;
  status[1] = 0x06;
  status[3] = 60;
  status[10] = 100;
  status[12] = 0x20;
  // The time stamp is read from the rig clock set just above, so the status and the sample share
  // it.
  const analysis::DateTime now = analysis::DateTime::FromTicks(rig.clock.NowLocalTicks());
  rig.link.deviceStatus().TakeCradleStatus(0x25, 2, status, now, true);
  const std::uint8_t sample[4] = {0, 0, 200, 150};
  // After this sample the unit has a group in the document, as checked below.
  rig.link.online().OnlineSample(sample, false, now);
  const UnitState& unit = doc.monitor()->state(5);
  ASSERT_NE(unit.groupId, 0u);

  // A unit that sends takes the switch as its alarm mark.
  doc.SwitchAlarmShown(5, true);
  EXPECT_EQ(unit.alarmShown, 1);
  doc.SwitchAlarmShown(5, false);
  EXPECT_EQ(unit.alarmShown, 0);

  // Silent for five intervals it is offline; switching it on leaves it, off closes its data.
  rig.fakeTimers.AdvanceMs(6 * 60'000);
  // Six minutes of silence is more than five one-minute intervals.
  ASSERT_EQ(unit.linkState, UnitState::kOffline);
  doc.SwitchAlarmShown(5, true);
  EXPECT_NE(unit.groupId, 0u);
  // Switching off an offline unit stores its group exactly once and removes it, leaving no
  // records.
  doc.SwitchAlarmShown(5, false);
  EXPECT_EQ(unit.groupId, 0u);
  EXPECT_EQ(store.stored, 1);
  EXPECT_TRUE(doc.data().records().empty());
}

}  // namespace
}  // namespace orv::doc
