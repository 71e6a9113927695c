#pragma once

#include <QIcon>

#include "ui/MainCommandTable.h"

namespace orv::gui {

// The main toolbar's pictures: standard style icons where one fits, small
// drawings for the rest.
[[nodiscard]] QIcon ToolIconFor(ui::ToolIcon icon);

}  // namespace orv::gui
