#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QToolBar>
#include <map>

#include "ui/CommandRouter.h"
#include "ui/MainCommandTable.h"

namespace orv::gui {

// Builds the main menu and toolbar from the command table, one QAction per
// command number, and keeps their enabled and checked states in step with the
// command router. Triggering an action executes its command through the router.
class CommandUi final : public QObject {
  Q_OBJECT

 public:
  CommandUi(ui::CommandRouter& router, QMenuBar* menuBar, QToolBar* toolBar,
            QObject* parent = nullptr);
  ~CommandUi() override;
  CommandUi(const CommandUi&) = delete;
  CommandUi& operator=(const CommandUi&) = delete;

  // The action of a command number, or nullptr.
  [[nodiscard]] QAction* action(int id) const;
  // Reads every command's state from the router.
  void Refresh();

 private:
  void AddEntries(QMenu* menu, const std::vector<ui::MenuEntry>& entries);
  QAction* MakeAction(int id, const std::string& text, bool checkable, QObject* owner);

  ui::CommandRouter& router_;
  std::map<int, QAction*> actions_;
};

}  // namespace orv::gui
