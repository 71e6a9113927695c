#pragma once

#include "ui/CommandRouter.h"

namespace orv::ui {

// The four arrangements of the view windows.
enum class ViewLayout { kOfflineGraph, kMeters, kMultipleGraphs, kCradleMap };

// The main window's enable and check flags. The document and the views write
// them; the update rules below turn them into command states. The values here
// are those at start-up.
struct MainFrameFlags {
  bool openEnabled = true;
  // Data present: one flag for printing, one for export; the document sets both.
  bool printDataPresent = false;
  bool exportDataPresent = false;

  ViewLayout layout = ViewLayout::kMeters;
  bool offlineGraphEnabled = true;
  bool metersEnabled = true;
  bool multipleGraphsEnabled = true;
  bool cradleMapEnabled = true;

  // Offline graph
  bool graphPropertiesEnabled = false;
  bool exportGraphEnabled = false;
  bool graphZoomEnabled = false;
  bool graphZoomChecked = false;
  bool graphPanEnabled = false;
  bool graphPanChecked = false;
  bool graphAutoscaleEnabled = false;
  bool copyGraphEnabled = false;
  bool graphOperationEnabled = false;
  bool dewInternalEnabled = false;
  bool dewInternalChecked = false;
  bool dewExternalEnabled = false;
  bool dewExternalChecked = false;

  // Cradle map
  bool cradleMapToolbarEnabled = false;
  bool cradleMapToolbarChecked = false;
  bool lockViewEnabled = false;
  bool lockViewChecked = true;
  bool addCradleEnabled = false;
  bool removeCradleEnabled = false;
  bool loadImageEnabled = false;

  // Multiple graphs
  bool multiZoomEnabled = false;
  bool multiZoomChecked = false;
  bool multiPanEnabled = false;
  bool multiPanChecked = false;
  bool multiCursorsEnabled = false;
  bool multiCursorsChecked = false;
  bool multiAutoscaleEnabled = false;

  // Logger: set when a receiver or repeater status arrives.
  bool receiverBeeperEnabled = false;
  bool receiverBeeperChecked = false;

  // Analysis
  bool histogramSettingsEnabled = false;
  bool histogramChecked = false;
  bool f0Checked = false;
  bool statisticsChecked = false;

  // Scrolling and alarm sound
  bool autoScrollEnabled = true;
  bool autoScrollChecked = false;
  bool scrollForwardEnabled = true;
  bool scrollBackEnabled = true;
  bool alarmEnabled = true;
  bool alarmChecked = true;

  // Printing and export follow whether the document holds data.
  void SetDataPresent(bool present) {
    printDataPresent = present;
    exportDataPresent = present;
  }
};

// The update rule of each main-window command, read from the flags. Handlers
// register with the rule of their command:
//   router.Register(id, handler, RuleFor(id, flags));
// Commands that are always enabled get an empty rule.
[[nodiscard]] CommandRouter::UpdateRule RuleFor(int commandId, const MainFrameFlags& flags);

}  // namespace orv::ui
