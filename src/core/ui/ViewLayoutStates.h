#pragma once

#include "settings/Settings.h"
#include "ui/MainFrameFlags.h"

namespace orv::ui {

// Notes the layout shown in the settings' layout states: the meters, multiple-graph and map
// states are 3 for the layout shown and 0 for the others; the offline graph also sets the first
// view layout state to 0.
void StoreViewLayout(settings::CSettings& settings, ViewLayout layout);

}  // namespace orv::ui
