#pragma once

#include <cstdint>
#include <string>

namespace orv::ui {

// What the link status window shows: the link's status text, centred, and one of
// its two buttons, "OK" or "Work offline", which share one place.
struct LinkStatusView {
  bool open = false;
  std::string text;
  bool okVisible = false;
  bool workOfflineVisible = false;
};

// The link's counters as the window's small line shows them.
struct LinkCounterValues {
  std::uint64_t bytesReceived = 0;
  std::uint64_t framesAccepted = 0;
  std::uint64_t checksumFailures = 0;
  std::uint64_t framesCut = 0;
  std::uint64_t bytesSkipped = 0;
  std::uint64_t bytesDropped = 0;
};

// The rules of the link status window, driven by the link's state notifications
// (the first and second values of message 104):
//   (1, start-up flag)  link started: the window opens; "Work offline" is offered on a
//                       start-up scan, "OK" otherwise;
//   (2, 0)              status text changed: the text is shown and the window comes
//                       to the top (it opens again if the user had closed it);
//   (3, 0)              device identified: "OK" replaces "Work offline" and takes the
//                       focus; while a device operation runs the window closes instead;
//   (0, 0)              link stopped: the window closes.
// "OK" closes the window; "Work offline" asks the owner to stop the link.
class LinkStatusModel {
 public:
  static constexpr int kStopped = 0;
  static constexpr int kStarted = 1;
  static constexpr int kStatusTextChanged = 2;
  static constexpr int kDeviceIdentified = 3;

  void OnLinkState(int first, int second, const std::string& statusText, bool operationRunning);
  void PressOk() { Close(); }
  // Returns true: the owner stops the link (which then reports it stopped).
  [[nodiscard]] bool PressWorkOffline() const { return view_.open && view_.workOfflineVisible; }
  // The user closed the window by its frame.
  void Closed() { Close(); }
  // Someone else's notice (a mail that could not be sent): the window opens with the text and
  // "OK" in focus.
  void ShowNotice(const std::string& text);

  [[nodiscard]] const LinkStatusView& view() const { return view_; }
  // True once after each change that brings the window to the top.
  [[nodiscard]] bool TakeRaise();
  // True once after "OK" was shown for an identified device.
  [[nodiscard]] bool TakeFocusOk();

  // "1234 bytes received, 12 frames, 0 checksum errors, 3 bytes skipped", with the
  // cut frames and the bytes lost to a full receive ring only when there were any.
  [[nodiscard]] static std::string CountersLine(const LinkCounterValues& c);

 private:
  void Close();

  LinkStatusView view_;
  bool raise_ = false;
  bool focusOk_ = false;
};

}  // namespace orv::ui
