#pragma once

#include <QCursor>
#include <QIcon>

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

// The pointer of zoom mode: a magnifying glass with a plus.
[[nodiscard]] QCursor ZoomPointer();

}  // namespace orv::gui
