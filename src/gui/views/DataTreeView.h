#pragma once

#include <QHash>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "doc/DataSetList.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace orv::gui {

// The "Data map" pane: the document's data sets as a tree, a root, one item per group and one
// per channel under it. The user picks here what the graph and the table show; the widget only
// reports what was asked and leaves the doing to the document session.
class DataTreeView final : public QWidget, public doc::DataSetViews {
  Q_OBJECT

 public:
  explicit DataTreeView(QWidget* parent = nullptr);

  void OnRecordAdded(const storage::DataSetRecord& record, std::uint32_t groupId) override;
  void OnRecordRemoved(std::uint32_t id) override;

  // Whether a channel is plotted: the check mark of "Display Data".
  void SetPlottedQuery(std::function<bool(std::uint32_t)> plotted) {
    plotted_ = std::move(plotted);
  }
  // The group the graph shows: the others fold up.
  void SetCurrentGroup(std::uint32_t groupId);
  [[nodiscard]] std::uint32_t currentGroup() const { return currentGroup_; }
  // The group's channels in tree order.
  [[nodiscard]] std::vector<std::uint32_t> ChannelsOf(std::uint32_t groupId) const;
  // State image of an item (1 or 2); 0 for an unknown id.
  [[nodiscard]] int StateOf(std::uint32_t id) const;

  [[nodiscard]] QTreeWidget* tree() const { return tree_; }
  // The menu a right click on the item of id (0: the root) offers, as the user sees it.
  [[nodiscard]] QStringList MenuFor(std::uint32_t id) const;
  // Runs the entry of that menu as a click would.
  void RunMenuEntry(std::uint32_t id, const QString& entry);

 Q_SIGNALS:
  void ShowGroupRequested(std::uint32_t groupId);
  void DisplayDataRequested(std::uint32_t channelId);
  void RemoveDataRequested(std::uint32_t groupId);
  void RemoveAllRequested();

 private:
  void OnDoubleClicked(QTreeWidgetItem* item);
  void OnContextMenu(const QPoint& at);
  [[nodiscard]] std::uint32_t IdOf(const QTreeWidgetItem* item) const;

  QTreeWidget* tree_;
  QTreeWidgetItem* root_;
  QHash<std::uint32_t, QTreeWidgetItem*> items_;
  std::uint32_t currentGroup_ = 0;
  std::function<bool(std::uint32_t)> plotted_;
};

}  // namespace orv::gui
