#pragma once

#include <QIcon>

namespace orv::gui {

// The program's icon (the desktop theme's when installed, else the built-in picture) and the
// tray's picture while a unit is in alarm.
[[nodiscard]] QIcon ProgramIcon();
[[nodiscard]] QIcon AlarmIcon();

}  // namespace orv::gui
