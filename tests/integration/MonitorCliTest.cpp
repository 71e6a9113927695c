// orvantis-cli monitor, run as a program against the simulator on a pseudo-terminal: the day
// files it writes hold the readings it reported, and they are what the simulated units send.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CliRun.h"
#include "storage/OrvantisFile.h"
#include "support/PtySim.h"
#include "support/TempDir.h"

namespace orv::integration {
namespace {

TEST(MonitorCliTest, DayFilesHoldTheReadingsOfEveryUnit) {
  orv::test::TempDir dir;
  auto sim = orv::test::StartPtySimulator("receiver:units=2,interval=1", dir.File("ttyORV0"));
  ASSERT_NE(sim, nullptr);
  const CliRun run =
      RunCli({"monitor", "--home", QString::fromStdString(dir.File("home")), "--port",
              QString::fromStdString(sim->DevicePath()), "--timeout", "30", "--duration", "6"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

  // "reading UNIT DATE TIME VALUE..." lines, the last one of each unit.
  std::map<int, std::vector<double>> lastPrinted;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string kind, date, time;
    int unit = 0;
    words >> kind >> unit;
    if (kind != "reading") continue;
    words >> date >> time;
    std::vector<double> values;
    for (double v; words >> v;) values.push_back(v);
    lastPrinted[unit] = values;
  }
  ASSERT_EQ(lastPrinted.size(), 2u) << run.out;
  EXPECT_NE(run.out.find("online 1 Cold room 4°C(1)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("stored all"), std::string::npos) << run.out;

  const std::map<int, double> presetTemperature = {{1, 4.0}, {2, -18.0}};
  for (const auto& [unit, printed] : lastPrinted) {
    SCOPED_TRACE(unit);
    const std::filesystem::path folder =
        std::filesystem::path(dir.File("home")) / "Orvantis Data" / std::to_string(unit);
    ASSERT_TRUE(std::filesystem::is_directory(folder));
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
    ASSERT_EQ(files.size(), 1u);
    storage::DataFileContents contents;
    ASSERT_TRUE(storage::COrvantisFile::Load(files[0].string(), contents).ok());
    ASSERT_GE(contents.records.size(), 3u);  // the group, temperature, humidity
    const auto& temperature = contents.records[1];
    ASSERT_TRUE(temperature.values && temperature.values->size() >= 2);
    EXPECT_EQ(temperature.values->size(), temperature.positions->size());
    for (float v : *temperature.values) EXPECT_NEAR(v, presetTemperature.at(unit), 1.5);
    // The file ends with the reading the monitor printed last.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_NEAR(temperature.values->back(), printed[0], 0.006);
    EXPECT_NEAR(contents.records[2].values->back(), printed[1], 0.006);
  }
}

}  // namespace
}  // namespace orv::integration
