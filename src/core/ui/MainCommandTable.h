#pragma once

#include <string>
#include <vector>

namespace orv::ui {

// Numbers of the main window's commands. Menu and toolbar entries that do the
// same thing keep their own numbers; whoever handles one registers both.
namespace command_id {
// File
inline constexpr int kOpen = 57601;
inline constexpr int kClear = 57600;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kExit = 57665;
// Settings
inline constexpr int kStoredDataFolder = 5187;
inline constexpr int kDisplayProperties = 5176;
inline constexpr int kAlarmTriggerSetting = 5571;
inline constexpr int kMailProperties = 5185;
inline constexpr int kExportFileSettings = 5188;
inline constexpr int kSetActiveCradles = 5294;
// Alarms on the desktop: notifications and the tray icon (a Linux desktop's addition).
inline constexpr int kDesktopNotifications = 5701;
// View layouts
inline constexpr int kDisplayOfflineGraph = 3895;
inline constexpr int kDisplayMeters = 5158;
inline constexpr int kDisplayMultipleGraphs = 5159;
inline constexpr int kDisplayCradleMap = 5160;
inline constexpr int kGraphView = 4771;
// Offline graph
inline constexpr int kGraphProperties = 4808;
inline constexpr int kExportGraphToExcel = 4815;
inline constexpr int kGraphZoom = 3842;
inline constexpr int kGraphPan = 5170;
inline constexpr int kGraphAutoscale = 4810;
inline constexpr int kCopyGraph = 3868;
inline constexpr int kGraphOperation = 3901;  // no menu item
// Dew point
inline constexpr int kDewPointInternal = 5190;
inline constexpr int kDewPointExternal = 5191;
// Cradle map
inline constexpr int kCradleMapToolbar = 5161;
inline constexpr int kLockView = 5165;
inline constexpr int kAddCradle = 5162;
inline constexpr int kRemoveCradle = 5163;
inline constexpr int kLoadImage = 5164;
// Multiple graphs
inline constexpr int kMultiZoom = 5166;
inline constexpr int kMultiPan = 5167;
inline constexpr int kMultiCursors = 5168;
inline constexpr int kMultiAutoscale = 5169;
// Logger
inline constexpr int kSetupLogger = 4802;
inline constexpr int kAutoSetup = 5189;
inline constexpr int kRepeaterSetup = 5193;
inline constexpr int kIrPrintSettings = 5567;
inline constexpr int kSetCelsius = 3869;
inline constexpr int kSetFahrenheit = 3870;
inline constexpr int kCalibration = 4821;
inline constexpr int kDefineNewSensors = 4820;
inline constexpr int kComSetup = 4822;
inline constexpr int kReceiverBeeperOn = 5569;
// Analysis
inline constexpr int kFunctionParameters = 5562;
inline constexpr int kHistogramSettings = 5566;
inline constexpr int kHistogram = 5563;
inline constexpr int kF0Pasteurization = 5564;
inline constexpr int kStatistics = 5565;
// Window
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTile = 57651;
// Help
inline constexpr int kHelp = 4823;
inline constexpr int kAbout = 57664;
// Toolbar
inline constexpr int kToolOpen = 3882;
inline constexpr int kToolPrint = 3886;
inline constexpr int kToolExportToExcel = 3881;
inline constexpr int kToolUnused1 = 3885;
inline constexpr int kToolSetup = 3879;
inline constexpr int kToolToggleUnit = 3890;
inline constexpr int kToolUnused2 = 3913;
inline constexpr int kToolMeters = 3884;
inline constexpr int kToolMultipleGraphs = 3872;
inline constexpr int kToolOffline = 3915;
inline constexpr int kToolCradleMap = 3922;
inline constexpr int kToolUnused3 = 3912;
inline constexpr int kToolScrollBack = 3907;
inline constexpr int kToolAutoScroll = 4940;
inline constexpr int kToolScrollForward = 3861;
inline constexpr int kToolUnused4 = 5174;
inline constexpr int kToolEnableAlarm = 5173;
}  // namespace command_id

// One entry of a menu: a command, a separator or a submenu.
struct MenuEntry {
  enum class Kind { kCommand, kSeparator, kSubmenu };
  Kind kind = Kind::kCommand;
  int id = 0;
  // The program's text; a '\t' separates the shortcut ("&Open...\tCtrl+O").
  std::string text;
  bool checkable = false;
  std::vector<MenuEntry> entries;  // of a submenu
};

struct Menu {
  std::string title;
  std::vector<MenuEntry> entries;
};

// Which picture a toolbar button shows; the window maps it to an icon.
enum class ToolIcon {
  kNone,
  kOpen,
  kPrint,
  kExport,
  kSetup,
  kToggleUnit,
  kMeters,
  kMultipleGraphs,
  kOffline,
  kCradleMap,
  kScrollBack,
  kAutoScroll,
  kScrollForward,
  kAlarm
};

struct ToolButton {
  int id = 0;
  std::string text;  // tooltip; empty for the buttons that have no command
  ToolIcon icon = ToolIcon::kNone;
  bool checkable = false;
};

// The main window's menu bar, top to bottom and left to right.
[[nodiscard]] const std::vector<Menu>& MainMenu();
// The main toolbar's buttons, left to right.
[[nodiscard]] const std::vector<ToolButton>& MainToolbar();
// Every command number of the menu bar and the toolbar.
[[nodiscard]] std::vector<int> AllMainCommandIds();

}  // namespace orv::ui
