#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "analysis/DateTime.h"
#include "link/FrameBuilder.h"

namespace orv::link {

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
  // Settings bits 0-2 are set when the feature is off.
  bool celsius = true;
  bool beeperOn = true;
  bool transmissionsOn = true;
  analysis::DateTime clock;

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
