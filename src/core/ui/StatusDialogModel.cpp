/*
 * Keeps the Status dialog's view in step with the command queue's progress notifications.
 * OnCommandProgress opens or resets the view on a list start, labels the rows once the firmware is
 * known, updates the status line, marks rows through Mark, and enables the buttons. Mark maps a
 * command type to rows with RowsOf according to the mode. A focus request waits in focus_ until
 * TakeFocus hands it out once. While the view is closed, every notification except list start and
 * close is ignored.
 */
#include "ui/StatusDialogModel.h"

#include <vector>

namespace orv::ui {
namespace {

// Firmware versions arrive as tenths; a hair of tolerance keeps 10.0 from reading as 9.99...
constexpr double kLongSetupFirmware = 10.0 - 1e-6;

// Short mode: one row per setup step, all seven shown.
constexpr std::array<const char*, 7> kShortLabels = {
    "Stop Tessadyn",    "Set comment", "Set sensors and interval", "Set Celsius/Fahrenheit",
    "Set alarm levels", "Set Cradle",  "Run/Timer/Cyclic"};
// Long mode uses six rows, so the seventh is hidden.
constexpr std::array<const char*, 6> kLongLabels = {"Stop Tessadyn",
                                                    "Set Tessadyn external sensor",
                                                    "Set Cradle external sensor",
                                                    "Set Cradle",
                                                    "Set Tessadyn",
                                                    "Run/Timer/Cyclic"};

constexpr int kShortCradleRow = 5;

// Types 20 to 26 all share the short mode's "Set Cradle" row.
bool IsCradleCommand(int type) { return type >= 20 && type <= 26; }

// The rows a command type marks in each mode.
std::vector<int> RowsOf(int mode, int type) {
  // Mode 0, before any several-commands notice, matches neither branch, so nothing is marked.
  if (mode == StatusDialogModel::kModeShort) {
    switch (type) {
      case 3:
        return {0};
      case 7:
        return {1};
      case 2:
        return {2};
      case 5:
      case 6:
        return {3};
      case 12:
        return {4};
      case 1:
      case 8:
      case 9:
        return {6};
      default:
        return IsCradleCommand(type) ? std::vector<int>{kShortCradleRow} : std::vector<int>{};
    }
  }
  if (mode == StatusDialogModel::kModeLong) {
    switch (type) {
      case 3:
        return {0};
      case 29:
        return {1};
      case 30:
        return {2};
      case 23:
        return {3};
      // The long setup frame starts the logger too, so a run marks both rows.
      case 1:
      case 8:
      case 9:
        return {4, 5};
      default:
        return {};
    }
  }
  return {};
}

}  // namespace

StatusDialogModel::Outcome StatusDialogModel::OnCommandProgress(int first, int second,
                                                                const std::string& linkStatusText,
                                                                double loggerFirmware) {
  // A new list wipes the whole view: marks, status line and buttons.
  if (first == kListStarted) {
    view_ = StatusDialogView{};
    view_.open = true;
    focus_ = StatusFocus::kNone;
    return Outcome::kNewDialog;
  }
  // Reported as a sent setup even when the view was already closed.
  if (first == kClosed) {
    view_.open = false;
    focus_ = StatusFocus::kNone;
    return Outcome::kSetupSent;
  }
  if (!view_.open) return Outcome::kNothing;

  switch (first) {
    case kSeveralCommands:
      // Firmware 9.9 gets the short rows; 10.0 gets the long ones.
      view_.mode = loggerFirmware >= kLongSetupFirmware ? kModeLong : kModeShort;
      for (int row = 0; row < StatusDialogView::kRows; ++row) {
        StatusRow& r = view_.rows[row];
        if (view_.mode == kModeShort) {
          r.label = kShortLabels[row];
          r.visible = true;
        } else {
          const bool used = row < static_cast<int>(kLongLabels.size());
          r.label = used ? kLongLabels[row] : "";
          r.visible = used;
        }
      }
      break;
    case kTick:
      view_.statusLine = linkStatusText;
      break;
    case kCommandDone:
      Mark(second, StatusIcon::kDone);
      break;
    case kCommandFailed:
      Mark(second, StatusIcon::kFailed);
      break;
    case kResendReady:
      view_.resendEnabled = true;
      focus_ = StatusFocus::kResend;
      break;
    case kCloseReady:
      view_.closeEnabled = true;
      focus_ = StatusFocus::kClose;
      break;
    default:
      break;
  }
  return Outcome::kNothing;
}

void StatusDialogModel::Mark(int type, StatusIcon icon) {
  // Types without a row in the current mode mark nothing.
  for (int row : RowsOf(view_.mode, type)) {
    StatusIcon& current = view_.rows[row].icon;
    // Several cradle commands share the "Set Cradle" row: once one of them failed the row
    // stays failed, or a later success would hide that the cradle was not fully set up.
    if (view_.mode == kModeShort && row == kShortCradleRow && current == StatusIcon::kFailed)
      continue;
    current = icon;
  }
}

bool StatusDialogModel::Closed() {
  // Returns whether it was open, so a second close reports nothing.
  const bool wasOpen = view_.open;
  view_.open = false;
  focus_ = StatusFocus::kNone;
  return wasOpen;
}

StatusFocus StatusDialogModel::TakeFocus() {
  const StatusFocus f = focus_;
  focus_ = StatusFocus::kNone;
  return f;
}

}  // namespace orv::ui
