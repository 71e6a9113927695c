#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QToolBar>
#include <functional>
#include <memory>

#include "platform/TimerHost.h"
#include "ui/CommandRouter.h"
#include "ui/WindowPlacementTracker.h"

namespace orv::gui {

class CommandUi;

// The program's main window: the MDI area for the views, the main menu and
// toolbar (their states come from the command router), a one-pane status bar,
// and the saving of the window's placement after it has been moved or resized.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr const char* kProgramTitle = "Orvantis Plus";
  static constexpr const char* kDefaultDocumentTitle = "Brevant Systems";

  MainWindow(ui::CommandRouter& router, platform::TimerHost& timers, QWidget* parent = nullptr);
  ~MainWindow() override;

  [[nodiscard]] QMdiArea* mdiArea() const { return mdi_; }
  [[nodiscard]] QToolBar* mainToolBar() const { return toolBar_; }
  // The menu or toolbar action of a command number, or nullptr.
  [[nodiscard]] QAction* commandAction(int id) const;
  [[nodiscard]] QString statusText() const;

  // The caption shows the program title and the document's title.
  void SetDocumentTitle(const QString& title);
  void SetStatusText(const QString& text);
  // Receives the placement once the window has been quiet for a second.
  void SetPlacementSaver(ui::WindowPlacementTracker::Save save);
  // Reads every command's enabled and checked state from the router again.
  void RefreshCommands();

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  [[nodiscard]] ui::WindowGeometry CurrentGeometry() const;
  // The Window menu ends with one entry per view window, the active one checked.
  void ListViewWindows(QMenu* menu);

  QMdiArea* mdi_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QLabel* statusPane_ = nullptr;
  CommandUi* commands_ = nullptr;
  QList<QAction*> windowEntries_;
  ui::WindowPlacementTracker::Save save_;
  std::unique_ptr<ui::WindowPlacementTracker> placement_;
};

}  // namespace orv::gui
