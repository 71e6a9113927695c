#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/Device.h"
#include "sim/Frame.h"

namespace orv::sim {

// One accepted length of the bytes after an opcode (arguments plus any check byte).
struct Shape {
  int length = 0;
  bool checked = false;  // the last byte is the check byte over the whole frame
};

// The shapes an opcode may take. With several, the longest completes the frame at once; a
// shorter one completes it only when the line then stays quiet (the program writes each frame in
// one go), and a checked one only when its check byte fits. Waiting keeps a longer unchecked
// frame whose argument happens to look like a check byte from being cut short.
struct OpcodeRule {
  std::uint8_t opcode = 0;
  std::vector<Shape> shapes;
};

struct Request {
  std::uint8_t family = 0;  // second lead byte: 92 logger, 29 cradle, 01 receiver request
  std::uint8_t opcode = 0;
  Bytes args;             // without the check byte
  std::int64_t atUs = 0;  // arrival of the last byte
};

// The device side of the outgoing frame families: hunts for lead + family byte, reads the opcode
// and its arguments by the rule table, checks check bytes, and keeps the device's sleep state.
class RequestReader {
 public:
  RequestReader(std::uint8_t lead, std::uint8_t family, DeviceTiming timing);
  // A two-byte request of lead and this byte, without opcode (EB 01).
  void AllowBare(std::uint8_t second) { bare_.push_back(second); }
  void SetRules(std::vector<OpcodeRule> rules) { rules_ = std::move(rules); }

  // Feeds one byte; a completed request comes back only while the device is awake.
  [[nodiscard]] std::optional<Request> Feed(std::uint8_t byte, std::int64_t atUs);
  // Completes or drops a frame left waiting when the line went quiet.
  [[nodiscard]] std::optional<Request> Expire(std::int64_t nowUs);
  [[nodiscard]] std::int64_t DeadlineUs() const;

  [[nodiscard]] bool Awake(std::int64_t atUs) const;
  // Frames dropped for a bad check byte or a cut-off body.
  [[nodiscard]] int rejected() const { return rejected_; }

  static constexpr std::int64_t kGapUs = 50'000;

 private:
  enum class State { kHunt, kFamily, kOpcode, kArgs };
  std::optional<Request> Complete(const Shape& shape, std::int64_t atUs);
  std::optional<Request> Deliver(Request r);
  void Reset() {
    state_ = State::kHunt;
    frame_.clear();
    rule_ = nullptr;
  }

  std::uint8_t lead_;
  std::uint8_t family_;
  DeviceTiming timing_;
  std::vector<std::uint8_t> bare_;
  std::vector<OpcodeRule> rules_;
  State state_ = State::kHunt;
  Bytes frame_;
  const OpcodeRule* rule_ = nullptr;
  std::int64_t lastByteUs_ = 0;
  int zeroRun_ = 0;
  std::int64_t awakeUntilUs_;
  int rejected_ = 0;
};

}  // namespace orv::sim
