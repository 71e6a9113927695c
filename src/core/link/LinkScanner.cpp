/*
 * Finds the attached device by stepping a state machine on each 250 ms scan tick: every port is
 * probed with logger status requests, then cradle wake-up and status requests, and a found cradle
 * is then asked for the logger behind it. The frame layer's On...Answered calls move the state,
 * and the next tick announces the result, stops the tick and ends the scan. The 20 ms poll tick
 * watches the open port for failure or disappearance and counts down to a restart once a device
 * has been lost. Every status text change is announced as kLinkState (2, 0).
 */
#include "link/LinkScanner.h"

#include <utility>

namespace orv::link {
namespace {

using platform::OpenError;
namespace timer_id = platform::timer_id;

constexpr int kProbeTicks = 6;        // five logger status requests, then the cradle
constexpr int kCradleTicks = 6;       // wake-up and five cradle status requests
constexpr int kWaitLoggerTicks = 22;  // 21 logger status requests
constexpr int kWakeUpEvery = 5;
// NextPort increments before testing, so the automatic walk covers ports 1 to 255; 256 itself is
// never tried.
constexpr int kLastPortNumber = 256;  // the cursor never passes this
constexpr int kBaud = 19200;

constexpr const char* kSetTimerFailed = "SetTimer failed";

}  // namespace

void LinkScanner::SetText(std::string text) { statusText_ = std::move(text); }
void LinkScanner::AppendText(const std::string& text) { statusText_ += text; }

// Marks the scan running and empties the receiver before BeginScan; the start-up flag is kept so
// OnPollTick can restart with it later.
void LinkScanner::Restart(int startUpFlag) {
  scanRunning_ = true;
  hooks_.ResetReceiver();
  statusText_.clear();
  startUpFlag_ = startUpFlag;
  BeginScan();
}

void LinkScanner::BeginScan() {
  port_.Close();
  permissionPending_ = false;
  rescanCountdown_ = 0;
  // Devices come and go on this system: read the port names again for each scan.
  tables_.Refresh();
  statusText_.clear();
  hooks_.Notify(LinkMessage::kLinkState, link_state::kStarted, startUpFlag_);
  cursor_ = 0;
  const int last = settings_.PortNumber();
  // The last known port is tried first only when no user ports are queued, the last-port flag is
  // set, the number is nonzero and the port still exists.
  if (userPorts_.empty() && settings_.LastPortFlag() && last != 0 && tables_.PortExists(last)) {
    state_ = ScanState::kLastPort;
    SetText("Searching last known port\n");
    ScanPort(last);
    TextChanged();
    return;
  }
  state_ = ScanState::kProbe;
  NextPort();
}

// User ports are taken in order, skipping any that no longer exist. userListMark_ then blocks the
// numbered walk for one call, so once the list runs out the scan ends instead of going on to all
// ports. The walk resumes from cursor_, which BeginScan sets to 0.
void LinkScanner::NextPort() {
  bool passed = false;
  if (!userPorts_.empty()) {
    userListMark_ = true;
    while (!userPorts_.empty() && !passed) {
      cursor_ = userPorts_.front();
      userPorts_.erase(userPorts_.begin());
      passed = tables_.PortExists(cursor_);
    }
  } else {
    if (!userListMark_) {
      while (!passed && cursor_ < kLastPortNumber) {
        ++cursor_;
        passed = cursor_ < kLastPortNumber && tables_.PortExists(cursor_);
      }
    }
    userListMark_ = false;
  }
  if (passed) {
    ScanPort(cursor_);
    return;
  }
  // Nothing is left to try: clearing the last-port flag makes the next scan walk all ports.
  state_ = ScanState::kNotFound;
  connected_ = false;
  SetText("Tessadyn was not found");
  TextChanged();
  settings_.SetLastPortFlag(false);
  settings_.Save();
  // The scan is over: stop its tick here so that it does not end a second time
  // (and re-word the text) on the next tick.
  StopScanTimer();
  scanRunning_ = false;
  hooks_.Notify(LinkMessage::kScanFinished, 0, 0);
  hooks_.OnSensorsMayHaveChanged();
  ScheduleRescanIfAwaiting();
}

// The port number is saved even when the open fails; a number with no path counts as not found.
platform::OpenError LinkScanner::OpenCurrentPort() {
  settings_.SetPortNumber(currentPort_);
  const std::string path = tables_.PathOf(currentPort_);
  const OpenError result = path.empty() ? OpenError::kNotFound : port_.Open(path, kBaud);
  settings_.Save();
  return result;
}

// Every port starts with device records reset and a receiver status request sent at once. The scan
// tick is stopped and started again, so its first tick on this port comes a full period later.
void LinkScanner::ScanPort(int number) {
  hooks_.ResetDeviceRecords();
  loggerDetected_ = false;
  cradleFound_ = false;
  if (!hooks_.EnsurePollTimer()) {
    (void)prompt_.ShowMessage(kSetTimerFailed, platform::MessageType::kOk);
  }
  StopScanTimer();
  port_.Close();
  currentPort_ = number;
  // A permission refusal does not end the port: OnScanTick retries it through RetryRefusedPort.
  permissionPending_ = OpenCurrentPort() == OpenError::kPermissionDenied;
  permissionTries_ = 0;
  SetText("Scanning port " + std::to_string(number) + " \n");
  TextChanged();
  counter_ = 0;
  hooks_.Send(FrameBuilder::ReceiverStatusRequest());
  state_ = ScanState::kProbe;
  if (!timers_.IsRunning(timer_id::kScanTick) &&
      !timers_.Start(timer_id::kScanTick, kScanTickMs, timerClient_)) {
    (void)prompt_.ShowMessage(kSetTimerFailed, platform::MessageType::kOk);
  }
}

// Also cancels a pending rescan and forgets the queued user ports and the last-port flag.
void LinkScanner::StopLink() {
  StopScanTimer();
  connected_ = false;
  scanRunning_ = false;
  loggerDetected_ = false;
  cradleFound_ = false;
  awaitingDevice_ = false;
  rescanCountdown_ = 0;
  permissionPending_ = false;
  hooks_.ClearReceiverMode();
  userPorts_.clear();
  state_ = ScanState::kNotFound;
  port_.Close();
  hooks_.Notify(LinkMessage::kLinkState, link_state::kStopped, 0);
  settings_.SetLastPortFlag(false);
  settings_.Save();
  hooks_.OnSensorsMayHaveChanged();
}

// The ports are appended to any still queued; with the list non-empty, BeginScan skips the last
// known port and NextPort takes them in order.
void LinkScanner::ConnectToPorts(const std::vector<int>& ports) {
  port_.Close();
  userPorts_.insert(userPorts_.end(), ports.begin(), ports.end());
  connected_ = false;
  state_ = ScanState::kProbe;
  Restart(1);
}

void LinkScanner::WorkOffline() {
  port_.Close();
  connected_ = false;
  awaitingDevice_ = false;
  rescanCountdown_ = 0;
}

void LinkScanner::RememberPort(bool found) {
  settings_.SetLastPortFlag(found);
  settings_.Save();
}

void LinkScanner::OnLoggerAnswered() {
  if (state_ == ScanState::kWaitLogger) state_ = ScanState::kDetected;
}

void LinkScanner::OnReceiverAnswered() { state_ = ScanState::kReceiver; }

void LinkScanner::OnCradleAnswered() {
  state_ = ScanState::kCradleAnswered;
  cradleFound_ = true;
}

void LinkScanner::OnRepeaterAnswered() { state_ = ScanState::kRepeater; }

void LinkScanner::OnScanTick() {
  // A tick that arrives while one is still being handled is dropped.
  if (tickBusy_) return;
  tickBusy_ = true;
  if (permissionPending_ && (state_ == ScanState::kProbe || state_ == ScanState::kCradle ||
                             state_ == ScanState::kLastPort)) {
    // A pending retry uses up the tick unless the open fails for a reason other than permission;
    // in that case the normal state step runs.
    if (RetryRefusedPort()) {
      tickBusy_ = false;
      return;
    }
  }
  switch (state_) {
    case ScanState::kProbe:
      TickProbe();
      break;
    case ScanState::kLastPort:
    case ScanState::kCradle:
      TickCradle();
      break;
    // Reached once after the frame layer reports the cradle; counter_ restarts for the logger
    // search.
    case ScanState::kCradleAnswered:
      cradleFound_ = true;
      RememberPort(true);
      connected_ = true;
      AppendText("OK\n");
      TextChanged();
      userPorts_.clear();
      state_ = ScanState::kWaitLogger;
      counter_ = 0;
      break;
    case ScanState::kWaitLogger:
      TickWaitLogger();
      break;
    case ScanState::kDetected:
      TickDetected();
      break;
    case ScanState::kReceiver:
    case ScanState::kRepeater:
      TickWireless();
      break;
    case ScanState::kNotFound:
      TickNotFound();
      break;
  }
  tickBusy_ = false;
}

// Ticks 1 to 5 each send a logger status request; tick 6 switches to the cradle phase without
// sending, so a probe lasts 1.5 s.
void LinkScanner::TickProbe() {
  ++counter_;
  if (counter_ < kProbeTicks) {
    hooks_.Send(FrameBuilder::LoggerStatusRequest());
    AppendText(".");
    TextChanged();
    return;
  }
  state_ = ScanState::kCradle;
  counter_ = 0;
}

// Tick 1 sends the wake-up and a status request; ticks 2 to 5 send status requests; tick 6 moves
// to the next port.
void LinkScanner::TickCradle() {
  ++counter_;
  if (counter_ == 1) {
    hooks_.Send(FrameBuilder::CradleWakeUp());
    AppendText("Cradle Wakeup");
    TextChanged();
  }
  if (counter_ < kCradleTicks) {
    hooks_.Send(FrameBuilder::CradleStatusRequest());
    AppendText(".");
    TextChanged();
    return;
  }
  NextPort();
}

// Ticks 1 to 21 send a status request, with a wake-up added on ticks 5, 10, 15 and 20; tick 22
// gives up on the logger.
void LinkScanner::TickWaitLogger() {
  ++counter_;
  if (counter_ < kWaitLoggerTicks) {
    hooks_.Send(FrameBuilder::LoggerStatusRequest());
    if (counter_ % kWakeUpEvery == 0) {
      hooks_.Send(FrameBuilder::LoggerWakeUp());
      AppendText("TessadynWakeUp");
      TextChanged();
    }
    AppendText(".");
    TextChanged();
    return;
  }
  // With a cradle found the port is kept and the next tick reports the logger missing; without one
  // the scan moves on to the next port.
  if (cradleFound_) {
    state_ = ScanState::kNotFound;
  } else {
    state_ = ScanState::kProbe;
    NextPort();
  }
}

// Ends the scan with the logger found; the text names the logger by its comment when it has one.
void LinkScanner::TickDetected() {
  StopScanTimer();
  RememberPort(true);
  loggerDetected_ = true;
  connected_ = true;
  counter_ = 0;
  const std::string comment = hooks_.LoggerComment();
  if (comment.empty()) {
    SetText(cradleFound_ ? "Cradle with a Tessadyn is connected" : "Tessadyn was detected");
  } else if (cradleFound_) {
    SetText("Cradle with\n" + comment + "\nwas detected");
  } else {
    SetText(comment + "\nwas detected");
  }
  TextChanged();
  hooks_.Notify(LinkMessage::kLinkState, link_state::kDeviceIdentified, 0);
  userPorts_.clear();
  scanRunning_ = false;
  awaitingDevice_ = false;
  hooks_.Notify(LinkMessage::kScanFinished, 1, 0);
}

// Kind 1 reads as a transmitter, 0 as a receiver and any other value as a repeater; unlike the
// logger path, no kScanFinished is sent.
void LinkScanner::TickWireless() {
  RememberPort(true);
  connected_ = true;
  if (state_ == ScanState::kReceiver) {
    SetText("Receiver was detected ");
  } else {
    const int kind = hooks_.WirelessUnitKind();
    if (kind == 1) {
      SetText("Transmitter was detected");
    } else if (kind != 0) {
      SetText("Repeater was detected !");
    } else {
      SetText("Receiver was detected ");
    }
  }
  TextChanged();
  hooks_.Notify(LinkMessage::kLinkState, link_state::kDeviceIdentified, 0);
  userPorts_.clear();
  StopScanTimer();
  scanRunning_ = false;
  awaitingDevice_ = false;
}

void LinkScanner::TickNotFound() {
  StopScanTimer();
  // With a cradle found the link stays connected and no rescan is scheduled; without one, a lost
  // device keeps being looked for.
  if (!cradleFound_) connected_ = false;
  SetText(cradleFound_ ? "Tessadyn was not found" : "Cradle was not found");
  TextChanged();
  userPorts_.clear();
  scanRunning_ = false;
  hooks_.Notify(LinkMessage::kScanFinished, 0, 0);
  hooks_.OnSensorsMayHaveChanged();
  if (cradleFound_) {
    awaitingDevice_ = false;
  } else {
    ScheduleRescanIfAwaiting();
  }
}

// A port refused for permission is tried again for a while (the device node may
// have just appeared, before its group was set), then reported once and skipped.
// Returns true when the tick is used up.
bool LinkScanner::RetryRefusedPort() {
  // With kPermissionRetries at 8, refused tries 1 to 7 each use up a tick; the eighth refused try
  // reports the path and moves on. The open in ScanPort is not counted.
  ++permissionTries_;
  const OpenError result = OpenCurrentPort();
  if (result == OpenError::kNone) {
    permissionPending_ = false;
    counter_ = 0;
    state_ = ScanState::kProbe;
    hooks_.Send(FrameBuilder::ReceiverStatusRequest());
    return true;
  }
  if (result != OpenError::kPermissionDenied) {
    // Some other failure: the port is treated as one where nothing answers.
    permissionPending_ = false;
    return false;
  }
  if (permissionTries_ < kPermissionRetries) return true;
  permissionPending_ = false;
  const std::string path = tables_.PathOf(currentPort_);
  AppendText("Permission denied: " + path + "\n");
  TextChanged();
  ReportPermissionOnce(path);
  state_ = ScanState::kProbe;
  NextPort();
  return true;
}

void LinkScanner::ReportPermissionOnce(const std::string& path) {
  // The set keeps every reported path, so each path's dialog is shown at most once for the
  // scanner's lifetime.
  if (!permissionReported_.insert(path).second) return;
  (void)prompt_.ShowMessage(
      "The serial port " + path +
          " cannot be opened: permission denied.\n"
          "Add your user to the \"dialout\" group (sudo usermod -aG dialout $USER),\n"
          "then log out and log in again.",
      platform::MessageType::kOk);
}

// awaitingDevice_ is set only by DeviceLost, so a scan that just found nothing does not repeat by
// itself.
void LinkScanner::ScheduleRescanIfAwaiting() {
  if (awaitingDevice_) rescanCountdown_ = kRescanRetryPollTicks;
}

void LinkScanner::DeviceLost() {
  // The path is read before the port closes; the text falls back to the number when the table has
  // no path. The first rescan comes after 2 s.
  const std::string path = tables_.PathOf(currentPort_);
  port_.Close();
  connected_ = false;
  loggerDetected_ = false;
  cradleFound_ = false;
  awaitingDevice_ = true;
  rescanCountdown_ = kRescanDelayPollTicks;
  SetText("Connection lost: " + (path.empty() ? std::to_string(currentPort_) : path) +
          "\nSearching again...");
  TextChanged();
}

void LinkScanner::OnPollTick() {
  if (port_.IsOpen()) {
    // Presence is checked only when a finished scan left a device, once every 50 polls (1 s).
    const bool deviceHeld = !scanRunning_ && (connected_ || cradleFound_);
    bool gone = port_.HasFailed();
    if (!gone && deviceHeld && --presenceCountdown_ <= 0) {
      presenceCountdown_ = kPresenceCheckPollTicks;
      // A port without a known path is never judged gone here; only HasFailed can end it.
      gone = !tables_.PathOf(currentPort_).empty() && !tables_.PortExists(currentPort_);
    }
    if (gone) {
      // During a scan the port is simply closed and the scan moves on.
      if (deviceHeld) {
        DeviceLost();
      } else {
        port_.Close();
      }
      return;
    }
  }
  // A countdown that reaches zero while a scan is running is dropped, not deferred.
  if (rescanCountdown_ > 0 && --rescanCountdown_ == 0 && !scanRunning_) {
    Restart(startUpFlag_);
  }
}

}  // namespace orv::link
