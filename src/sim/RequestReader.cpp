/*
 * Parses requests byte by byte. Feed walks the hunt, family, opcode and argument states, and the
 * opcode's rule tells it when the frame is complete. Expire finishes or drops a frame once the
 * line has been quiet for kGapUs, so the caller has to call it at DeadlineUs. Complete checks and
 * strips the check byte. Deliver passes a request on only while the device is awake, and each
 * delivered request keeps it awake longer.
 */
#include "sim/RequestReader.h"

#include <algorithm>

namespace orv::sim {

RequestReader::RequestReader(std::uint8_t lead, std::uint8_t family, DeviceTiming timing)
    : lead_(lead),
      family_(family),
      timing_(timing),
      awakeUntilUs_(timing.sleepAfterMs == 0 ? kNever : -1) {
  // A wakeZeros of zero or less falls back to 50 zero bytes.
  if (timing_.wakeZeros <= 0) timing_.wakeZeros = 50;
}

bool RequestReader::Awake(std::int64_t atUs) const { return atUs < awakeUntilUs_; }

std::optional<Request> RequestReader::Deliver(Request r) {
  if (!Awake(r.atUs)) return std::nullopt;
  if (timing_.sleepAfterMs != 0) {
    // The max keeps a later deadline that is already set from being pulled earlier.
    awakeUntilUs_ = std::max(awakeUntilUs_, r.atUs + std::int64_t{timing_.sleepAfterMs} * 1000);
  }
  return r;
}

std::optional<Request> RequestReader::Complete(const Shape& shape, std::int64_t atUs) {
  // frame_ holds lead, family, opcode, then arguments, so the arguments start at index 3.
  const std::uint8_t opcode = frame_.at(2);
  Bytes args(frame_.begin() + 3, frame_.end());
  if (shape.checked) {
    // The check byte covers every byte before it, lead byte included.
    if (Checksum(frame_, frame_.size() - 1) != frame_.back()) {
      ++rejected_;
      Reset();
      return std::nullopt;
    }
    args.pop_back();
  }
  // The family is copied out before Reset clears frame_.
  const std::uint8_t family = frame_.at(1);
  Reset();
  return Deliver(Request{family, opcode, std::move(args), atUs});
}

std::optional<Request> RequestReader::Feed(std::uint8_t byte, std::int64_t atUs) {
  // A byte arriving too late drops the half-read frame, and this byte is then read as the start of
  // a hunt.
  if (state_ == State::kArgs && atUs - lastByteUs_ > kGapUs) {
    ++rejected_;  // left waiting too long; Expire normally handles this first
    Reset();
  }
  lastByteUs_ = atUs;

  if (state_ == State::kHunt) {
    zeroRun_ = byte == 0 ? zeroRun_ + 1 : 0;
    // The test is for equality, so a long zero run wakes the device once, at its wakeZeros-th
    // byte.
    if (zeroRun_ == timing_.wakeZeros && timing_.sleepAfterMs != 0) {
      awakeUntilUs_ = std::max(awakeUntilUs_, atUs + std::int64_t{timing_.sleepAfterMs} * 1000);
    }
  }

  switch (state_) {
    case State::kHunt:
      if (byte == lead_) {
        frame_.assign(1, byte);
        state_ = State::kFamily;
      }
      return std::nullopt;
    case State::kFamily:
      if (byte == family_) {
        frame_.push_back(byte);
        state_ = State::kOpcode;
      } else if (std::find(bare_.begin(), bare_.end(), byte) != bare_.end()) {
        Reset();
        // A bare second byte becomes a request with opcode 0 and no arguments.
        return Deliver(Request{byte, 0, {}, atUs});
      } else if (byte != lead_) {
        Reset();
      }
      return std::nullopt;
    case State::kOpcode: {
      const auto it = std::find_if(rules_.begin(), rules_.end(),
                                   [byte](const OpcodeRule& r) { return r.opcode == byte; });
      if (it == rules_.end()) {
        Reset();
        // An unknown opcode that equals the lead byte is taken as the start of the next frame.
        if (byte == lead_) {
          frame_.assign(1, byte);
          state_ = State::kFamily;
        }
        return std::nullopt;
      }
      frame_.push_back(byte);
      rule_ = &*it;
      state_ = State::kArgs;
      break;
    }
    case State::kArgs:
      frame_.push_back(byte);
      break;
  }

  // An opcode or argument byte was taken: see whether a shape is complete.
  const int have = static_cast<int>(frame_.size()) - 3;
  int longest = 0;
  for (const Shape& s : rule_->shapes) longest = std::max(longest, s.length);
  // Only the longest shape completes here. With shapes of 1 and 3 bytes, one argument byte waits
  // for Expire, while three complete at once.
  if (have == longest) {
    for (const Shape& s : rule_->shapes) {
      if (s.length == longest) return Complete(s, atUs);
    }
  }
  return std::nullopt;
}

std::int64_t RequestReader::DeadlineUs() const {
  return state_ == State::kArgs ? lastByteUs_ + kGapUs : kNever;
}

std::optional<Request> RequestReader::Expire(std::int64_t nowUs) {
  if (state_ != State::kArgs || nowUs < lastByteUs_ + kGapUs) return std::nullopt;
  const int have = static_cast<int>(frame_.size()) - 3;
  for (const Shape& s : rule_->shapes) {
    // The request keeps the last byte's arrival time, not the time of the expiry.
    if (s.length == have) return Complete(s, lastByteUs_);  // a checked one is checked there
  }
  // The bytes held match no shape, so the frame is dropped.
  ++rejected_;
  Reset();
  return std::nullopt;
}

}  // namespace orv::sim
