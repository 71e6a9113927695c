/*
 * Records which view layout is shown in the settings, setting one of three layout states to 3 and
 * the others to 0.
 */
#include "ui/ViewLayoutStates.h"

namespace orv::ui {

void StoreViewLayout(settings::CSettings& settings, ViewLayout layout) {
  constexpr std::int32_t kShown = 3;
  // Other layouts leave this state as it was.
  if (layout == ViewLayout::kOfflineGraph) settings.viewLayoutState1 = 0;
  settings.metersLayoutState = layout == ViewLayout::kMeters ? kShown : 0;
  settings.multiGraphLayoutState = layout == ViewLayout::kMultipleGraphs ? kShown : 0;
  settings.cradleMapLayoutState = layout == ViewLayout::kCradleMap ? kShown : 0;
}

}  // namespace orv::ui
