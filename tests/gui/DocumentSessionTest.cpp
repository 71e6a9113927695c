// The program's document: online units from a simulated receiver become groups, and their
// day files are stored when the program ends.
#include "gui/app/DocumentSession.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "gui/app/Application.h"
#include "gui/app/MainWindow.h"
#include "support/PtySim.h"
#include "support/TempDir.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;

// A pseudo-terminal simulator plays a receiver with two units, and the program is pointed at it
// and at a home folder inside the temporary directory.
TEST(DocumentSession, OnlineUnitsBecomeGroupsAndAreStoredAtTheEnd) {
  orv::test::TempDir dir;
  auto sim = orv::test::StartPtySimulator("receiver:units=2,interval=1", dir.File("ttyORV0"));
  ASSERT_NE(sim, nullptr);
  ui::CommandLineOptions options;
  options.home = dir.File("home");
  options.ports = {sim->DevicePath()};
  {
    Application program(options);
    ASSERT_EQ(program.Start(), -1);
    DocumentSession* session = program.documentSession();
    ASSERT_NE(session, nullptr);
    // std::as_const selects the const document() overload. data refers to the live list, so each
    // poll below sees the records as they arrive.
    const doc::DataSetList& data = std::as_const(session->document()).data();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          int groups = 0;
          // IsGroup() counts as 0 or 1, and two groups means one for each simulated unit.
          for (const auto& r : data.records()) groups += r->IsGroup();
          return groups == 2;
        },
        30'000));
    // Enable alarm is a toggle of the siren.
    EXPECT_TRUE(program.router().State(id::kToolEnableAlarm).checked);
    ASSERT_TRUE(program.router().Execute(id::kToolEnableAlarm));
    EXPECT_FALSE(program.router().State(id::kToolEnableAlarm).checked);
    EXPECT_FALSE(session->document().monitor()->sirenEnabled());
  }
  for (const char* unit : {"1", "2"}) {
    const std::filesystem::path folder =
        std::filesystem::path(dir.File("home")) / "Orvantis Data" / unit;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    // std::distance over a directory_iterator counts the folder's entries, which must be exactly
    // one stored day file per unit.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  }
}

}  // namespace
}  // namespace orv::gui
