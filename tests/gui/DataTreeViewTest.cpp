/*
 * Attaches a tree view to a data set list and checks that the tree follows groups and channels as
 * the list adds and removes them. It also checks that the view offers the right menu entry for the
 * root, a group and a channel, and turns double clicks and menu entries into request signals. Tree
 * items carry their id under Qt::UserRole + 1, and id 0 stands for the root.
 */
#include "gui/views/DataTreeView.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "doc/DataSetList.h"

namespace orv::gui {
namespace {

struct Tree {
  doc::DataSetList list;
  DataTreeView view;
  std::uint32_t group1 = 0;
  std::uint32_t group2 = 0;
  std::vector<std::uint32_t> channels1;

  Tree() {
    // The view is attached before anything is added, so it sees every group and channel.
    list.SetViews(&view);
    group1 = list.AddGroup("Logger(5)")->id;
    group2 = list.AddGroup("Logger(6)")->id;
    for (const char* name : {"Temperature", "Humidity"}) {
      channels1.push_back(
          list.AddChannel(group1, {0.0F}, {20.0F}, name, 60, "°C", analysis::DateTime{}, 0, 255, 1)
              ->id);
    }
    (void)list.AddChannel(group2, {0.0F}, {1.0F}, "Door", 60, "", analysis::DateTime{}, 0, 255, 3);
  }
  // Walks every item with a recursive wildcard match and returns the one whose stored id matches,
  // or nullptr.
  QTreeWidgetItem* Item(std::uint32_t id) const {
    const auto found = view.tree()->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
    for (QTreeWidgetItem* item : found) {
      if (item->data(0, Qt::UserRole + 1).toUInt() == id) return item;
    }
    return nullptr;
  }
};

TEST(DataTreeViewTest, MirrorsTheDocumentsGroupsAndChannels) {
  Tree t;
  QTreeWidgetItem* root = t.view.tree()->topLevelItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), "Data sets");
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->text(0), "Logger(5)");
  EXPECT_EQ(t.view.ChannelsOf(t.group1), t.channels1);
  EXPECT_EQ(t.view.StateOf(t.channels1[0]), 1);

  t.list.RemoveGroup(t.group1);
  ASSERT_EQ(root->childCount(), 1);
  EXPECT_EQ(root->child(0)->text(0), "Logger(6)");
  // A channel whose group is gone reports state 0, where a present one reported 1.
  EXPECT_EQ(t.view.StateOf(t.channels1[0]), 0);
  t.list.RemoveAll();
  EXPECT_EQ(root->childCount(), 0);
}

TEST(DataTreeViewTest, MenusAndDoubleClicksAskForTheRightThing) {
  Tree t;
  EXPECT_EQ(t.view.MenuFor(0), QStringList{"Remove all Aata"});
  EXPECT_EQ(t.view.MenuFor(t.group1), QStringList{"Remove Data"});
  EXPECT_EQ(t.view.MenuFor(t.channels1[1]), QStringList{"Display Data"});

  QSignalSpy show(&t.view, &DataTreeView::ShowGroupRequested);
  QSignalSpy display(&t.view, &DataTreeView::DisplayDataRequested);
  QSignalSpy remove(&t.view, &DataTreeView::RemoveDataRequested);
  QSignalSpy removeAll(&t.view, &DataTreeView::RemoveAllRequested);
  // Emitting the tree's signal stands in for a real double click.
  Q_EMIT t.view.tree()->itemDoubleClicked(t.Item(t.group1), 0);
  ASSERT_EQ(show.count(), 1);
  EXPECT_EQ(show[0][0].toUInt(), t.group1);
  // A channel answers a double click only in the group the graph shows.
  Q_EMIT t.view.tree()->itemDoubleClicked(t.Item(t.channels1[0]), 0);
  EXPECT_EQ(display.count(), 0);
  // Making group1 current expands only that group and lets its channels answer double clicks.
  t.view.SetCurrentGroup(t.group1);
  EXPECT_TRUE(t.Item(t.group1)->isExpanded());
  EXPECT_FALSE(t.Item(t.group2)->isExpanded());
  Q_EMIT t.view.tree()->itemDoubleClicked(t.Item(t.channels1[0]), 0);
  ASSERT_EQ(display.count(), 1);
  EXPECT_EQ(display[0][0].toUInt(), t.channels1[0]);

  t.view.RunMenuEntry(t.group2, "Remove Data");
  t.view.RunMenuEntry(0, "Remove all Aata");
  ASSERT_EQ(remove.count(), 1);
  EXPECT_EQ(remove[0][0].toUInt(), t.group2);
  EXPECT_EQ(removeAll.count(), 1);
}

}  // namespace
}  // namespace orv::gui
