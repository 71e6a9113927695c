/*
 * Sets up the main window: an MDI area as the central widget, a fixed toolbar, menus built by
 * CommandUi from the command router, a status pane and a title. A placement tracker is told of
 * every move, resize and window-state change, and it reports the geometry from CurrentGeometry to
 * the saver set by SetPlacementSaver. The Window menu's list of view windows is rebuilt each time
 * the menu opens.
 */
#include "gui/app/MainWindow.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>

#include "gui/app/CommandUi.h"

namespace orv::gui {

MainWindow::MainWindow(ui::CommandRouter& router, platform::TimerHost& timers, QWidget* parent)
    : QMainWindow(parent) {
  setObjectName(QStringLiteral("mainWindow"));
  mdi_ = new QMdiArea(this);
  mdi_->setObjectName(QStringLiteral("mdiArea"));
  setCentralWidget(mdi_);

  toolBar_ = addToolBar(QStringLiteral("Main"));
  toolBar_->setObjectName(QStringLiteral("mainToolBar"));
  toolBar_->setMovable(false);
  toolBar_->setIconSize(QSize(24, 24));
  commands_ = new CommandUi(router, menuBar(), toolBar_, this);
  for (QAction* top : menuBar()->actions()) {
    // The Window menu is matched by its exact text "&Window"; any other menu gets no window list.
    if (top->text() == QStringLiteral("&Window") && top->menu() != nullptr) {
      QMenu* menu = top->menu();
      connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListViewWindows(menu); });
    }
  }

  statusPane_ = new QLabel(this);
  statusPane_->setObjectName(QStringLiteral("statusPane"));
  statusBar()->addWidget(statusPane_, 1);
  SetStatusText(QStringLiteral("Ready"));
  SetDocumentTitle(QString::fromUtf8(kDefaultDocumentTitle));

  placement_ = std::make_unique<ui::WindowPlacementTracker>(
      timers, [this] { return CurrentGeometry(); },
      [this](const ui::WindowPlacement& p) {
        // save_ is empty until SetPlacementSaver is called, and placements reported before then
        // are not saved.
        if (save_) save_(p);
      });
  // Where the window first appears; later placements are saved, not restored.
  setGeometry(100, 100, 800, 600);
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::commandAction(int id) const { return commands_->action(id); }

QString MainWindow::statusText() const { return statusPane_->text(); }

void MainWindow::SetDocumentTitle(const QString& title) {
  const QString program = QString::fromUtf8(kProgramTitle);
  // An empty title shows only the program title; otherwise the title is "program - title".
  setWindowTitle(title.isEmpty() ? program : program + QStringLiteral(" - ") + title);
}

void MainWindow::SetStatusText(const QString& text) { statusPane_->setText(text); }

void MainWindow::SetPlacementSaver(ui::WindowPlacementTracker::Save save) {
  save_ = std::move(save);
}

void MainWindow::RefreshCommands() { commands_->Refresh(); }

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (placement_) placement_->OnMovedOrResized();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (placement_) placement_->OnMovedOrResized();
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && placement_) placement_->OnMovedOrResized();
}

void MainWindow::ListViewWindows(QMenu* menu) {
  // The entries added the last time are deleted first, so they never appear twice.
  qDeleteAll(windowEntries_);
  windowEntries_.clear();
  // The windows of the layout shown; the other layouts' windows are hidden.
  QList<QMdiSubWindow*> windows = mdi_->subWindowList();
  windows.removeIf([](const QMdiSubWindow* w) { return w->isHidden(); });
  if (windows.isEmpty()) return;
  windowEntries_ << menu->addSeparator();
  int number = 1;
  for (QMdiSubWindow* window : windows) {
    const QString title = window->windowTitle();
    QAction* entry =
        menu->addAction(number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(title) : title);
    entry->setCheckable(true);
    entry->setChecked(window == mdi_->activeSubWindow());
    // The target is held as a QPointer, so an entry for a window closed since the menu opened does
    // nothing.
    connect(entry, &QAction::triggered, mdi_, [this, target = QPointer<QMdiSubWindow>(window)] {
      if (target) mdi_->setActiveSubWindow(target);
    });
    windowEntries_ << entry;
    ++number;
  }
}

ui::WindowGeometry MainWindow::CurrentGeometry() const {
  ui::WindowGeometry g;
  const QRect outer = frameGeometry();
  g.width = outer.width();
  g.height = outer.height();
  g.maximised = isMaximized();
  // The rectangle saved for a normal window is its outer frame, right and
  // bottom exclusive.
  const QRect normal = g.maximised ? normalGeometry() : outer;
  g.rect = {normal.left(), normal.top(), normal.left() + normal.width(),
            normal.top() + normal.height()};
  return g;
}

}  // namespace orv::gui
