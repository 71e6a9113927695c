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

struct NoSiren final : platform::SoundPlayer {
  void StartSiren() override {}
  void StopSiren() override {}
  [[nodiscard]] bool IsSirenPlaying() const override { return false; }
};

class DocumentTest : public ::testing::Test {
 protected:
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

  orv::test::TempDir dir;
  link::test::LinkRig rig;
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
  ASSERT_TRUE(doc.OpenDataFile(path));
  ASSERT_TRUE(doc.OpenDataFile(path));
  ASSERT_EQ(doc.data().size(), 2u);
  const DataSetRecord& group = *doc.data().records()[0];
  EXPECT_EQ(group.name, "Freezer");
  EXPECT_EQ(group.sourcePath, path);
  const DataSetRecord& channel = *doc.data().records()[1];
  EXPECT_EQ(*channel.values, (std::vector<float>{4.5F, 4.5F, 4.5F}));
  EXPECT_EQ(channel.interval, 60);
  EXPECT_EQ(doc.data().GroupOf(channel.id), group.id);
  EXPECT_TRUE(rig.prompt.shown().empty());
}

TEST_F(DocumentTest, RefusedAndEmptyFilesAreReportedAndChangeNothing) {
  ASSERT_TRUE(doc.OpenDataFile(WriteFile("a.ovd", 1.0F)));
  orv::test::WriteFileBytes(dir.File("empty.ovd"), {});
  EXPECT_FALSE(doc.OpenDataFile(dir.File("empty.ovd")));
  orv::test::Bytes report = orv::test::ReadFileBytes(dir.File("a.ovd"));
  report[13] = 1;  // the kind byte after "Orvantis 1.3": a report file
  orv::test::WriteFileBytes(dir.File("report.ovd"), report);
  EXPECT_FALSE(doc.OpenDataFile(dir.File("report.ovd")));
  ASSERT_EQ(rig.prompt.shown().size(), 2u);
  EXPECT_EQ(rig.prompt.shown()[0].text, COrvantisDoc::kCannotOpen);
  EXPECT_EQ(rig.prompt.shown()[1].text,
            "This version of Orvantis does not support opening of Report files.");
  EXPECT_EQ(doc.data().size(), 2u);
}

}  // namespace
}  // namespace orv::doc
