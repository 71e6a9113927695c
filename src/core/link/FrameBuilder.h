#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/DateTime.h"

namespace orv::link {

using ByteVector = std::vector<std::uint8_t>;

// Which layout a date-time field takes in an outgoing frame.
enum class DateTimeForm {
  kLong,   // hour, minute, second, year / 100, year % 100, month, day
  kShort,  // year % 100, month, day, hour, minute, second
};

// Outgoing frames of the serial protocol: lead bytes, opcode, arguments and the
// checksum, plus the fixed requests and the zero wake-up bursts.
class FrameBuilder {
 public:
  static constexpr int kCradleWakeUpBytes = 100;
  static constexpr int kLoggerWakeUpBytes = 4000;

  // Low 8 bits of the sum of the bytes.
  [[nodiscard]] static std::uint8_t Checksum(std::span<const std::uint8_t> bytes);
  // Appends the checksum of everything already in the frame.
  static void AppendChecksum(ByteVector& frame);

  // EB 92 opcode args [checksum]
  [[nodiscard]] static ByteVector LoggerFrame(std::uint8_t opcode,
                                              std::span<const std::uint8_t> args = {},
                                              bool withChecksum = false);
  // BE 29 opcode args [checksum]
  [[nodiscard]] static ByteVector CradleFrame(std::uint8_t opcode,
                                              std::span<const std::uint8_t> args = {},
                                              bool withChecksum = false);

  [[nodiscard]] static ByteVector ReceiverStatusRequest();  // EB 01
  [[nodiscard]] static ByteVector LoggerStatusRequest();    // EB 92 F0 6D
  [[nodiscard]] static ByteVector CradleStatusRequest();    // BE 29 F0
  [[nodiscard]] static const ByteVector& CradleWakeUp();    // 100 zero bytes
  [[nodiscard]] static const ByteVector& LoggerWakeUp();    // 4000 zero bytes

  // The short form is taken by logger frames from firmware 10 and by cradle
  // frames of kind 4; every other frame takes the long form.
  [[nodiscard]] static DateTimeForm FormFor(bool loggerFrame, double loggerFirmware,
                                            int cradleKind);

  // Appends the date-time field. Devices reject clocks before 19 September 2004
  // 12:00:00, so such a time (or an invalid value) appends nothing and fails.
  [[nodiscard]] static bool AppendDateTime(ByteVector& frame, const analysis::DateTime& when,
                                           DateTimeForm form);

  // The earliest time a device accepts in a date-time field.
  [[nodiscard]] static analysis::DateTime EarliestDeviceTime();
};

// Each byte as two upper-case hex digits and a blank: {EB, 90, 05} -> "EB 90 05 ".
[[nodiscard]] std::string Bytes2String(const std::uint8_t* bytes, int count);

}  // namespace orv::link
