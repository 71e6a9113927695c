#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <map>

#include "settings/Settings.h"
#include "ui/CommandRouter.h"
#include "ui/MainFrameFlags.h"

class QMdiArea;
class QMdiSubWindow;

namespace orv::gui {

// The four arrangements of the view windows. Each layout names its windows and how they fill
// the MDI area; showing a layout hides the windows of the others, places its own again whenever
// the area changes size, notes the layout in the settings and checks its command. Layouts whose
// windows are not built have no handler, so their commands stay disabled.
class ViewLayouts final : public QObject {
  Q_OBJECT

 public:
  struct Ports {
    QMdiArea* mdi;  // null: nothing to arrange (tests)
    settings::CSettings& settings;
    ui::MainFrameFlags& flags;
    ui::CommandRouter& router;
    std::function<void()> saveSettings;
  };
  // Places a layout's windows in an area of the given size.
  using Arrange = std::function<void(const QSize& area)>;

  explicit ViewLayouts(const Ports& ports);

  // shown: what else happens each time the layout is shown.
  void AddLayout(ui::ViewLayout layout, const QList<QMdiSubWindow*>& windows, Arrange arrange,
                 std::function<void()> shown = {});
  // The commands of the layouts added.
  void RegisterCommands();
  // Shows the layout; the settings are saved unless it is the one the program starts with.
  void Show(ui::ViewLayout layout, bool save = true);
  [[nodiscard]] ui::ViewLayout current() const { return p_.flags.layout; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QList<QPointer<QMdiSubWindow>> windows;
    Arrange arrange;
    std::function<void()> shown;
  };
  void ArrangeCurrent();

  Ports p_;
  std::map<ui::ViewLayout, Entry> layouts_;
};

}  // namespace orv::gui
