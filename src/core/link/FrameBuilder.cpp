#include "link/FrameBuilder.h"

namespace orv::link {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
// Days from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kDaysTo1970 = 134'774;

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

ByteVector Framed(std::uint8_t lead1, std::uint8_t lead2, std::uint8_t opcode,
                  std::span<const std::uint8_t> args, bool withChecksum) {
  ByteVector frame;
  frame.reserve(args.size() + 4);
  frame.push_back(lead1);
  frame.push_back(lead2);
  frame.push_back(opcode);
  frame.insert(frame.end(), args.begin(), args.end());
  if (withChecksum) FrameBuilder::AppendChecksum(frame);
  return frame;
}

}  // namespace

std::uint8_t FrameBuilder::Checksum(std::span<const std::uint8_t> bytes) {
  unsigned sum = 0;
  for (std::uint8_t b : bytes) sum += b;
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
ByteVector FrameBuilder::LoggerStatusRequest() { return LoggerFrame(0xF0, {}, true); }
ByteVector FrameBuilder::CradleStatusRequest() { return CradleFrame(0xF0); }

const ByteVector& FrameBuilder::CradleWakeUp() {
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

DateFields FrameBuilder::FieldsOf(const analysis::DateTime& when) {
  DateFields f;
  const std::int64_t seconds = when.ticks / kTicksPerSecond;
  const std::int64_t days = seconds / kSecondsPerDay;
  const std::int64_t inDay = seconds % kSecondsPerDay;
  CivilFromDays(days - kDaysTo1970, f.year, f.month, f.day);
  f.hour = static_cast<int>(inDay / 3600);
  f.minute = static_cast<int>(inDay / 60 % 60);
  f.second = static_cast<int>(inDay % 60);
  return f;
}

analysis::DateTime FrameBuilder::FromFields(const DateFields& f) {
  const std::int64_t days = DaysFromCivil(f.year, f.month, f.day) + kDaysTo1970;
  const std::int64_t seconds = days * kSecondsPerDay + f.hour * 3600 + f.minute * 60 + f.second;
  return analysis::DateTime{analysis::DateTime::kValid, seconds * kTicksPerSecond};
}

analysis::DateTime FrameBuilder::EarliestDeviceTime() {
  return FromFields({2004, 9, 19, 12, 0, 0});
}

bool FrameBuilder::AppendDateTime(ByteVector& frame, const analysis::DateTime& when,
                                  DateTimeForm form) {
  if (!when.IsValid() || when.ticks < EarliestDeviceTime().ticks) return false;
  const DateFields f = FieldsOf(when);
  const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  if (form == DateTimeForm::kLong) {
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
  if (bytes == nullptr || count <= 0) return text;
  text.reserve(static_cast<std::size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 0x0F]);
    text.push_back(' ');
  }
  return text;
}

}  // namespace orv::link
