/*
 * Exercises CommandRouter, which maps command ids to an action and an optional update rule that
 * gives the enabled and checked state. It calls a changed callback on changes. The last test
 * checks that the main menu and toolbar tables use each command id once, and that
 * AllMainCommandIds lists as many ids.
 */
#include "ui/CommandRouter.h"

#include <gtest/gtest.h>

#include <set>

#include "ui/MainCommandTable.h"

namespace orv::ui {
namespace {

TEST(CommandRouter, CommandWithoutHandlerIsDisabledAndDoesNothing) {
  CommandRouter router;
  // With no handler, a command is neither enabled nor checked, and Execute returns false.
  EXPECT_EQ(router.State(command_id::kSetupLogger), (CommandState{false, false}));
  EXPECT_FALSE(router.Execute(command_id::kSetupLogger));
}

TEST(CommandRouter, UpdateRuleDecidesEnabledAndChecked) {
  CommandRouter router;
  int changes = 0;
  router.SetChangedCallback([&] { ++changes; });
  int runs = 0;
  bool dataPresent = false;
  router.Register(
      command_id::kPrint, [&] { ++runs; },
      [&] {
        return CommandState{dataPresent, false};
      });
  // Registering fires the changed callback once.
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(router.State(command_id::kPrint).enabled);
  // Execute asks the update rule first and, while it says disabled, returns false without running
  // the action.
  EXPECT_FALSE(router.Execute(command_id::kPrint));
  EXPECT_EQ(runs, 0);

  dataPresent = true;
  EXPECT_TRUE(router.State(command_id::kPrint).enabled);
  EXPECT_TRUE(router.Execute(command_id::kPrint));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(changes, 2);  // after running, the window refreshes its commands

  // Without an update rule, a registered command is enabled and unchecked.
  router.Register(command_id::kAbout, [] {});
  EXPECT_EQ(router.State(command_id::kAbout), (CommandState{true, false}));

  router.Unregister(command_id::kPrint);
  EXPECT_FALSE(router.State(command_id::kPrint).enabled);
  EXPECT_FALSE(router.HasHandler(command_id::kPrint));
}

TEST(CommandRouter, HandlerMayUnregisterItself) {
  CommandRouter router;
  int runs = 0;
  // The handler removes its own registration during Execute; the second call then finds no
  // handler.
  router.Register(42, [&] {
    ++runs;
    router.Unregister(42);
  });
  EXPECT_TRUE(router.Execute(42));
  EXPECT_FALSE(router.Execute(42));
  EXPECT_EQ(runs, 1);
}

TEST(MainCommandTable, CommandNumbersAreUniqueAcrossMenuAndToolbar) {
  std::multiset<int> seen;
  // Recurses into sub-entries so that nested submenus count, and counts only command entries.
  std::function<void(const std::vector<MenuEntry>&)> walk = [&](const auto& entries) {
    for (const MenuEntry& e : entries) {
      if (e.kind == MenuEntry::Kind::kCommand) seen.insert(e.id);
      walk(e.entries);
    }
  };
  for (const Menu& m : MainMenu()) walk(m.entries);
  for (const ToolButton& b : MainToolbar()) seen.insert(b.id);
  for (int id : seen) EXPECT_EQ(seen.count(id), 1u) << "command " << id << " appears twice";
  EXPECT_EQ(AllMainCommandIds().size(), seen.size());
}

}  // namespace
}  // namespace orv::ui
