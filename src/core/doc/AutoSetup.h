#pragma once

#include <optional>
#include <string>
#include <vector>

#include "doc/LoggerSetup.h"
#include "link/CTessadyn.h"
#include "link/CradleStatus.h"
#include "link/LinkListener.h"
#include "link/LoggerStatus.h"
#include "platform/Prompt.h"
#include "ui/SetupDialogModel.h"

namespace orv::doc {

class COrvantisDoc;

// What the auto setup asks of its window and of the program around it.
class AutoSetupWindow {
 public:
  // The unit, the comment or the buttons changed.
  virtual void Refresh() = 0;
  virtual void ShowStatusText(const std::string& text) = 0;
  // The Status window of the list that just succeeded.
  virtual void CloseStatusDialog() = 0;
  // "Edit": the setup dialog again, in auto-setup mode; nothing when cancelled.
  virtual std::optional<ui::SetupValues> EditSetup() = 0;
  virtual void CloseWindow() = 0;

 protected:
  ~AutoSetupWindow() = default;
};

// Auto setup: the same setup sent to N units one after the other (the user docks each unit in
// turn), unit n getting cradle ID n and a timer start ⌊interval ÷ N⌋ × (n − 1) seconds after
// the chosen one, so that the units do not transmit at once. A unit whose list does not
// complete is reported and the run goes on with the next unit; the arrows go back to it.
class AutoSetup {
 public:
  static constexpr const char* kCaption = "Auto Setup - Unit";
  static constexpr const char* kCommentLabel = "Comment:";
  static constexpr const char* kSend = "Send";
  static constexpr const char* kClose = "Close";
  static constexpr const char* kEdit = "Edit";
  static constexpr const char* kUnit = "Unit";
  static constexpr const char* kSucceeded = "setup was successful";
  static constexpr const char* kNotCompleted = "setup was not completed";
  static constexpr const char* kNotSetUp = "Not set up:";
  static constexpr const char* kNotFound =
      "Cannot find a Cradle and a Tessadyn.\nTry to reconnect them with the USB and wait for "
      "several seconds.";
  // The choices of "Auto Setup" before the setup dialog: the number of units.
  static constexpr const char* kChooseCaption = "Auto Setup";
  static constexpr const char* kUnitsLabel = "Number of units:";
  static constexpr const char* kStart = "Start";
  static constexpr const char* kCancel = "Cancel";
  static constexpr int kMaxUnits = 200;

  AutoSetup(LoggerSetup& setup, link::CTessadyn& link, COrvantisDoc* doc, platform::Prompt& prompt,
            ui::SetupValues values, int units, AutoSetupWindow& window);

  [[nodiscard]] int unit() const { return unit_; }
  [[nodiscard]] int units() const { return units_; }
  // "Auto Setup - Unit 3".
  [[nodiscard]] std::string Caption() const;
  [[nodiscard]] const std::string& comment() const { return comment_; }
  void SetComment(const std::string& text) { comment_ = text; }
  [[nodiscard]] bool buttonsEnabled() const { return buttons_; }
  [[nodiscard]] bool previousEnabled() const { return buttons_ && unit_ > 1; }
  [[nodiscard]] bool nextEnabled() const { return buttons_ && unit_ < units_; }
  // Units whose setup did not complete, in the order they were tried.
  [[nodiscard]] const std::vector<int>& notSetUp() const { return notSetUp_; }
  // "Not set up: 2, 5", or empty.
  [[nodiscard]] std::string Report() const;
  // The timer start unit n gets.
  [[nodiscard]] analysis::DateTime StartOf(int unit) const;
  // What "Send" queues for unit n.
  [[nodiscard]] ui::SetupValues ValuesFor(int unit) const;
  [[nodiscard]] const ui::SetupValues& values() const { return values_; }

  void Previous();
  void Next();
  void Send();
  void Edit();
  void Close();
  void OnLinkMessage(link::LinkMessage message, int first, int second);

 private:
  void SendUnit();
  void ListEnded(bool failed);
  void ScanFinished(bool found);
  void Enable(bool on);

  LoggerSetup& setup_;
  link::CTessadyn& link_;
  COrvantisDoc* doc_;
  platform::Prompt& prompt_;
  ui::SetupValues values_;
  int units_;
  AutoSetupWindow& window_;
  int unit_ = 1;
  std::string comment_;
  bool buttons_ = true;
  bool sending_ = false;
  bool editing_ = false;
  link::LoggerStatusRecord notedLogger_;
  link::CradleStatusInfo notedCradle_;
  std::vector<int> notSetUp_;
};

}  // namespace orv::doc
