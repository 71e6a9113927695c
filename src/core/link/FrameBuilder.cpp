/*
 * Builds outgoing serial frames: two lead bytes that select logger or cradle, an opcode, arguments
 * and an optional checksum of everything before it. It also supplies the fixed request frames and
 * zero-byte wake-up bursts, built once in function statics. Date-time fields are appended in one
 * of two layouts and refused before the earliest time a device accepts. Bytes2String renders bytes
 * as hex text.
 */
#include "link/FrameBuilder.h"

#include <optional>

namespace orv::link {
namespace {

ByteVector Framed(std::uint8_t lead1, std::uint8_t lead2, std::uint8_t opcode,
                  std::span<const std::uint8_t> args, bool withChecksum) {
  ByteVector frame;
  // The extra 4 covers the three header bytes and the checksum.
  frame.reserve(args.size() + 4);
  frame.push_back(lead1);
  frame.push_back(lead2);
  frame.push_back(opcode);
  frame.insert(frame.end(), args.begin(), args.end());
  // The checksum covers the lead bytes and opcode as well as the arguments.
  if (withChecksum) FrameBuilder::AppendChecksum(frame);
  return frame;
}

}  // namespace

std::uint8_t FrameBuilder::Checksum(std::span<const std::uint8_t> bytes) {
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
  // For EB 92 F0 the sum is 235 + 146 + 240 = 621 = 0x26D, so the checksum is 6D.
  return static_cast<std::uint8_t>(sum & 0xFFu);
}

void FrameBuilder::AppendChecksum(ByteVector& frame) { frame.push_back(Checksum(frame)); }

ByteVector FrameBuilder::LoggerFrame(std::uint8_t opcode, std::span<const std::uint8_t> args,
                                     bool withChecksum) {
  return Framed(0xEB, 0x92, opcode, args, withChecksum);
}

ByteVector FrameBuilder::CradleFrame(std::uint8_t opcode, std::span<const std::uint8_t> args,
                                     bool withChecksum) {
  return Framed(0xBE, 0x29, opcode, args, withChecksum);
}

ByteVector FrameBuilder::ReceiverStatusRequest() { return {0xEB, 0x01}; }
// The logger status request carries a checksum; the cradle request does not.
ByteVector FrameBuilder::LoggerStatusRequest() { return LoggerFrame(0xF0, {}, true); }
ByteVector FrameBuilder::CradleStatusRequest() { return CradleFrame(0xF0); }

const ByteVector& FrameBuilder::CradleWakeUp() {
  // Built on the first call; the returned reference stays valid for the rest of the program.
  static const ByteVector burst(kCradleWakeUpBytes, 0);
  return burst;
}

const ByteVector& FrameBuilder::LoggerWakeUp() {
  static const ByteVector burst(kLoggerWakeUpBytes, 0);
  return burst;
}

DateTimeForm FrameBuilder::FormFor(bool loggerFrame, double loggerFirmware, int cradleKind) {
  if (loggerFrame) return loggerFirmware >= 10.0 ? DateTimeForm::kShort : DateTimeForm::kLong;
  return cradleKind == 4 ? DateTimeForm::kShort : DateTimeForm::kLong;
}

analysis::DateTime FrameBuilder::EarliestDeviceTime() {
  return analysis::DateTime::FromFields(2004, 9, 19, 12, 0, 0);
}

bool FrameBuilder::AppendDateTime(ByteVector& frame, const analysis::DateTime& when,
                                  DateTimeForm form) {
  // On failure nothing has been appended, so the frame is unchanged.
  if (!when.IsValid() || when.ticks < EarliestDeviceTime().ticks) return false;
  const std::optional<analysis::DateTimeParts> parts = when.Parts();
  if (!parts) return false;
  const analysis::DateTimeParts& f = *parts;
  const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  if (form == DateTimeForm::kLong) {
    // The year goes out as two bytes, century and two-digit year.
    frame.insert(frame.end(), {b(f.hour), b(f.minute), b(f.second), b(f.year / 100),
                               b(f.year % 100), b(f.month), b(f.day)});
  } else {
    frame.insert(frame.end(),
                 {b(f.year % 100), b(f.month), b(f.day), b(f.hour), b(f.minute), b(f.second)});
  }
  return true;
}

std::string Bytes2String(const std::uint8_t* bytes, int count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  // A null pointer or a count of 0 or less gives an empty string.
  if (bytes == nullptr || count <= 0) return text;
  text.reserve(static_cast<std::size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    // High nibble first, then low, then a blank after every byte including the last.
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
    text.push_back(' ');
  }
  return text;
}

}  // namespace orv::link
