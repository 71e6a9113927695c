/*
 * Derives the setup dialog's texts and pick lists from a few numbers: recording time from a
 * capacity table times the interval, alarm delay and duration lists with the functions that map a
 * cradle's stored value to an index in them, firmware texts, the interval minimum, the cradle ID
 * clamp and the comment rules. Every function is stateless.
 */
#include "ui/SetupLists.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "storage/Cp1252.h"

namespace orv::ui::setup {
namespace {

constexpr int kWeek = 604800;
constexpr int kDay = 86400;

// Output longer than the 64-byte buffer is truncated by snprintf.
std::string Format(const char* format, auto... values) {
  char text[64];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// "One Week, " / "3 Weeks, "; nothing for a count of 0.
std::string CountPart(long long count, const char* one, const char* many) {
  if (count == 0) return {};
  if (count == 1) return Format("%s, ", one);
  return Format("%lld %s, ", count, many);
}

}  // namespace

int RecordingCapacity(double firmware, int sensors) {
  if (sensors < 1 || sensors > 3) return 0;
  static constexpr int kPro[3] = {52000, 26000, 16000};
  static constexpr int kSeven[3] = {15872, 7936, 5290};
  static constexpr int kOlder[3] = {16000, 8000, 5312};
  // The whole part of the firmware picks the row: 7.2 uses the firmware-7 counts, 10.0 and up the
  // largest.
  const int whole = static_cast<int>(std::floor(firmware));
  const int* row = whole >= 10 ? kPro : whole >= 7 ? kSeven : kOlder;
  return row[sensors - 1];
}

std::string RecordingTimeText(double firmware, int sensors, int intervalSeconds) {
  if (sensors <= 0) return "N/A";
  // Worked example: firmware below 7, one sensor, 10 s interval gives 160000 s, which is one week
  // zero, one day (86400) and 73600 s, shown as "One Day, 20:26:40".
  long long rest = static_cast<long long>(RecordingCapacity(firmware, sensors)) * intervalSeconds;
  std::string text = CountPart(rest / kWeek, "One Week", "Weeks");
  rest %= kWeek;
  text += CountPart(rest / kDay, "One Day", "Days");
  rest %= kDay;
  // A precision of 02 pads the integer to two digits with zeros.
  text += Format("%.02lld:", rest / 3600);
  text += Format("%.02lld:", rest % 3600 / 60);
  text += Format("%.02lld", rest % 60);
  return text;
}

std::string HoursMinutesSeconds(int seconds) {
  return Format("%.02d:%.02d:%.02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string MinutesSeconds(int seconds) {
  return Format("%.02d:%.02d", seconds / 60, seconds % 60);
}

std::vector<std::string> AlarmDelayEntries(int intervalSeconds) {
  std::vector<std::string> out;
  for (int i = 0; i < kAlarmDelayEntries; ++i)
    out.push_back(HoursMinutesSeconds(i * intervalSeconds));
  return out;
}

int AlarmDelaySelection(int storedDelay) {
  // The stored delay is 1-based, so 1 selects entry 0 (00:00:00).
  if (storedDelay == 0 || storedDelay > kAlarmDelayEntries) storedDelay = 1;
  return storedDelay - 1;
}

std::vector<std::string> AlarmDurationEntries(int intervalSeconds) {
  // For a 60 s interval: "00:01", then 00:10 through 00:50, then 01:00, seven entries.
  std::vector<std::string> out = {"00:01"};
  for (int v = 10; v < intervalSeconds && v <= 1800; v += 10) out.push_back(MinutesSeconds(v));
  // From 1800 s up, the loop already yields 180 or more entries, so the interval itself is left
  // off.
  if (out.size() < static_cast<std::size_t>(kMaxDurationIndex)) {
    out.push_back(MinutesSeconds(intervalSeconds));
  }
  return out;
}

int AlarmDurationSelection(int storedIndex, int entries) {
  if (storedIndex > kMaxDurationIndex || storedIndex < 0) storedIndex = 0;
  // Clamps to the last entry; an empty list gives 0.
  return std::min(storedIndex, std::max(entries - 1, 0));
}

std::string LoggerFirmwareText(double firmware, bool marked) {
  std::string text =
      firmware >= 10.0 ? Format("Pro v.%.1f", firmware / 10.0) : Format("v.%.1f", firmware);
  if (marked) text += " R";
  return text;
}

std::string CradleFirmwareText(int kind, int fineVersion) {
  // A fine version of 41 reads "v.4.1"; below 41 the kind alone is shown.
  if (kind >= 4 && fineVersion >= 41) return Format("v.%.1f", fineVersion / 10.0);
  return Format("v.%d", kind);
}

int MinimumInterval(bool autoSetup, int units) {
  const int perUnits = 5 * units;
  // Three units give 15 s; two give 10, which does not exceed the minimum.
  return autoSetup && perUnits > kIntervalMinimum ? perUnits : kIntervalMinimum;
}

int LimitedCradleId(long long typed) {
  // Clamped as long long before narrowing, so very large typed values cannot wrap.
  return static_cast<int>(std::clamp<long long>(typed, 1, 200));
}

bool HasForbiddenCommentCharacter(const std::string& comment) {
  return comment.find_first_of("/\"\\:*?<>|") != std::string::npos;
}

std::string Trimmed(const std::string& text) {
  // Only blanks are trimmed, not tabs; an all-blank text becomes empty.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string DeviceComment(const std::string& text) {
  // Cut to 32 stored characters first, then trimmed, so the result can be shorter than 32.
  return Trimmed(storage::CutToCp1252Length(text, kCommentLimit));
}

}  // namespace orv::ui::setup
