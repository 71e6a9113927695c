/*
 * Runs an auto setup: one stored set of setup values is sent to units 1 to units_ in turn, each
 * with its own cradle ID and start time. Send goes through SendUnit, which queues the unit's setup
 * on the link and sets sending_. The link's end-of-list progress message then reaches ListEnded,
 * which records the result and moves to the next unit. Edit notes the device records and starts a
 * probe scan; ScanFinished restores them and reopens the setup dialog. A scan that finds a device
 * while nothing is sent or edited asks the user, then sends. buttons_ holds off user actions while
 * a list or a scan runs.
 */
#include "doc/AutoSetup.h"

#include <algorithm>

#include "analysis/DateTimeSpan.h"
#include "doc/COrvantisDoc.h"
#include "ui/SetupDialogTexts.h"
#include "ui/SetupLists.h"

namespace orv::doc {

// Units are clamped to 1..kMaxUnits, so 0 becomes 1 and 500 becomes 200. The comment starts as the
// dialog's trimmed comment box, and SetComment may change it later.
AutoSetup::AutoSetup(LoggerSetup& setup, link::CTessadyn& link, COrvantisDoc* doc,
                     platform::Prompt& prompt, ui::SetupValues values, int units,
                     AutoSetupWindow& window)
    : setup_(setup),
      link_(link),
      doc_(doc),
      prompt_(prompt),
      values_(std::move(values)),
      units_(std::clamp(units, 1, kMaxUnits)),
      window_(window),
      comment_(ui::setup::Trimmed(values_.commentBox)) {}

std::string AutoSetup::Caption() const {
  return std::string(kCaption) + " " + std::to_string(unit_);
}

std::string AutoSetup::Report() const {
  if (notSetUp_.empty()) return {};
  std::string text = kNotSetUp;
  for (std::size_t i = 0; i < notSetUp_.size(); ++i) {
    text += (i == 0 ? " " : ", ") + std::to_string(notSetUp_[i]);
  }
  return text;
}

// Example: an interval of 100 with 3 units gives a share of 33, so unit 2 starts 33 s and unit 3
// 66 s after the chosen time; the division's remainder is dropped.
analysis::DateTime AutoSetup::StartOf(int unit) const {
  // The whole-second share of the interval first, then the unit's multiple of it.
  const std::int64_t share = values_.interval / units_;
  return analysis::DateTime::FromTicks(values_.startTime.ticks +
                                       share * (unit - 1) * analysis::kTicksPerSecond);
}

// The comment as the user left it replaces the stored comment box, and the unit number becomes the
// cradle ID; units stop at 200, so it fits the byte.
ui::SetupValues AutoSetup::ValuesFor(int unit) const {
  ui::SetupValues v = values_;
  v.commentBox = comment_;
  v.startTime = StartOf(unit);
  v.cradleId = static_cast<std::uint8_t>(unit);
  return v;
}

void AutoSetup::Enable(bool on) {
  buttons_ = on;
  window_.Refresh();
}

void AutoSetup::Previous() {
  if (!previousEnabled()) return;
  --unit_;
  window_.Refresh();
}

void AutoSetup::Next() {
  if (!nextEnabled()) return;
  ++unit_;
  window_.Refresh();
}

void AutoSetup::Send() {
  // Buttons go off before the list is queued, so neither a second Send nor the arrows act until
  // ListEnded turns them on again.
  if (!buttons_) return;
  buttons_ = false;
  SendUnit();
  window_.Refresh();
}

void AutoSetup::SendUnit() {
  const ui::SetupValues v = ValuesFor(unit_);
  if (v.cradle) setup_.RecordContactInput(unit_, v.contactEnabled);
  setup_.QueueSetup(v);
  // sending_ is set before the queue runs so that the end-of-list progress message counts as this
  // unit's result.
  sending_ = true;
  link_.queue().RunQueue(true);
}

void AutoSetup::Edit() {
  if (!buttons_) return;
  // The logger and cradle records are noted before the probe scan because the scan replaces the
  // device status; ScanFinished puts them back before the dialog opens.
  notedLogger_ = link_.loggerRecord();
  notedCradle_ = link_.cradleRecord();
  editing_ = true;
  Enable(false);
  link_.SetScanState(link::ScanState::kProbe);
  link_.Restart(1);
}

void AutoSetup::Close() {
  // With sending_ cleared, a list that ends after the window closes no longer reaches ListEnded.
  sending_ = editing_ = false;
  window_.CloseWindow();
}

void AutoSetup::OnLinkMessage(link::LinkMessage message, int first, int /*second*/) {
  switch (message) {
    case link::LinkMessage::kCommandProgress:
      if (first == link::command_progress::kEnded && sending_) ListEnded(link_.queue().failed());
      break;
    case link::LinkMessage::kScanFinished:
      ScanFinished(first != 0);
      break;
    case link::LinkMessage::kLinkState:
      if (first == link::link_state::kStopped) Close();
      break;
    default:
      break;
  }
}

void AutoSetup::ListEnded(bool failed) {
  sending_ = false;
  // The unit is read before the counter moves, so the text names the unit just sent. A failed unit
  // enters the list once however often it fails. A success takes it out and lets the document
  // store and drop that unit's data. On the last unit the counter stays put.
  const int unit = unit_;
  const std::string text = std::string(kUnit) + " " + std::to_string(unit) + ": " +
                           (failed ? kNotCompleted : kSucceeded);
  if (failed) {
    if (std::find(notSetUp_.begin(), notSetUp_.end(), unit) == notSetUp_.end()) {
      notSetUp_.push_back(unit);
    }
  } else {
    notSetUp_.erase(std::remove(notSetUp_.begin(), notSetUp_.end(), unit), notSetUp_.end());
    window_.CloseStatusDialog();
    if (doc_ != nullptr) doc_->RemoveUnit(unit);
  }
  window_.ShowStatusText(text);
  buttons_ = true;
  // The run goes on with the next unit either way; the arrows lead back to one that failed.
  if (unit_ < units_) ++unit_;
  window_.Refresh();
}

void AutoSetup::ScanFinished(bool found) {
  // Scan results are ignored while a list is being sent.
  if (sending_) return;
  if (!found) {
    editing_ = false;
    (void)prompt_.ShowMessage(kNotFound, platform::MessageType::kOk);
    Enable(true);
    return;
  }
  if (editing_) {
    editing_ = false;
    link_.deviceStatus().logger() = notedLogger_;
    link_.deviceStatus().RestoreCradleStatus(notedCradle_);
    if (auto edited = window_.EditSetup()) {
      values_ = std::move(*edited);
      comment_ = ui::setup::Trimmed(values_.commentBox);
    }
    Enable(true);
    return;
  }
  // A unit docked while the window waits: it is set up once the user agrees.
  if (prompt_.ShowMessage(ui::setup_text::kClearsMemory, platform::MessageType::kYesNo) !=
      platform::message_result::kYes) {
    Enable(true);
    return;
  }
  buttons_ = false;
  SendUnit();
  window_.Refresh();
}

}  // namespace orv::doc
