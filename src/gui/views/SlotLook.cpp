/*
 * Turns a slot's stored line and marker settings into the chart's PlotAppearance. Colours change
 * byte order, and numeric style codes map to chart styles.
 */
#include "gui/views/SlotLook.h"

#include <algorithm>

namespace orv::gui {

ui::PlotAppearance ChartAppearance(const ui::SlotAppearance& a) {
  ui::PlotAppearance p;
  p.lineColor = FromWindowsColour(a.lineColour);
  // Widths of 0 or below are drawn as 1.
  p.lineWidth = std::max<int>(1, a.lineWidth);
  // A 0 visibility flag or a 0 style hides the line; style 4 is dashed; any other code is solid.
  p.lineStyle = a.lineVisible == 0 || a.lineStyle == 0 ? ui::LineStyle::kNone
                : a.lineStyle == 4                     ? ui::LineStyle::kDashed
                                                       : ui::LineStyle::kSolid;
  p.markerColor = FromWindowsColour(a.markerColour);
  p.markerStyle = ui::MarkerStyle::kNone;
  if (a.markersVisible != 0) {
    switch (a.markerStyle) {
      case 10:
        p.markerStyle = ui::MarkerStyle::kSolidCircle;
        break;
      case 2:
        p.markerStyle = ui::MarkerStyle::kEmptySquare;
        break;
      case 6:
        p.markerStyle = ui::MarkerStyle::kCross;
        break;
      case 16:
        p.markerStyle = ui::MarkerStyle::kSolidDiamond;
        break;
      // Marker codes other than the four above give no marker, even when markers are visible.
      default:
        break;
    }
  }
  return p;
}

}  // namespace orv::gui
