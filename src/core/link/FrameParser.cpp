/*
 * Parses received frames from the serial ring as a state machine. It hunts for lead bytes (EB, FF,
 * BE), reads a type byte, then the body whose length that type sets, and hands each finished frame
 * to the sink. needed_ is how many bytes the current state waits for, and Parse keeps running
 * states while the ring holds that many. If a new frame start shows up inside a body being read,
 * the body is abandoned and hunting restarts there. Cradle and repeater bodies are checked against
 * a running sum seeded with their header bytes. receiverMode_ changes the cradle body and data
 * packet lengths.
 */
#include "link/FrameParser.h"

#include <algorithm>

namespace orv::link {
namespace {

// Compared against the start of a logger status body to recognise a receiver's fixed reply.
constexpr std::uint8_t kReceiverFixedReply[61] = {
    0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x14, 0x00, 0x00, 0x63, 0x08, 0x01,
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
    0x00, 0x0C, 0x01, 0x01, 0x01, 0x00, 0x00, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};

constexpr int kDataPacketLength = 256;
constexpr int kReceiverDataPacketLength = 74;

}  // namespace

int FrameParser::LoggerBodyLength(std::uint8_t type) {
  // Types below 0x10 give 49 bytes, 0x10-0x1F give 61, and all higher types 138.
  if (type < 0x10) return 49;
  if (type < 0x20) return 61;
  return 138;
}

// The high nibble is the kind, and every type from 0x40 up is kind 4, so 0x25 gives 2 and 0x75
// gives 4.
int FrameParser::CradleKind(std::uint8_t type) { return type >= 0x40 ? 4 : type >> 4; }

int FrameParser::CradleBodyLength(std::uint8_t type, bool receiverMode) {
  switch (CradleKind(type)) {
    case 0:
      return 49;
    case 1:
      return 61;
    case 2:
    case 3:
      return 64;
    default: {
      const int sub = type & 0x0F;
      // Only in receiver mode do subtypes 5 and 7 take the 75-byte unit frame.
      return receiverMode && (sub == 5 || sub == 7) ? 75 : 131;
    }
  }
}

bool FrameParser::IsReceiverFixedReply(std::span<const std::uint8_t> body) {
  // An empty body or one longer than the table never matches; a shorter body matches if it equals
  // the table's start.
  if (body.empty() || body.size() > sizeof kReceiverFixedReply) return false;
  return std::equal(body.begin(), body.end(), kReceiverFixedReply);
}

void FrameParser::Reset() { Goto(kHunt, 1); }

void FrameParser::Parse() {
  // A call made while a parse runs, such as from a sink callback, returns at once; the running
  // loop then picks up any new bytes.
  if (running_) return;
  running_ = true;
  do {
    RunState();
  } while (ring_.Size() >= needed_);
  running_ = false;
}

bool FrameParser::StartsFrameAt(int offset, bool narrow) const {
  // Only bytes already received are looked at: a frame start that has not fully
  // arrived yet cannot be told from body bytes.
  if (offset + 2 >= ring_.Size()) return false;
  const std::uint8_t a = ring_.Peek(offset);
  const std::uint8_t b = ring_.Peek(offset + 1);
  const std::uint8_t c = ring_.Peek(offset + 2);
  if (a == 0xFF) return b == 0x55 && c == 0xAA;
  if (a != 0xEB || b != 0x90) return false;
  return c >= 1 && c <= (narrow ? 4 : 31);
}

bool FrameParser::ReadFromSerialBuffer(int n, std::uint8_t* out, std::uint32_t& sum) {
  sum = 0;
  if (n <= 0 || ring_.Size() < n) return false;
  for (int i = 0; i < n; ++i) {
    // Every offset but the last is checked. A start at offset 0 pops nothing, so hunting resumes
    // right on it.
    if (n - i > 1 && StartsFrameAt(i, false)) {
      // Keep what came before the new start; it is lost with the cut frame.
      for (int k = 0; k < i; ++k) ring_.Pop();
      ++counters_.framesCut;
      Reset();
      sum = 0;
      return false;
    }
  }
  for (int i = 0; i < n; ++i) {
    const std::uint8_t b = ring_.Pop();
    out[i] = b;
    sum += b;
  }
  return true;
}

std::uint32_t FrameParser::SkipSerialBytes(int n) {
  if (n <= 0 || ring_.Size() < n) return 0;
  std::uint32_t sum = 0;
  for (int i = 0; i < n; ++i) {
    // Only offset 0 is checked at each step, with the narrow type range 1-4. A cut returns 0 with
    // the parser already reset.
    if (n - i > 1 && StartsFrameAt(0, true)) {
      ++counters_.framesCut;
      Reset();
      return 0;
    }
    sum += ring_.Pop();
  }
  return sum;
}

void FrameParser::RunState() {
  std::uint32_t sum = 0;
  std::uint8_t b[2];
  switch (state_) {
    case kHunt:
      if (!ReadFromSerialBuffer(1, b, sum)) return;
      if (b[0] == 0xEB) {
        Goto(kAfterEb, 1);
      } else if (b[0] == 0xFF) {
        Goto(kAfterFf, 2);
      } else if (b[0] == 0xBE) {
        Goto(kAfterBe, 1);
      } else {
        ++counters_.bytesSkipped;
      }
      return;
    case kAfterEb:
      if (!ReadFromSerialBuffer(1, b, sum)) return;
      // EB 80 starts a repeater reply; EB 90 starts a logger status.
      repeaterReply_ = b[0] == 0x80;
      if (b[0] == 0x90 || b[0] == 0x80) {
        Goto(kTypeByte, 1);
      } else if (b[0] == 0x93) {
        Goto(kDataPacket, kDataPacketLength + 3);
      } else {
        counters_.bytesSkipped += 2;
        Reset();
      }
      return;
    case kAfterFf:
      if (!ReadFromSerialBuffer(2, b, sum)) return;
      if (b[0] == 0x55 && (b[1] == 0xAA || b[1] == 0xBB)) {
        realTimeForm_ = b[1] == 0xAA ? RealTimeForm::kA : RealTimeForm::kB;
        // Form A bodies are 10 bytes and form B bodies 22.
        Goto(kRealTime, b[1] == 0xAA ? 10 : 22);
      } else {
        counters_.bytesSkipped += 3;
        Reset();
      }
      return;
    case kTypeByte:
      if (!ReadFromSerialBuffer(1, b, sum)) return;
      if (repeaterReply_) {
        // The sum is seeded with EB, 80 and the type byte, so adding the body sum gives the sum of
        // the whole frame.
        runningSum_ = b[0] + 0xEBu + 0x80u;
        Goto(kRepeaterBody, 11);
      } else {
        statusType_ = b[0];
        Goto(kLoggerBody, LoggerBodyLength(b[0]));
      }
      return;
    case kLoggerBody:
      OnLoggerBody();
      return;
    case kDataPacket: {
      const int length = (receiverMode_ ? kReceiverDataPacketLength : kDataPacketLength) + 1;
      const State before = state_;
      (void)SkipSerialBytes(length);
      // A cut frame has already reset the state, so it is not counted as skipped.
      if (state_ == before) ++counters_.dataPacketsSkipped;
      Reset();
      return;
    }
    case kRealTime: {
      const int length = realTimeForm_ == RealTimeForm::kA ? 10 : 22;
      if (!ReadFromSerialBuffer(length, body_.data(), sum)) return;
      ++counters_.realTimeFrames;
      // Reset comes before the sink call, so a sink that restarts the link finds the parser in its
      // hunting state.
      Reset();
      sink_.OnRealTime(realTimeForm_, std::span<const std::uint8_t>(body_.data(), length));
      return;
    }
    case kAcknowledge:
      if (!ReadFromSerialBuffer(1, b, sum)) return;
      Reset();
      sink_.OnAcknowledge(b[0]);
      return;
    case kAfterBe:
      if (!ReadFromSerialBuffer(1, b, sum)) return;
      if (b[0] == 0x09) {
        Goto(kCradleType, 1);
      } else {
        counters_.bytesSkipped += 2;
        Reset();
      }
      return;
    case kCradleType: {
      if (!ReadFromSerialBuffer(1, b, sum)) return;
      cradleType_ = b[0];
      const int sub = b[0] & 0x0F;
      // Receiver subtypes switch receiver mode on before the body length is chosen, so this frame
      // already gets the receiver length.
      if (sub == 5 || sub == 7) {
        receiverMode_ = true;
        externalSensorFlag_ = true;
      }
      cradleKind_ = CradleKind(b[0]);
      // Seeded with BE, 09 and the type, so a type of 0x10 gives 0xD7 before the body is added.
      runningSum_ = b[0] + 0xBEu + 0x09u;
      Goto(kCradleBody, CradleBodyLength(b[0], receiverMode_));
      return;
    }
    case kCradleBody:
      OnCradleBody();
      return;
    case kRepeaterBody:
      OnRepeaterBody();
      return;
  }
  // Unknown state: start hunting again rather than stall.
  Reset();
}

void FrameParser::OnLoggerBody() {
  const int length = needed_;
  std::uint32_t sum = 0;
  if (!ReadFromSerialBuffer(length, body_.data(), sum)) return;
  const std::span<const std::uint8_t> body(body_.data(), static_cast<std::size_t>(length));
  // Only types below 0x20 can be the fixed reply.
  const bool fixedReply = statusType_ < 0x20 && IsReceiverFixedReply(body);
  if (fixedReply) receiverMode_ = true;
  ++counters_.loggerStatuses;
  // The next state is chosen before the sink runs: it may send commands or
  // restart the link, which resets this parser.
  const int sub = statusType_ & 0x0F;
  if (receiverMode_) {
    Reset();
  } else if (sub == 1) {
    // Subtype 1 is followed by a data packet and subtype 4 by an acknowledge byte; any other
    // subtype goes back to hunting.
    Goto(kDataPacket, kDataPacketLength + 2);
  } else if (sub == 4) {
    Goto(kAcknowledge, 2);
  } else {
    Reset();
  }
  sink_.OnLoggerStatus(statusType_, body, fixedReply);
}

void FrameParser::OnCradleBody() {
  const int length = needed_;
  std::uint32_t sum = 0;
  if (!ReadFromSerialBuffer(length, body_.data(), sum)) return;
  Reset();
  const std::uint8_t last = body_[static_cast<std::size_t>(length - 1)];
  // The last body byte is the check byte: the low 8 bits of the header seed plus every other body
  // byte must equal it.
  const std::uint32_t total = runningSum_ + sum - last;
  const std::uint8_t low = static_cast<std::uint8_t>(total & 0xFFu);
  const double version = sink_.WirelessUnitVersion();
  // A kind-0 body is accepted without a checksum.
  bool accept = cradleKind_ == 0 || low == last;
  // With a known unit version, HoldsCheckByte decides. When it is false every frame is accepted,
  // and checkByteKept_ counts consecutive matching check bytes, dropping to 0 on a mismatch.
  if (cradleKind_ != 0 && version > 0.0) {
    if (HoldsCheckByte()) {
      accept = low == last;
    } else {
      checkByteKept_ = low == last ? checkByteKept_ + 1 : 0;
      accept = true;
    }
  } else if (!accept && version == 0.0) {
    // Older cradles fold two flag fields into the checksum byte.
    const auto c = static_cast<std::uint8_t>((body_[48] & 0xC0u) + last + (body_[47] & 0x60u));
    // Either the folded value equals the low byte, or it equals the total less 0x80 truncated to 8
    // bits.
    accept = c == low || c == static_cast<std::uint8_t>(total - 0x80u);
  }
  if (!accept) {
    ++counters_.checksumFailures;
    return;
  }
  ++counters_.cradleStatuses;
  sink_.OnCradleStatus(
      cradleType_, cradleKind_,
      std::span<const std::uint8_t>(body_.data(), static_cast<std::size_t>(length)));
}

void FrameParser::OnRepeaterBody() {
  constexpr int kLength = 11;
  std::uint32_t sum = 0;
  if (!ReadFromSerialBuffer(kLength, body_.data(), sum)) return;
  Reset();
  const std::uint8_t last = body_[kLength - 1];
  // The same rule as for cradle bodies: the low 8 bits of seed plus body, minus the last byte,
  // must equal the last byte.
  if (static_cast<std::uint8_t>((runningSum_ + sum - last) & 0xFFu) != last) {
    ++counters_.checksumFailures;
    return;
  }
  ++counters_.repeaterReplies;
  // Subtracting the seeded header bytes recovers the type byte.
  sink_.OnRepeaterReply(static_cast<std::uint8_t>(runningSum_ - 0xEBu - 0x80u),
                        std::span<const std::uint8_t>(body_.data(), kLength));
}

}  // namespace orv::link
