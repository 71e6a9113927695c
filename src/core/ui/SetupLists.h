#pragma once

#include <string>
#include <vector>

// The texts and lists of the logger setup dialog that follow from a few numbers: the recording
// time, the cradle's alarm delay and duration lists, the firmware texts, the comment rules.
namespace orv::ui::setup {

inline constexpr int kIntervalMinimum = 10;    // 00:00:10
inline constexpr int kIntervalMaximum = 7200;  // 02:00:00
inline constexpr int kCommentLimit = 32;
inline constexpr int kAlarmDelayEntries = 16;
inline constexpr int kMaxDurationIndex = 180;

// Samples a logger holds with this many sensors switched on (1 to 3); 0 for none.
[[nodiscard]] int RecordingCapacity(double firmware, int sensors);
// "N/A" without sensors, else e.g. "One Day, 20:26:40" for capacity × interval seconds.
[[nodiscard]] std::string RecordingTimeText(double firmware, int sensors, int intervalSeconds);

// The sixteen alarm delays, entry i being i × interval as "HH:MM:SS".
[[nodiscard]] std::vector<std::string> AlarmDelayEntries(int intervalSeconds);
// The entry for the delay a cradle stores (1 to 16; 0 and above 16 count as 1).
[[nodiscard]] int AlarmDelaySelection(int storedDelay);
// "00:01", every 10 s below the interval up to 30 minutes, then the interval itself while the
// list is short enough; "MM:SS" each.
[[nodiscard]] std::vector<std::string> AlarmDurationEntries(int intervalSeconds);
// The entry for a stored duration index: above 180 counts as 0, past the list as its last.
[[nodiscard]] int AlarmDurationSelection(int storedIndex, int entries);

// "Pro v.1.0" for firmware 10, "v.7.2" for 7.2; " R" follows for a marked logger.
[[nodiscard]] std::string LoggerFirmwareText(double firmware, bool marked);
// "v.4", or "v.4.1" from the fine version of cradles of kind 4 that report one (41 and up).
[[nodiscard]] std::string CradleFirmwareText(int kind, int fineVersion);

// The shortest interval the picker allows: 10 s, or 5 s per unit in auto setup when more.
[[nodiscard]] int MinimumInterval(bool autoSetup, int units);
// The ID box on leaving it: 0 or less becomes 1, above 200 becomes 200.
[[nodiscard]] int LimitedCradleId(long long typed);

// Slash, double quote, backslash, colon, asterisk, question mark, less, greater, bar.
[[nodiscard]] bool HasForbiddenCommentCharacter(const std::string& comment);
// At most 32 characters as the device stores them, blanks removed at both ends.
[[nodiscard]] std::string DeviceComment(const std::string& text);
[[nodiscard]] std::string Trimmed(const std::string& text);

// Seconds as "HH:MM:SS" (hours may pass 24) and as "MM:SS" (minutes may pass 60).
[[nodiscard]] std::string HoursMinutesSeconds(int seconds);
[[nodiscard]] std::string MinutesSeconds(int seconds);

}  // namespace orv::ui::setup
