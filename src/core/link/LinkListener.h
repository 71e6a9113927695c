#pragma once

namespace orv::link {

// Notifications from the link to the document, each a number and two values.
// The numbers are the ones the document and its dialogs know the link by.
enum class LinkMessage : int {
  kScanFinished = 99,         // (1, 0) a device was found, (0, 0) nothing was found
  kCommandProgress = 103,     // command queue progress
  kLinkState = 104,           // see link_state
  kLoggerChanged = 105,       // the connected logger's serial number changed
  kStatusArrived = 153,       // (0, status_source)
  kRealTimeValues = 163,      // real-time readings arrived
  kCommandListDone = 222,     // a repeated command list completed
  kCradleSetupChanged = 233,  // online cradle setup changed
  kCalibrationProgress = 4891,
  kOnlineSampleStored = 1999,   // (cradle id, 0)
  kOnlineRecordStarted = 2000,  // (cradle id, 0)
};

// First value of kLinkState.
namespace link_state {
inline constexpr int kStopped = 0;            // (0, 0)
inline constexpr int kStarted = 1;            // (1, start-up flag)
inline constexpr int kStatusTextChanged = 2;  // (2, 0)
inline constexpr int kDeviceIdentified = 3;   // (3, 0)
}  // namespace link_state

// Second value of kStatusArrived.
namespace status_source {
inline constexpr int kLogger = 0;
inline constexpr int kCradleOrReceiver = 1;
inline constexpr int kRepeater = 2;
}  // namespace status_source

// Receives the link's notifications synchronously, in the order they happen.
class LinkListener {
 public:
  virtual void OnLinkMessage(LinkMessage message, int first, int second) = 0;

 protected:
  ~LinkListener() = default;
};

}  // namespace orv::link
