/*
 * Builds the main window's menu bar and toolbar as static tables and collects their command ids.
 * Cmd, Sep and Sub fill MenuEntry in its field order: kind, id, text, checkable, child entries.
 * BuildMenu nests these into the seven top menus. MainMenu and MainToolbar build their tables
 * once, on the first call, and return the same object afterwards. AllMainCommandIds walks both
 * tables to give each command id once.
 */
#include "ui/MainCommandTable.h"

#include <set>

namespace orv::ui {
namespace {

namespace id = command_id;

// A command's child list stays empty, so the recursion in CollectIds stops at it.
MenuEntry Cmd(int commandId, std::string text, bool checkable = false) {
  return MenuEntry{MenuEntry::Kind::kCommand, commandId, std::move(text), checkable, {}};
}

// A separator has id 0 and no text, and is never counted as a command.
MenuEntry Sep() { return MenuEntry{MenuEntry::Kind::kSeparator, 0, {}, false, {}}; }

// A submenu's own id is 0; only the commands inside it are collected.
MenuEntry Sub(std::string title, std::vector<MenuEntry> entries) {
  return MenuEntry{MenuEntry::Kind::kSubmenu, 0, std::move(title), false, std::move(entries)};
}

// An "&" in a title or text comes before its access letter, and text after a tab is the shortcut
// shown beside the entry.
std::vector<Menu> BuildMenu() {
  return {
      {"&File",
       {Cmd(id::kOpen, "&Open...\tCtrl+O"), Cmd(id::kClear, "&Clear"), Sep(),
        Cmd(id::kPrint, "&Print...\tCtrl+P"), Cmd(id::kPrintSetup, "P&rint Setup..."), Sep(),
        Cmd(id::kExportGraphToExcel, "Export Graph to Excel"), Sep(), Cmd(id::kExit, "E&xit")}},
      {"&View",
       {Cmd(id::kDisplayOfflineGraph, "Display Offline Graph", true),
        Cmd(id::kDisplayMeters, "Display Meters View", true),
        Cmd(id::kDisplayMultipleGraphs, "Display Multiple Graph View", true),
        Cmd(id::kDisplayCradleMap, "Display Cradle Map", true), Sep(),
        Sub("Offline Graph",
            {Cmd(id::kGraphProperties, "Graph properties"), Cmd(id::kGraphZoom, "Zoom", true),
             Cmd(id::kGraphPan, "Pan", true), Cmd(id::kGraphAutoscale, "Autoscale"),
             Cmd(id::kCopyGraph, "Copy graph")}),
        Sub("Cradle Map",
            {Cmd(id::kCradleMapToolbar, "Display toolbar", true),
             Cmd(id::kLockView, "Lock View", true), Sep(), Cmd(id::kAddCradle, "Add Cradle"),
             Cmd(id::kRemoveCradle, "Remove Cradle"), Cmd(id::kLoadImage, "Load Image")}),
        Sub("Multiple Graphs", {Cmd(id::kMultiZoom, "Zoom", true), Cmd(id::kMultiPan, "Pan", true),
                                Cmd(id::kMultiCursors, "Display Cursors", true),
                                Cmd(id::kMultiAutoscale, "Autoscale")}),
        Sep(), Cmd(id::kGraphView, "GraphView")}},
      {"&Settings",
       {Cmd(id::kStoredDataFolder, "Stored Data Folder..."),
        Cmd(id::kDisplayProperties, "Display Properties"),
        Cmd(id::kAlarmTriggerSetting, "Alarm trigger setting"),
        Cmd(id::kMailProperties, "Mail Properties"),
        Cmd(id::kExportFileSettings, "Export file settings"),
        Cmd(id::kSetActiveCradles, "Set Active Cradles"), Sep(),
        Cmd(id::kDesktopNotifications, "Desktop Notifications", true)}},
      {"&Logger",
       {Cmd(id::kSetupLogger, "Setup Logger"), Cmd(id::kAutoSetup, "Auto Setup"),
        Cmd(id::kRepeaterSetup, "Repeater Setup"),
        Cmd(id::kIrPrintSettings, "TessadynPRO IR Print Settings"), Sep(),
        Cmd(id::kSetCelsius, "Set Celsius"), Cmd(id::kSetFahrenheit, "Set Fahrenheit"), Sep(),
        Cmd(id::kCalibration, "Calibration"), Cmd(id::kDefineNewSensors, "Define New Sensors"),
        Sep(), Cmd(id::kComSetup, "Com Setup"),
        Cmd(id::kReceiverBeeperOn, "Receiver Beeper On", true)}},
      {"&Analysis",
       {Cmd(id::kFunctionParameters, "Set Functions' Parameters"),
        Cmd(id::kHistogramSettings, "Histogram settings"), Sep(),
        Cmd(id::kHistogram, "Histogram", true),
        Cmd(id::kF0Pasteurization, "FO Pasteurization", true),
        Cmd(id::kStatistics, "Statistics", true), Sep(),
        Sub("Dew Point", {Cmd(id::kDewPointInternal, "Internal Temp.", true),
                          Cmd(id::kDewPointExternal, "External Temp.", true)})}},
      {"&Window", {Cmd(id::kWindowCascade, "&Cascade"), Cmd(id::kWindowTile, "&Tile")}},
      {"&Help",
       {Cmd(id::kHelp, "Orvantis Plus Help"), Sep(), Cmd(id::kAbout, "&About Orvantis Plus...")}},
  };
}

// Recurses into every entry, but only commands insert an id. Separators and commands have no
// children, so their recursion adds nothing. The set drops an id met twice.
void CollectIds(const std::vector<MenuEntry>& entries, std::set<int>& ids) {
  for (const MenuEntry& e : entries) {
    if (e.kind == MenuEntry::Kind::kCommand) ids.insert(e.id);
    CollectIds(e.entries, ids);
  }
}

}  // namespace

// A function-local static is built once, on the first call, and the returned reference stays valid
// for the rest of the program.
const std::vector<Menu>& MainMenu() {
  static const std::vector<Menu> menu = BuildMenu();
  return menu;
}

const std::vector<ToolButton>& MainToolbar() {
  // The entries with kNone and empty text still carry ids of their own, and AllMainCommandIds
  // collects those too. The unit label is split into adjacent literals because a hex escape would
  // otherwise swallow the C or F after it, since both are hex digits.
  static const std::vector<ToolButton> toolbar = {
      {id::kToolOpen, "Open", ToolIcon::kOpen, false},
      {id::kToolPrint, "Print", ToolIcon::kPrint, false},
      {id::kToolExportToExcel, "Export to Excel", ToolIcon::kExport, false},
      {id::kToolUnused1, "", ToolIcon::kNone, false},
      {id::kToolSetup, "Setup", ToolIcon::kSetup, false},
      {id::kToolToggleUnit,
       "Toggle \xC2\xB0"
       "C/\xC2\xB0"
       "F",
       ToolIcon::kToggleUnit, false},
      {id::kToolUnused2, "", ToolIcon::kNone, false},
      {id::kToolMeters, "Meters view", ToolIcon::kMeters, true},
      {id::kToolMultipleGraphs, "Multiple graphs view", ToolIcon::kMultipleGraphs, true},
      {id::kToolOffline, "Offline", ToolIcon::kOffline, true},
      {id::kToolCradleMap, "Cradle map", ToolIcon::kCradleMap, true},
      {id::kToolUnused3, "", ToolIcon::kNone, false},
      {id::kToolScrollBack, "Scroll Back", ToolIcon::kScrollBack, false},
      {id::kToolAutoScroll, "Auto scroll", ToolIcon::kAutoScroll, true},
      {id::kToolScrollForward, "Scroll forward", ToolIcon::kScrollForward, false},
      {id::kToolUnused4, "", ToolIcon::kNone, false},
      {id::kToolEnableAlarm, "Enable alarm", ToolIcon::kAlarm, true},
  };
  return toolbar;
}

// Because std::set is ordered, the result is ascending and holds each id once, even when the menu
// and the toolbar share it.
std::vector<int> AllMainCommandIds() {
  std::set<int> ids;
  for (const Menu& m : MainMenu()) CollectIds(m.entries, ids);
  for (const ToolButton& b : MainToolbar()) ids.insert(b.id);
  return {ids.begin(), ids.end()};
}

}  // namespace orv::ui
