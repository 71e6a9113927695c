/*
 * Maps a main-window command number to an update rule that reads a MainFrameFlags each time the
 * rule runs. Four local builders make the rules: enabled only, enabled plus checked, always
 * enabled with a check mark, and a layout rule that is checked while the current layout matches. A
 * menu command and its toolbar twin share one case, so both show the same state. The rules keep a
 * pointer to the flags, so the flags must outlive any router holding them; later flag changes show
 * on the next update without registering again.
 */
#include "ui/MainFrameFlags.h"

#include "ui/MainCommandTable.h"

namespace orv::ui {

CommandRouter::UpdateRule RuleFor(int commandId, const MainFrameFlags& flags) {
  namespace id = command_id;
  // A pointer rather than a copy, so every rule reads the flags as they are when the router asks,
  // not as they were at registration.
  const MainFrameFlags* f = &flags;
  // State from one flag; the check mark is never set.
  auto enabled = [f](bool MainFrameFlags::*e) {
    return CommandRouter::UpdateRule([f, e] { return CommandState{f->*e, false}; });
  };
  // Enabled from one flag and checked from another, for commands that switch a mode on and off.
  auto toggle = [f](bool MainFrameFlags::*e, bool MainFrameFlags::*c) {
    return CommandRouter::UpdateRule([f, e, c] { return CommandState{f->*e, f->*c}; });
  };
  // For commands that stay enabled whatever the flags say and only show a check mark.
  auto checkedOnly = [f](bool MainFrameFlags::*c) {
    return CommandRouter::UpdateRule([f, c] { return CommandState{true, f->*c}; });
  };
  // With layout kMeters, the Meters command and its toolbar button show checked; the other three
  // layout commands show unchecked and are enabled by their own flags.
  auto layout = [f](bool MainFrameFlags::*e, ViewLayout which) {
    return CommandRouter::UpdateRule([f, e, which] {
      return CommandState{f->*e, f->layout == which};
    });
  };

  switch (commandId) {
    case id::kOpen:
    case id::kToolOpen:
      return enabled(&MainFrameFlags::openEnabled);
    case id::kPrint:
    case id::kToolPrint:
      return enabled(&MainFrameFlags::printDataPresent);
    // Only the toolbar export reads exportDataPresent; the graph's export menu item below reads
    // exportGraphEnabled instead.
    case id::kToolExportToExcel:
      return enabled(&MainFrameFlags::exportDataPresent);
    case id::kDisplayOfflineGraph:
    case id::kToolOffline:
      return layout(&MainFrameFlags::offlineGraphEnabled, ViewLayout::kOfflineGraph);
    case id::kDisplayMeters:
    case id::kToolMeters:
      return layout(&MainFrameFlags::metersEnabled, ViewLayout::kMeters);
    case id::kDisplayMultipleGraphs:
    case id::kToolMultipleGraphs:
      return layout(&MainFrameFlags::multipleGraphsEnabled, ViewLayout::kMultipleGraphs);
    case id::kDisplayCradleMap:
    case id::kToolCradleMap:
      return layout(&MainFrameFlags::cradleMapEnabled, ViewLayout::kCradleMap);
    case id::kGraphProperties:
      return enabled(&MainFrameFlags::graphPropertiesEnabled);
    case id::kExportGraphToExcel:
      return enabled(&MainFrameFlags::exportGraphEnabled);
    case id::kGraphZoom:
      return toggle(&MainFrameFlags::graphZoomEnabled, &MainFrameFlags::graphZoomChecked);
    case id::kGraphPan:
      return toggle(&MainFrameFlags::graphPanEnabled, &MainFrameFlags::graphPanChecked);
    case id::kGraphAutoscale:
      return enabled(&MainFrameFlags::graphAutoscaleEnabled);
    case id::kCopyGraph:
      return enabled(&MainFrameFlags::copyGraphEnabled);
    // Registered like any other command even though no menu item carries this number.
    case id::kGraphOperation:
      return enabled(&MainFrameFlags::graphOperationEnabled);
    case id::kDewPointInternal:
      return toggle(&MainFrameFlags::dewInternalEnabled, &MainFrameFlags::dewInternalChecked);
    case id::kDewPointExternal:
      return toggle(&MainFrameFlags::dewExternalEnabled, &MainFrameFlags::dewExternalChecked);
    case id::kCradleMapToolbar:
      return toggle(&MainFrameFlags::cradleMapToolbarEnabled,
                    &MainFrameFlags::cradleMapToolbarChecked);
    case id::kLockView:
      return toggle(&MainFrameFlags::lockViewEnabled, &MainFrameFlags::lockViewChecked);
    case id::kAddCradle:
      return enabled(&MainFrameFlags::addCradleEnabled);
    case id::kRemoveCradle:
      return enabled(&MainFrameFlags::removeCradleEnabled);
    case id::kLoadImage:
      return enabled(&MainFrameFlags::loadImageEnabled);
    case id::kMultiZoom:
      return toggle(&MainFrameFlags::multiZoomEnabled, &MainFrameFlags::multiZoomChecked);
    case id::kMultiPan:
      return toggle(&MainFrameFlags::multiPanEnabled, &MainFrameFlags::multiPanChecked);
    case id::kMultiCursors:
      return toggle(&MainFrameFlags::multiCursorsEnabled, &MainFrameFlags::multiCursorsChecked);
    case id::kMultiAutoscale:
      return enabled(&MainFrameFlags::multiAutoscaleEnabled);
    case id::kReceiverBeeperOn:
      return toggle(&MainFrameFlags::receiverBeeperEnabled, &MainFrameFlags::receiverBeeperChecked);
    case id::kHistogramSettings:
      return enabled(&MainFrameFlags::histogramSettingsEnabled);
    // The three analysis results stay enabled and only follow their check flags.
    case id::kHistogram:
      return checkedOnly(&MainFrameFlags::histogramChecked);
    case id::kF0Pasteurization:
      return checkedOnly(&MainFrameFlags::f0Checked);
    case id::kStatistics:
      return checkedOnly(&MainFrameFlags::statisticsChecked);
    case id::kToolAutoScroll:
      return toggle(&MainFrameFlags::autoScrollEnabled, &MainFrameFlags::autoScrollChecked);
    case id::kToolScrollForward:
      return enabled(&MainFrameFlags::scrollForwardEnabled);
    case id::kToolScrollBack:
      return enabled(&MainFrameFlags::scrollBackEnabled);
    case id::kToolEnableAlarm:
      return toggle(&MainFrameFlags::alarmEnabled, &MainFrameFlags::alarmChecked);
    // kSetCelsius, kSetFahrenheit, kToolToggleUnit and the unused toolbar numbers also land here,
    // so the flags never give them a check mark.
    default:
      return {};  // always enabled once handled
  }
}

}  // namespace orv::ui
