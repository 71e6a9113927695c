/*
 * Updates the view and two one-shot flags from each link notification or button press. The owner
 * reads view() after a call and polls TakeRaise and TakeFocusOk, which clear themselves.
 */
#include "ui/LinkStatusModel.h"

namespace orv::ui {

void LinkStatusModel::Close() {
  view_.open = false;
  // The text and button choice are kept, so a later status change reopens the window with the last
  // buttons.
  raise_ = false;
  focusOk_ = false;
}

void LinkStatusModel::OnLinkState(int first, int second, const std::string& statusText,
                                  bool operationRunning) {
  switch (first) {
    case kStarted:
      view_.open = true;
      view_.text = statusText;
      view_.workOfflineVisible = second != 0;
      // The two buttons share one place: without "Work offline" the user still gets a way out.
      view_.okVisible = !view_.workOfflineVisible;
      focusOk_ = false;
      raise_ = true;
      break;
    case kStatusTextChanged:
      if (!view_.open) {
        view_.open = true;
        // If no button was ever chosen, as before any start, "OK" is shown so the reopened window
        // can still be closed.
        if (!view_.okVisible && !view_.workOfflineVisible) view_.okVisible = true;
      }
      view_.text = statusText;
      raise_ = true;
      break;
    case kDeviceIdentified:
      // An identified device during a running operation closes the window instead of showing it.
      if (operationRunning) {
        Close();
        break;
      }
      view_.open = true;
      view_.text = statusText;
      view_.workOfflineVisible = false;
      view_.okVisible = true;
      focusOk_ = true;
      raise_ = true;
      break;
    case kStopped:
      Close();
      break;
    // Any other first value leaves the window as it is.
    default:
      break;
  }
}

void LinkStatusModel::ShowNotice(const std::string& text) {
  view_.open = true;
  view_.text = text;
  view_.workOfflineVisible = false;
  view_.okVisible = true;
  focusOk_ = true;
  raise_ = true;
}

bool LinkStatusModel::TakeRaise() {
  // Read and clear, so each raise is acted on once.
  const bool r = raise_;
  raise_ = false;
  return r;
}

bool LinkStatusModel::TakeFocusOk() {
  const bool f = focusOk_;
  focusOk_ = false;
  return f;
}

std::string LinkStatusModel::CountersLine(const LinkCounterValues& c) {
  std::string line = std::to_string(c.bytesReceived) + " bytes received, " +
                     std::to_string(c.framesAccepted) + " frames, " +
                     std::to_string(c.checksumFailures) + " checksum errors, " +
                     std::to_string(c.bytesSkipped) + " bytes skipped";
  // With framesCut 2 this adds ", 2 frames cut"; zero counts add nothing.
  if (c.framesCut > 0) line += ", " + std::to_string(c.framesCut) + " frames cut";
  if (c.bytesDropped > 0) line += ", " + std::to_string(c.bytesDropped) + " bytes lost";
  return line;
}

}  // namespace orv::ui
