#include "gui/app/DesktopIcons.h"

#include <QString>

// The pictures are compiled into the static GUI library; naming their initialiser keeps the
// linker from leaving them out.
static void InitDesktopResources() { Q_INIT_RESOURCE(desktop); }

namespace orv::gui {
namespace {

void EnsureResources() {
  static const bool done = (InitDesktopResources(), true);
  (void)done;
}

}  // namespace

QIcon ProgramIcon() {
  EnsureResources();
  return QIcon::fromTheme(QStringLiteral(ORV_APP_ID), QIcon(QStringLiteral(":/desktop/app.svg")));
}

QIcon AlarmIcon() {
  EnsureResources();
  return QIcon(QStringLiteral(":/desktop/alarm.svg"));
}

}  // namespace orv::gui
