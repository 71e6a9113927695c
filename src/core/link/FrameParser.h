#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "link/ReceiveRing.h"

namespace orv::link {

// The frame shapes a received frame can take; the real-time readings come in two.
enum class RealTimeForm { kA, kB };

// What the parser hands over once a frame is complete and, where it carries one,
// its checksum holds. Bodies are only valid during the call.
class FrameSink {
 public:
  // EB 90 t + body (49, 61 or 138 bytes). receiverReply: the body is the
  // receiver's fixed reply (receiver mode has just been set).
  virtual void OnLoggerStatus(std::uint8_t type, std::span<const std::uint8_t> body,
                              bool receiverReply) = 0;
  // BE 09 t + body, kind 0..4 from t.
  virtual void OnCradleStatus(std::uint8_t type, int kind, std::span<const std::uint8_t> body) = 0;
  // EB 80 t + 11 bytes, checksum already tested.
  virtual void OnRepeaterReply(std::uint8_t type, std::span<const std::uint8_t> body) = 0;
  // FF 55 AA + 10 bytes or FF 55 BB + 22 bytes.
  virtual void OnRealTime(RealTimeForm form, std::span<const std::uint8_t> body) = 0;
  // The byte that follows a logger status of sub-type 4.
  virtual void OnAcknowledge(std::uint8_t value) = 0;
  // Version of the last wireless unit; above 0 the cradle checksum is not tested.
  [[nodiscard]] virtual double WirelessUnitVersion() const = 0;

 protected:
  ~FrameSink() = default;
};

// Counts for the link status window and the command line.
struct FrameCounters {
  std::uint64_t loggerStatuses = 0;
  std::uint64_t cradleStatuses = 0;
  std::uint64_t repeaterReplies = 0;
  std::uint64_t realTimeFrames = 0;
  std::uint64_t dataPacketsSkipped = 0;
  std::uint64_t checksumFailures = 0;
  std::uint64_t framesCut = 0;     // body cut off by a new frame start inside it
  std::uint64_t bytesSkipped = 0;  // bytes that began no known frame

  [[nodiscard]] std::uint64_t FramesAccepted() const {
    return loggerStatuses + cradleStatuses + repeaterReplies + realTimeFrames;
  }
};

// The receive parser: hunts for lead bytes, sizes each frame by its type byte,
// reads the body, applies the frame's checksum rule and hands it to the sink.
class FrameParser {
 public:
  enum State : std::uint16_t {
    kHunt = 1,
    kAfterEb = 2,
    kAfterFf = 3,
    kTypeByte = 4,
    kLoggerBody = 5,
    kDataPacket = 6,
    kRealTime = 7,
    kAcknowledge = 8,
    kAfterBe = 9,
    kCradleType = 10,
    kCradleBody = 11,
    kRepeaterBody = 13,
  };

  // Longest body read at once (the data packet is skipped, not copied).
  static constexpr int kMaxBody = 138;

  FrameParser(ReceiveRing& ring, FrameSink& sink) : ring_(ring), sink_(sink) {}

  // Back to hunting, needing 1 byte.
  void Reset();
  // Runs states while enough bytes wait; does nothing when already running.
  void Parse();

  // Takes n bytes into out (n <= kMaxBody) adding each to sum. Fails, taking
  // nothing, when fewer than n wait; fails after resetting the parser when a
  // logger status (EB 90 01..1F) or real-time frame (FF 55 AA) starts inside
  // with more than one byte still to take, leaving that start in the ring.
  [[nodiscard]] bool ReadFromSerialBuffer(int n, std::uint8_t* out, std::uint32_t& sum);
  // The same walk without copying, testing only EB 90 01..04 and FF 55 AA;
  // returns the sum of the skipped bytes, or 0 after a reset or when too few wait.
  std::uint32_t SkipSerialBytes(int n);

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] int BytesNeeded() const { return needed_; }
  [[nodiscard]] bool IsRunning() const { return running_; }
  [[nodiscard]] bool ReceiverMode() const { return receiverMode_; }
  // The lead of the frame being read was EB 80 (a repeater reply).
  [[nodiscard]] bool RepeaterReply() const { return repeaterReply_; }
  void ClearRepeaterReply() { repeaterReply_ = false; }
  void SetReceiverMode(bool on) { receiverMode_ = on; }
  // Set with receiver mode by a receiver frame: the logger reports an external sensor.
  [[nodiscard]] bool ExternalSensorFlag() const { return externalSensorFlag_; }
  void SetExternalSensorFlag(bool on) { externalSensorFlag_ = on; }
  [[nodiscard]] const FrameCounters& counters() const { return counters_; }
  void ResetCounters() { counters_ = {}; }
  // Cradle frames of a wireless unit that reported a version are taken without testing their
  // check byte, since not every such unit keeps it. Once the unit has kept it in
  // kCheckBytesToTrust frames in a row it is held to it, so that a frame garbled on the line is
  // dropped instead of becoming a reading. Forgotten when the attached devices change.
  static constexpr int kCheckBytesToTrust = 8;
  [[nodiscard]] bool HoldsCheckByte() const { return checkByteKept_ >= kCheckBytesToTrust; }
  void ForgetCheckByteHabit() { checkByteKept_ = 0; }

  // Body length of a logger status by its type byte.
  [[nodiscard]] static int LoggerBodyLength(std::uint8_t type);
  // Kind (0..4) of a cradle frame by its type byte.
  [[nodiscard]] static int CradleKind(std::uint8_t type);
  // Body length of a cradle frame by its type byte and the receiver mode.
  [[nodiscard]] static int CradleBodyLength(std::uint8_t type, bool receiverMode);
  // True when the body equals the receiver's fixed reply over its length.
  [[nodiscard]] static bool IsReceiverFixedReply(std::span<const std::uint8_t> body);

 private:
  void RunState();
  void Goto(State s, int needed) {
    state_ = s;
    needed_ = needed;
  }
  bool StartsFrameAt(int offset, bool narrow) const;
  void OnLoggerBody();
  void OnCradleBody();
  void OnRepeaterBody();

  ReceiveRing& ring_;
  FrameSink& sink_;
  State state_ = kHunt;
  int needed_ = 1;
  std::uint32_t runningSum_ = 0;
  bool running_ = false;
  bool repeaterReply_ = false;
  RealTimeForm realTimeForm_ = RealTimeForm::kA;
  std::uint8_t statusType_ = 0;
  std::uint8_t cradleType_ = 0;
  int cradleKind_ = 0;
  bool receiverMode_ = false;
  bool externalSensorFlag_ = false;
  int checkByteKept_ = 0;  // wireless frames in a row whose check byte was right
  FrameCounters counters_;
  std::array<std::uint8_t, kMaxBody> body_{};
};

}  // namespace orv::link
