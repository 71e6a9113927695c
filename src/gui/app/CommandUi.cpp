/*
 * Turns the static menu and toolbar tables into QActions and records each in actions_ by command
 * number. Every action starts disabled; Refresh asks the router for each command's state and runs
 * after construction, on every change notice from the router, whenever a menu opens and after each
 * triggered command. The destructor clears the router's callback, since the callback captures this
 * object and would otherwise run after it is gone.
 */
#include "gui/app/CommandUi.h"

#include <QKeySequence>

#include "gui/app/ToolIcons.h"

namespace orv::gui {

CommandUi::CommandUi(ui::CommandRouter& router, QMenuBar* menuBar, QToolBar* toolBar,
                     QObject* parent)
    : QObject(parent), router_(router) {
  for (const ui::Menu& m : ui::MainMenu()) {
    QMenu* menu = menuBar->addMenu(QString::fromStdString(m.title));
    AddEntries(menu, m.entries);
  }
  for (const ui::ToolButton& b : ui::MainToolbar()) {
    QAction* act = MakeAction(b.id, b.text, b.checkable, toolBar);
    act->setIcon(ToolIconFor(b.icon));
    toolBar->addAction(act);
  }
  router_.SetChangedCallback([this] { Refresh(); });
  Refresh();
}

CommandUi::~CommandUi() { router_.SetChangedCallback({}); }

QAction* CommandUi::action(int id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CommandUi::AddEntries(QMenu* menu, const std::vector<ui::MenuEntry>& entries) {
  // Update rules may read flags that changed without a notice: refresh on opening.
  connect(menu, &QMenu::aboutToShow, this, &CommandUi::Refresh);
  for (const ui::MenuEntry& e : entries) {
    switch (e.kind) {
      case ui::MenuEntry::Kind::kSeparator:
        menu->addSeparator();
        break;
      case ui::MenuEntry::Kind::kSubmenu:
        // Submenus recurse, so each nested menu gets its own refresh-on-open connection too.
        AddEntries(menu->addMenu(QString::fromStdString(e.text)), e.entries);
        break;
      case ui::MenuEntry::Kind::kCommand:
        menu->addAction(MakeAction(e.id, e.text, e.checkable, menu));
        break;
    }
  }
}

QAction* CommandUi::MakeAction(int id, const std::string& text, bool checkable, QObject* owner) {
  // "&Open...\tCtrl+O": the part after the tab is the shortcut.
  const QString full = QString::fromStdString(text);
  const qsizetype tab = full.indexOf(QLatin1Char('\t'));
  // For example "&Open...\tCtrl+O" gives the text "&Open..." and the shortcut Ctrl+O; text without
  // a tab gets no shortcut.
  auto* act = new QAction(tab < 0 ? full : full.left(tab), owner);
  if (tab >= 0) act->setShortcut(QKeySequence(full.mid(tab + 1), QKeySequence::PortableText));
  act->setData(id);
  act->setObjectName(QStringLiteral("command%1").arg(id));
  act->setCheckable(checkable);
  // Stays disabled until Refresh has read the command's rule, so nothing can be clicked before the
  // router decides.
  act->setEnabled(false);
  connect(act, &QAction::triggered, this, [this, id] {
    router_.Execute(id);
    Refresh();  // a toggle's check follows its rule, not the click
  });
  actions_[id] = act;
  return act;
}

void CommandUi::Refresh() {
  for (auto& [id, act] : actions_) {
    const ui::CommandState state = router_.State(id);
    act->setEnabled(state.enabled);
    // Only checkable actions take the checked flag; plain ones ignore it.
    if (act->isCheckable()) act->setChecked(state.checked);
  }
}

}  // namespace orv::gui
