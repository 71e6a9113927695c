/*
 * Builds MainWindow over a CommandRouter and fake timers and checks that its menus, toolbar and
 * actions come from the main command table. Each command id has a QAction whose enabled and
 * checked state follow what the router has registered for it. The Window menu lists the MDI
 * sub-windows each time it is about to show.
 */
#include "gui/app/MainWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "platform/FakeTimerHost.h"
#include "ui/CommandRouter.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;

struct Fixture {
  platform::FakeTimerHost timers;
  ui::CommandRouter router;
  MainWindow window{router, timers};
};

TEST(MainWindow, HasTheMenuTitlesAndTheToolbarInOrder) {
  Fixture f;
  QStringList titles;
  for (QAction* a : f.window.menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{"&File", "&View", "&Settings", "&Logger", "&Analysis", "&Window",
                                 "&Help"}));

  // Separators carry no id, so they are skipped; the other actions keep their command id in
  // data().
  std::vector<int> ids;
  for (QAction* a : f.window.mainToolBar()->actions()) {
    if (!a->isSeparator()) ids.push_back(a->data().toInt());
  }
  const std::vector<int> want = {3882, 3886, 3881, 3885, 3879, 3890, 3913, 3884, 3872,
                                 3915, 3922, 3912, 3907, 4940, 3861, 5174, 5173};
  // Fixes both the set and the order of the toolbar commands.
  EXPECT_EQ(ids, want);
  EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Orvantis Plus - Brevant Systems"));
  EXPECT_EQ(f.window.statusText(), QStringLiteral("Ready"));
  EXPECT_EQ(f.window.geometry().topLeft(), QPoint(100, 100));
}

TEST(MainWindow, MenuTextsAndShortcutsComeFromTheTable) {
  Fixture f;
  QAction* open = f.window.commandAction(id::kOpen);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->text(), QStringLiteral("&Open..."));
  EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  ASSERT_NE(f.window.commandAction(id::kPrint), nullptr);
  EXPECT_EQ(f.window.commandAction(id::kPrint)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  EXPECT_EQ(f.window.commandAction(id::kAbout)->text(), QStringLiteral("&About Orvantis Plus..."));
  // The literal is split because a hex escape swallows every following hex digit, so "C" and "F"
  // would otherwise join the escape.
  EXPECT_EQ(f.window.commandAction(id::kToolToggleUnit)->text(), QString::fromUtf8("Toggle \xC2\xB0"
                                                                                   "C/\xC2\xB0"
                                                                                   "F"));
  // Every command of the table has its action.
  for (int commandId : ui::AllMainCommandIds()) {
    EXPECT_NE(f.window.commandAction(commandId), nullptr) << commandId;
  }
}

TEST(MainWindow, CommandsWithoutHandlerAreDisabledAndRegisteringEnablesThem) {
  Fixture f;
  for (int commandId : ui::AllMainCommandIds()) {
    // Before any registration every action is disabled.
    EXPECT_FALSE(f.window.commandAction(commandId)->isEnabled()) << commandId;
  }
  int runs = 0;
  bool checked = false;
  f.router.Register(
      id::kToolEnableAlarm,
      [&] {
        ++runs;
        checked = !checked;
      },
      [&] {
        // The state callback decides enabled and checked; here checked follows the toggle in the
        // handler.
        return ui::CommandState{true, checked};
      });
  QAction* alarm = f.window.commandAction(id::kToolEnableAlarm);
  EXPECT_TRUE(alarm->isEnabled());
  EXPECT_FALSE(alarm->isChecked());
  alarm->trigger();
  EXPECT_EQ(runs, 1);
  // After the trigger the action takes its check from the state, now true.
  EXPECT_TRUE(alarm->isChecked());

  // A rule that says "no" keeps the check where the rule puts it, whatever the click did.
  f.router.Register(
      id::kGraphZoom, [&] { ++runs; },
      [] {
        return ui::CommandState{true, false};
      });
  QAction* zoom = f.window.commandAction(id::kGraphZoom);
  // Qt flips the check on trigger, but the rule's false wins.
  zoom->trigger();
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(zoom->isChecked());

  f.router.Unregister(id::kToolEnableAlarm);
  // Unregistering disables the action again, and triggering it runs nothing, so runs stays 2.
  EXPECT_FALSE(alarm->isEnabled());
  alarm->trigger();
  EXPECT_EQ(runs, 2);
  // A command that was never registered stays disabled.
  EXPECT_FALSE(f.window.commandAction(id::kSetupLogger)->isEnabled());
}

TEST(MainWindow, WindowMenuListsTheViewWindows) {
  Fixture f;
  f.window.show();
  QMenu* menu = nullptr;
  for (QAction* a : f.window.menuBar()->actions()) {
    if (a->text() == QStringLiteral("&Window")) menu = a->menu();
  }
  ASSERT_NE(menu, nullptr);
  auto titles = [&] {
    // Emitting aboutToShow rebuilds the entries as opening the menu would; a checked entry gets a
    // "*".
    Q_EMIT menu->aboutToShow();
    QStringList out;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) out << a->text() + (a->isChecked() ? QStringLiteral("*") : QString());
    }
    return out;
  };
  EXPECT_EQ(titles(), (QStringList{"&Cascade", "&Tile"}));

  auto add = [&](const QString& title) {
    auto* content = new QWidget;
    content->setWindowTitle(title);
    QMdiSubWindow* sub = f.window.mdiArea()->addSubWindow(content);
    sub->show();
    return sub;
  };
  QMdiSubWindow* table = add(QStringLiteral("Table"));
  add(QStringLiteral("Graph"));
  f.window.mdiArea()->setActiveSubWindow(table);
  // Sub-windows are numbered in order, and the active one is checked.
  EXPECT_EQ(titles(), (QStringList{"&Cascade", "&Tile", "&1 Table*", "&2 Graph"}));
  // Listing again replaces the entries instead of adding to them.
  menu->actions().last()->trigger();
  // Triggering the last entry activates Graph, which moves the check.
  EXPECT_EQ(titles(), (QStringList{"&Cascade", "&Tile", "&1 Table", "&2 Graph*"}));
}

}  // namespace
}  // namespace orv::gui
