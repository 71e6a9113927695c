#pragma once

#include <array>
#include <string>

namespace orv::ui {

// The mark in front of a row: nothing yet, the command took effect, or it did not.
enum class StatusIcon { kNone, kDone, kFailed };

struct StatusRow {
  std::string label;
  bool visible = false;
  StatusIcon icon = StatusIcon::kNone;
};

// Which button the dialog hands the keyboard to.
enum class StatusFocus { kNone, kClose, kResend };

struct StatusDialogView {
  static constexpr int kRows = 7;
  bool open = false;
  // 0 until a list of several commands sets it; then 6 (the short form of the setup
  // with one command per step) or 17 (firmware 10 and above, whose setup frame carries
  // several steps at once).
  int mode = 0;
  std::array<StatusRow, kRows> rows;
  std::string statusLine;
  bool closeEnabled = false;
  bool resendEnabled = false;
};

// The rules of the "Status" dialog, driven by the command queue's progress
// notifications (first and second values of message 103):
//   (1, 0)  a list started: the dialog opens afresh;
//   (6, 0)  the list holds several commands: the rows are labelled for the logger;
//   (2, 0)  a tick: the status line shows the link's status text;
//   (4, t)  command type t took effect; (10, t) it failed: the rows of type t are marked;
//   (5, 0)  the list ended: "Resend" is enabled and takes the focus;
//   (3, 0)  the list ended: "Close" is enabled and takes the focus;
//   (0, 0)  the dialog was closed by the user.
class StatusDialogModel {
 public:
  static constexpr const char* kCaption = "Status";
  static constexpr const char* kClose = "Close";
  static constexpr const char* kResend = "Resend";

  static constexpr int kClosed = 0;
  static constexpr int kListStarted = 1;
  static constexpr int kTick = 2;
  static constexpr int kCloseReady = 3;
  static constexpr int kCommandDone = 4;
  static constexpr int kResendReady = 5;
  static constexpr int kSeveralCommands = 6;
  static constexpr int kCommandFailed = 10;

  static constexpr int kModeShort = 6;
  static constexpr int kModeLong = 17;

  enum class Outcome {
    kNothing,
    // A list started: any open dialog is replaced by a fresh one.
    kNewDialog,
    // The dialog is gone: the owner tells the auto setup that a setup was sent.
    kSetupSent,
  };

  Outcome OnCommandProgress(int first, int second, const std::string& linkStatusText,
                            double loggerFirmware);

  // Returns true when the owner must put the kept list back into the queue and start it
  // in list mode (which reports a new list and so refreshes this dialog).
  [[nodiscard]] bool PressResend() const { return view_.open && view_.resendEnabled; }
  // The user closed the dialog ("Close", the frame or Escape). Returns true when it was
  // open: the owner then reports message 103 (0, 0). Updates stop from here on.
  [[nodiscard]] bool Closed();

  [[nodiscard]] const StatusDialogView& view() const { return view_; }
  // The button to focus, once after the change that asked for it.
  [[nodiscard]] StatusFocus TakeFocus();

 private:
  void Mark(int type, StatusIcon icon);

  StatusDialogView view_;
  StatusFocus focus_ = StatusFocus::kNone;
};

}  // namespace orv::ui
