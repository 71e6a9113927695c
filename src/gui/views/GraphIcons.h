#pragma once

#include <QCursor>
#include <QIcon>
#include <initializer_list>
#include <utility>

class QAction;
class QToolBar;

namespace orv::gui {

// The pictures of the graph's tool bar, drawn for ordinary and HiDPI screens alike.
enum class GraphIcon {
  kZoom,
  kPan,
  kAutoscale,
  kCursor,
  kSecondCursor,
  kProperties,
  kCopy,
  kAlarmLevels,
};

[[nodiscard]] QIcon GraphIconFor(GraphIcon icon);

// A graph tool bar of icons alone: each action gets its picture and its text as tool tip.
void ShowAsIcons(QToolBar& tools, std::initializer_list<std::pair<QAction*, GraphIcon>> icons);

// The pointer of zoom mode: a magnifying glass with a plus.
[[nodiscard]] QCursor ZoomPointer();

}  // namespace orv::gui
