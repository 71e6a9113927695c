/*
 * Tests the enable and check rules that RuleFor builds from MainFrameFlags for the main commands.
 * A CommandRouter keeps each command with its handler and rule, and State asks the rule for an
 * enabled/checked pair. Changes made to the flags after registration therefore show up in later
 * State calls.
 */
#include "ui/MainFrameFlags.h"

#include <gtest/gtest.h>

#include "ui/MainCommandTable.h"

namespace orv::ui {
namespace {

namespace id = command_id;

// Registers the one command with an empty handler in a fresh router and reads its state back.
CommandState StateOf(int commandId, const MainFrameFlags& flags) {
  CommandRouter router;
  router.Register(
      commandId, [] {}, RuleFor(commandId, flags));
  return router.State(commandId);
}

TEST(MainFrameFlags, StatesAtStartUp) {
  const MainFrameFlags flags;
  struct Case {
    int id;
    CommandState want;
  };
  // Each pair is {enabled, checked}: at start the meters layout is the checked one, print and
  // export wait for data, and lock view is checked yet disabled.
  const Case cases[] = {
      {id::kOpen, {true, false}},
      {id::kToolOpen, {true, false}},
      {id::kClear, {true, false}},
      {id::kPrint, {false, false}},
      {id::kToolPrint, {false, false}},
      {id::kToolExportToExcel, {false, false}},
      {id::kDisplayMeters, {true, true}},
      {id::kToolMeters, {true, true}},
      {id::kDisplayOfflineGraph, {true, false}},
      {id::kDisplayMultipleGraphs, {true, false}},
      {id::kDisplayCradleMap, {true, false}},
      {id::kGraphProperties, {false, false}},
      {id::kExportGraphToExcel, {false, false}},
      {id::kGraphZoom, {false, false}},
      {id::kLockView, {false, true}},
      {id::kReceiverBeeperOn, {false, false}},
      {id::kStatistics, {true, false}},
      {id::kToolAutoScroll, {true, false}},
      {id::kToolScrollBack, {true, false}},
      {id::kToolEnableAlarm, {true, true}},
      {id::kSetupLogger, {true, false}},
      {id::kGraphOperation, {false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(StateOf(c.id, flags), c.want) << "command " << c.id;
}

TEST(MainFrameFlags, PrintAndExportFollowTheDataAndLayoutsCheckOneAtATime) {
  MainFrameFlags flags;
  CommandRouter router;
  for (int cmd : {id::kPrint, id::kToolPrint, id::kToolExportToExcel, id::kDisplayOfflineGraph,
                  id::kToolOffline, id::kDisplayMeters, id::kToolCradleMap}) {
    router.Register(
        cmd, [] {}, RuleFor(cmd, flags));
  }
  // The flags change after the rules were registered, yet State reflects the new value.
  flags.SetDataPresent(true);
  EXPECT_TRUE(router.State(id::kPrint).enabled);
  EXPECT_TRUE(router.State(id::kToolPrint).enabled);
  EXPECT_TRUE(router.State(id::kToolExportToExcel).enabled);
  flags.SetDataPresent(false);  // "&Clear"
  EXPECT_FALSE(router.State(id::kPrint).enabled);
  EXPECT_FALSE(router.State(id::kToolExportToExcel).enabled);

  // Setting the layout checks both its menu and tool commands and unchecks the other layouts'
  // commands.
  flags.layout = ViewLayout::kOfflineGraph;
  EXPECT_TRUE(router.State(id::kDisplayOfflineGraph).checked);
  EXPECT_TRUE(router.State(id::kToolOffline).checked);
  EXPECT_FALSE(router.State(id::kDisplayMeters).checked);
  EXPECT_FALSE(router.State(id::kToolCradleMap).checked);
}

}  // namespace
}  // namespace orv::ui
