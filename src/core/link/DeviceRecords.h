#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "link/FrameBuilder.h"

namespace orv::link {

// The last logger status as received. Only what the port scan needs is decoded
// here; the full record is built from the raw body.
struct LoggerStatusSnapshot {
  bool present = false;
  std::uint8_t type = 0;
  ByteVector body;
  std::string comment;  // UTF-8, blanks trimmed at both ends

  void Reset() { *this = {}; }
  void Take(std::uint8_t statusType, std::span<const std::uint8_t> statusBody);
  // Offset of the 32-byte comment in each of the three layouts.
  [[nodiscard]] static int CommentOffset(std::uint8_t statusType);
};

// The last cradle or receiver status frame as received.
struct CradleStatusSnapshot {
  bool present = false;
  std::uint8_t type = 0;
  int kind = 0;
  ByteVector body;

  void Reset() { *this = {}; }
  void Take(std::uint8_t statusType, int frameKind, std::span<const std::uint8_t> statusBody);
  [[nodiscard]] int SubType() const { return type & 0x0F; }
};

// The wireless unit that answered last (receiver, repeater or transmitter).
struct WirelessUnit {
  static constexpr int kReceiver = 0;
  static constexpr int kTransmitter = 1;
  static constexpr int kRepeater = 2;

  bool present = false;
  std::uint8_t replyType = 0;
  ByteVector reply;  // the 11 bytes after EB 80 t
  double version = 0.0;
  int unitId = 0;
  std::uint8_t settings = 0;
  int kind = kReceiver;

  void TakeReply(std::uint8_t type, std::span<const std::uint8_t> body);
  // Kind from the settings byte: bit 7 receiver, else bit 6 transmitter, else repeater.
  [[nodiscard]] static int KindOf(std::uint8_t settingsByte);
};

// Raw readings of the last real-time frame, in the order external sensor,
// internal temperature, humidity.
struct RealTimeReadings {
  bool present = false;
  bool wide = false;  // 16-bit readings (form B) rather than 8-bit (form A)
  int raw[3] = {0, 0, 0};
};

}  // namespace orv::link
