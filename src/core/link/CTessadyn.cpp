/*
 * Implements the link object. It owns the receive ring, parser, port tables, scanner, status
 * records, command queue and online collector, and acts as timer client, frame sink and scan
 * hooks. The 20 ms port-poll timer drives OnOnCommCommPort, which moves bytes from the serial port
 * into the ring and runs the parser. The parser calls back into the On* sink methods; these update
 * the decoded records, notify the listener, and pass sub-type 2 answers to the scanner and the
 * command queue. The scan-tick timer drives the scanner, which uses the hooks to send, reset
 * records and start the poll timer.
 */
#include "link/CTessadyn.h"

#include <algorithm>

namespace orv::link {
namespace {
namespace timer_id = platform::timer_id;
constexpr int kPollMs = 20;
}  // namespace

// Members are built in declaration order, so ring_ exists before parser_ and tables_ before
// scanner_. readBuffer_ holds one ring's capacity, which is the largest read OnOnCommCommPort asks
// for.
CTessadyn::CTessadyn(const LinkPorts& ports)
    : timers_(ports.timers),
      clock_(ports.clock),
      port_(ports.port),
      prompt_(ports.prompt),
      settings_(ports.settings),
      parser_(ring_, *this),
      tables_(ports.catalog),
      scanner_(ports.port, tables_, ports.settings, ports.timers, *this, ports.prompt, *this),
      readBuffer_(ReceiveRing::kCapacity),
      queue_(*this, ports.timers),
      online_(*this) {
  // Port tables are filled before any scan can run. The sensor list is built from the initial
  // records so sensorList() reflects them before any frame arrives.
  tables_.Refresh();
  RebuildSensorList();
}

CTessadyn::~CTessadyn() {
  // The timer host must not call back into a link that is gone.
  timers_.Stop(timer_id::kCommandQueue);
  timers_.Stop(timer_id::kScanTick);
  timers_.Stop(timer_id::kPortPoll);
  // The port is closed only after all three timers are stopped.
  port_.Close();
}

void CTessadyn::Start() { scanner_.Restart(1); }

// The listener is set before the scan starts, so the scan's first notifications reach it.
void CTessadyn::Start(LinkListener& listener) {
  listener_ = &listener;
  Start();
}

void CTessadyn::SetSensorSources(const SensorSources& sources) {
  status_.SetSources(sources);
  RebuildSensorList();
}

// The scanner closes the port and leaves the link unconnected; queued commands are then dropped.
void CTessadyn::WorkOffline() {
  scanner_.WorkOffline();
  queue_.Clear();
}

analysis::DateTime CTessadyn::Now() const {
  return analysis::DateTime::FromTicks(clock_.NowLocalTicks());
}

// When not connected, a fresh scan is started instead of sending the request.
void CTessadyn::CradleStatus() {
  if (Connected()) {
    (void)SendToTessadyn(FrameBuilder::CradleStatusRequest());
  } else {
    Start();
  }
}

void CTessadyn::RebuildSensorList() { sensorList_ = status_.BuildSensorList(); }

void CTessadyn::ShowMessage(const std::string& text) {
  (void)prompt_.ShowMessage(text, platform::MessageType::kOk);
}

// Returns true whenever the port is open, even for empty bytes. The result of Write is not
// checked.
bool CTessadyn::SendToTessadyn(std::span<const std::uint8_t> bytes) {
  if (!port_.IsOpen()) return false;
  if (!bytes.empty()) (void)port_.Write(bytes.data(), static_cast<int>(bytes.size()));
  return true;
}

void CTessadyn::ReceiverStatus() {
  if (scanner_.Connected()) (void)SendToTessadyn(FrameBuilder::ReceiverStatusRequest());
}

void CTessadyn::CradleWakeUp() { (void)SendToTessadyn(FrameBuilder::CradleWakeUp()); }
void CTessadyn::LoggerWakeUp() { (void)SendToTessadyn(FrameBuilder::LoggerWakeUp()); }

// The date-time form depends on whether this is a logger frame, on the logger firmware and on the
// cradle kind.
bool CTessadyn::AppendDateTime(ByteVector& frame, bool loggerFrame) const {
  const DateTimeForm form =
      FrameBuilder::FormFor(loggerFrame, LoggerFirmware(), status_.cradle().kind);
  return FrameBuilder::AppendDateTime(frame, Now(), form);
}

// Only the port-poll and scan-tick ids are handled here; other ids are ignored.
void CTessadyn::OnTimer(int id) {
  if (id == timer_id::kPortPoll) {
    OnOnCommCommPort();
  } else if (id == timer_id::kScanTick) {
    scanner_.OnScanTick();
  }
}

void CTessadyn::OnOnCommCommPort() {
  // The scanner's poll step runs first, even when the port is closed.
  scanner_.OnPollTick();
  if (!port_.IsOpen()) return;
  const int waiting = port_.BytesWaiting();
  if (waiting <= 0) return;
  // Never ask for more than waits, and never more than the ring can take: what
  // stays in the driver is read on the next tick instead of being overwritten.
  const int want = std::min({waiting, ReceiveRing::kCapacity, ring_.FreeSpace()});
  if (want > 0) {
    const int got = port_.Read(readBuffer_.data(), want);
    if (got > 0) {
      bytesReceived_ += static_cast<std::uint64_t>(got);
      // Append returns how many bytes did not fit; these are added to bytesDropped_.
      bytesDropped_ += static_cast<std::uint64_t>(ring_.Append(readBuffer_.data(), got));
    }
  }
  // The parser is skipped while it is already running, so a callback that leads back here does not
  // start a nested parse. It is also skipped until the ring holds the bytes it needs next.
  if (!parser_.IsRunning() && ring_.Size() >= parser_.BytesNeeded()) parser_.Parse();
}

void CTessadyn::OnLoggerStatus(std::uint8_t type, std::span<const std::uint8_t> body,
                               bool receiverReply) {
  // The receiver's fixed reply is not a logger: the logger record stays as it was.
  if (!receiverReply) {
    lastLoggerBody_.assign(body.begin(), body.end());
    if (status_.TakeLoggerStatus(type, body, parser_.ReceiverMode())) {
      Notify(LinkMessage::kLoggerChanged, 0, 0);
    }
    RebuildSensorList();
  }
  // kStatusArrived is sent for receiver replies as well as logger statuses.
  Notify(LinkMessage::kStatusArrived, 0, status_source::kLogger);
  // In receiver mode the frame only answers the scanner's receiver probe; the command queue is not
  // told.
  if (parser_.ReceiverMode()) {
    scanner_.OnReceiverAnswered();
    return;
  }
  // The low nibble is the sub-type, and 2 marks the answer to a command. For example, type 0x32
  // gives 2.
  if ((type & 0x0F) == 2) {
    scanner_.OnLoggerAnswered();
    queue_.OnLoggerAnswer();
  }
}

void CTessadyn::OnCradleStatus(std::uint8_t type, int kind, std::span<const std::uint8_t> body) {
  lastCradleBody_.assign(body.begin(), body.end());
  // The current PC time is passed along with the body and the receiver mode.
  if (status_.TakeCradleStatus(type, kind, body, Now(), parser_.ReceiverMode())) {
    Notify(LinkMessage::kLoggerChanged, 0, 0);
  }
  TakeDigitalInputFlag();
  // Cradles of kinds 1-3 report the wireless unit's version in the top bits of byte 50.
  if (kind >= 1 && kind <= 3 && body.size() > 50) wireless_.version = (body[50] >> 6) & 0x03;
  Notify(LinkMessage::kStatusArrived, 0, status_source::kCradleOrReceiver);
  // Sub-type 2 answers a command. Sub-types 5 and 7 carry the data that online_ collects per
  // cradle.
  const int subType = type & 0x0F;
  if (subType == 2) {
    scanner_.OnCradleAnswered();
    queue_.OnCradleAnswer();
  } else if (subType == 5 || subType == 7) {
    online_.OnCradleFrame(kind, body, Now());
  }
}

// Kinds 1 and 2 do not report whether their contact input is used: the settings know.
// Kind 3 reports it, and the settings follow the cradle.
void CTessadyn::TakeDigitalInputFlag() {
  // The status record's kind and CradleID decide which direction the flag is copied.
  const CradleStatusInfo& c = status_.cradle();
  if (c.kind == 1 || c.kind == 2) {
    status_.SetDigitalInputPresent(settings_.DigitalInput(c.CradleID));
  } else if (c.kind == 3 && settings_.DigitalInput(c.CradleID) != c.digitalInputPresent) {
    settings_.SetDigitalInput(c.CradleID, c.digitalInputPresent);
    settings_.Save();
  }
}

void CTessadyn::OnRepeaterReply(std::uint8_t type, std::span<const std::uint8_t> body) {
  wireless_.TakeReply(type, body);
  scanner_.OnRepeaterAnswered();
  queue_.OnRepeaterAnswer(wireless_);
  Notify(LinkMessage::kStatusArrived, 0, status_source::kRepeater);
}

// Form A takes three single bytes from body positions 7 to 9. Form B takes three big-endian 16-bit
// values from positions 13 to 18. For example, bytes 0x01 0x2C give 300.
void CTessadyn::OnRealTime(RealTimeForm form, std::span<const std::uint8_t> body) {
  realTime_.present = true;
  realTime_.wide = form == RealTimeForm::kB;
  if (form == RealTimeForm::kA) {
    for (int i = 0; i < 3; ++i) realTime_.raw[i] = body[static_cast<std::size_t>(7 + i)];
  } else {
    for (int i = 0; i < 3; ++i) {
      const auto at = static_cast<std::size_t>(13 + 2 * i);
      realTime_.raw[i] = (body[at] << 8) | body[at + 1];
    }
  }
  status_.TakeRealTime(realTime_.raw);
  Notify(LinkMessage::kRealTimeValues, 0, 0);
}

// The acknowledge value is not used; any acknowledge is passed to the queue.
void CTessadyn::OnAcknowledge(std::uint8_t /*value*/) { queue_.OnAcknowledge(); }

void CTessadyn::Notify(LinkMessage message, int first, int second) {
  if (listener_ != nullptr) listener_->OnLinkMessage(message, first, second);
}

// The ring and the parser are reset together, so no partly received frame survives.
void CTessadyn::ResetReceiver() {
  ring_.Reset();
  parser_.Reset();
}

// Clears both status records, the receiver mode and the parser's learned check-byte habit, so the
// next device starts from defaults.
void CTessadyn::ResetDeviceRecords() {
  ResetLoggerStatus();
  ResetCradleStatus();
  parser_.SetReceiverMode(false);
  parser_.ForgetCheckByteHabit();
}

// The poll timer is started only when it is not already running. The result of the start is
// returned.
bool CTessadyn::EnsurePollTimer() {
  if (timers_.IsRunning(timer_id::kPortPoll)) return true;
  return timers_.Start(timer_id::kPortPoll, kPollMs, *this);
}

// Frame counts come from the parser; byte counts are kept by the link itself.
LinkCounters CTessadyn::Counters() const {
  LinkCounters c;
  c.frames = parser_.counters();
  c.bytesReceived = bytesReceived_;
  c.bytesDropped = bytesDropped_;
  return c;
}

void CTessadyn::ResetCounters() {
  parser_.ResetCounters();
  bytesReceived_ = 0;
  bytesDropped_ = 0;
}

}  // namespace orv::link
