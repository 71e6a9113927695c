/*
 * Keeps one entry per view layout holding its sub-windows, an arrange function and an optional
 * shown hook. Show hides the other layouts' windows, then shows and arranges the chosen one,
 * stores the choice in the settings and notifies the router. Resize events on the viewport re-run
 * the current layout's arrange function.
 */
#include "gui/app/ViewLayouts.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/MainCommandTable.h"
#include "ui/ViewLayoutStates.h"

namespace orv::gui {
namespace {

namespace id = ui::command_id;

}  // namespace

ViewLayouts::ViewLayouts(const Ports& ports) : p_(ports) {
  // Watching the viewport gives resize events for the same widget whose size ArrangeCurrent passes
  // to the arrange functions.
  if (p_.mdi != nullptr) p_.mdi->viewport()->installEventFilter(this);
}

void ViewLayouts::AddLayout(ui::ViewLayout layout, const QList<QMdiSubWindow*>& windows,
                            Arrange arrange, std::function<void()> shown) {
  // Adding a layout again appends to its window list and replaces its arrange and shown functions;
  // null windows are skipped.
  Entry& e = layouts_[layout];
  for (QMdiSubWindow* w : windows) {
    if (w != nullptr) e.windows.push_back(w);
  }
  e.arrange = std::move(arrange);
  e.shown = std::move(shown);
}

void ViewLayouts::RegisterCommands() {
  const auto add = [this](ui::ViewLayout layout, std::initializer_list<int> ids) {
    if (layouts_.count(layout) == 0) return;
    for (const int command : ids) {
      p_.router.Register(
          command, [this, layout] { Show(layout); }, ui::RuleFor(command, p_.flags));
    }
  };
  add(ui::ViewLayout::kOfflineGraph, {id::kDisplayOfflineGraph, id::kToolOffline});
  add(ui::ViewLayout::kMeters, {id::kDisplayMeters, id::kToolMeters});
  add(ui::ViewLayout::kMultipleGraphs, {id::kDisplayMultipleGraphs, id::kToolMultipleGraphs});
  add(ui::ViewLayout::kCradleMap, {id::kDisplayCradleMap, id::kToolCradleMap});
}

void ViewLayouts::Show(ui::ViewLayout layout, bool save) {
  // The flag is set first because ArrangeCurrent reads it to pick the layout to place.
  p_.flags.layout = layout;
  // Hide the others first, so the area never holds two layouts at once.
  for (auto& [which, entry] : layouts_) {
    if (which == layout) continue;
    for (const QPointer<QMdiSubWindow>& w : entry.windows) {
      if (w) w->hide();
    }
  }
  auto it = layouts_.find(layout);
  if (it != layouts_.end()) {
    for (const QPointer<QMdiSubWindow>& w : it->second.windows) {
      if (w) w->show();
    }
    ArrangeCurrent();
    if (p_.mdi != nullptr && !it->second.windows.isEmpty() && it->second.windows.front()) {
      p_.mdi->setActiveSubWindow(it->second.windows.front());
    }
    if (it->second.shown) it->second.shown();
  }
  // A layout that was never added still becomes current and is stored, with no window shown.
  ui::StoreViewLayout(p_.settings, layout);
  if (save && p_.saveSettings) p_.saveSettings();
  p_.router.NotifyChanged();
}

void ViewLayouts::ArrangeCurrent() {
  if (p_.mdi == nullptr) return;
  auto it = layouts_.find(p_.flags.layout);
  if (it == layouts_.end() || !it->second.arrange) return;
  const QSize area = p_.mdi->viewport()->size();
  // A zero-sized viewport, as before the window first appears, is skipped; the resize that follows
  // arranges it.
  if (area.isEmpty()) return;
  it->second.arrange(area);
}

bool ViewLayouts::eventFilter(QObject* watched, QEvent* event) {
  if (p_.mdi != nullptr && watched == p_.mdi->viewport() && event->type() == QEvent::Resize) {
    ArrangeCurrent();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orv::gui
