/*
 * Mirrors the document's data sets in a QTreeWidget, fed through the doc::DataSetViews callbacks,
 * and turns double clicks and context-menu choices into request signals without acting on them.
 * Each item stores its record id under kIdRole, and items_ maps ids back to items. Groups are the
 * root's children and channels are a group's children; the root itself carries id 0. The
 * right-click menu runs through MenuFor and RunMenuEntry, so the same entries can be driven
 * without a mouse. currentGroup_ decides which channels a double click may display.
 */
#include "gui/views/DataTreeView.h"

#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/DataTreeRules.h"

namespace orv::gui {
namespace {

constexpr int kIdRole = Qt::UserRole + 1;

}  // namespace

DataTreeView::DataTreeView(QWidget* parent)
    : QWidget(parent), tree_(new QTreeWidget(this)), root_(new QTreeWidgetItem) {
  setObjectName("DataTree");
  setWindowTitle("DataTree");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(new QLabel(ui::kDataTreeCaption, this));
  layout->addWidget(tree_);
  tree_->setHeaderHidden(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  root_->setText(0, ui::kDataTreeRoot);
  // The root stores id 0, so IdOf(root_) is 0, matching both groupId 0 in OnRecordAdded and id 0
  // in MenuFor.
  root_->setData(0, kIdRole, 0U);
  tree_->addTopLevelItem(root_);
  root_->setExpanded(true);

  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { OnDoubleClicked(item); });
  connect(tree_, &QTreeWidget::customContextMenuRequested, this, &DataTreeView::OnContextMenu);
}

std::uint32_t DataTreeView::IdOf(const QTreeWidgetItem* item) const {
  return item == nullptr ? 0 : item->data(0, kIdRole).toUInt();
}

void DataTreeView::OnRecordAdded(const storage::DataSetRecord& record, std::uint32_t groupId) {
  QTreeWidgetItem* parent = groupId == 0 ? root_ : items_.value(groupId, nullptr);
  // A record whose group id is unknown is dropped without a trace.
  if (parent == nullptr) return;
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(record.name));
  item->setData(0, kIdRole, record.id);
  // The state mark starts in its first state; a click flips it.
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(0, Qt::Unchecked);
  parent->addChild(item);
  items_.insert(record.id, item);
  if (groupId == 0) root_->setExpanded(true);
}

void DataTreeView::OnRecordRemoved(std::uint32_t id) {
  // take() removes the item's own entry. Only its direct children are removed from items_ before
  // delete frees the whole subtree.
  QTreeWidgetItem* item = items_.take(id);
  if (item == nullptr) return;
  for (int i = 0; i < item->childCount(); ++i) items_.remove(IdOf(item->child(i)));
  // Forgets the current group if it was the removed one, so double clicks stop matching a deleted
  // id.
  if (currentGroup_ == id) currentGroup_ = 0;
  delete item;
}

void DataTreeView::SetCurrentGroup(std::uint32_t groupId) {
  currentGroup_ = groupId;
  for (int i = 0; i < root_->childCount(); ++i) {
    QTreeWidgetItem* group = root_->child(i);
    // Only the matching group stays expanded; an id that matches no group folds every group.
    group->setExpanded(IdOf(group) == groupId);
  }
}

std::vector<std::uint32_t> DataTreeView::ChannelsOf(std::uint32_t groupId) const {
  std::vector<std::uint32_t> ids;
  const QTreeWidgetItem* group = items_.value(groupId, nullptr);
  // Channel ids and unknown ids give an empty list, since only the root's direct children count as
  // groups.
  if (group == nullptr || group->parent() != root_) return ids;
  for (int i = 0; i < group->childCount(); ++i) ids.push_back(IdOf(group->child(i)));
  return ids;
}

int DataTreeView::StateOf(std::uint32_t id) const {
  const QTreeWidgetItem* item = items_.value(id, nullptr);
  if (item == nullptr) return 0;
  // Unchecked and partially checked both report 1; only a full check reports 2.
  return item->checkState(0) == Qt::Checked ? 2 : 1;
}

void DataTreeView::OnDoubleClicked(QTreeWidgetItem* item) {
  if (item == nullptr || item == root_) return;
  const std::uint32_t id = IdOf(item);
  if (item->parent() == root_) {
    Q_EMIT ShowGroupRequested(id);
  } else if (IdOf(item->parent()) == currentGroup_) {
    Q_EMIT DisplayDataRequested(id);
  }
}

QStringList DataTreeView::MenuFor(std::uint32_t id) const {
  // Id 0 is the root: it offers "remove all" only while at least one group exists.
  if (id == 0) return root_->childCount() > 0 ? QStringList{ui::kRemoveAllData} : QStringList{};
  const QTreeWidgetItem* item = items_.value(id, nullptr);
  if (item == nullptr) return {};
  if (item->parent() == root_) return {ui::kRemoveData};
  return {ui::kDisplayData};
}

void DataTreeView::RunMenuEntry(std::uint32_t id, const QString& entry) {
  if (entry == ui::kRemoveAllData) {
    Q_EMIT RemoveAllRequested();
  } else if (entry == ui::kRemoveData) {
    Q_EMIT RemoveDataRequested(id);
  } else if (entry == ui::kDisplayData) {
    Q_EMIT DisplayDataRequested(id);
  }
}

void DataTreeView::OnContextMenu(const QPoint& at) {
  QTreeWidgetItem* item = tree_->itemAt(at);
  if (item == nullptr) return;
  const std::uint32_t id = IdOf(item);
  const QStringList entries = MenuFor(id);
  if (entries.isEmpty()) return;
  QMenu menu(this);
  for (const QString& entry : entries) {
    QAction* action = menu.addAction(entry);
    if (entry == ui::kDisplayData) {
      action->setCheckable(true);
      // Checked only when a query was set and it answers true for this id; with no query the entry
      // stays unchecked.
      action->setChecked(plotted_ && plotted_(id));
    }
  }
  QAction* chosen = menu.exec(tree_->viewport()->mapToGlobal(at));
  // The chosen entry is recognised by its text, which RunMenuEntry compares with the ui constants.
  // A dismissed menu returns nullptr and does nothing.
  if (chosen != nullptr) RunMenuEntry(id, chosen->text());
}

}  // namespace orv::gui
