#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/DateTime.h"
#include "storage/DataSetRecord.h"

namespace orv::doc {

// Names and contents of the stored-data folders: one folder per unit identifier, one file per
// unit and day.

inline constexpr const char* kDataFileExtension = ".opd";
inline constexpr const char* kTextFileExtension = ".csv";
inline constexpr const char* kBackupFolderName = "Backup/";
inline constexpr int kFirstUnit = 1;
inline constexpr int kLastUnit = 200;

// "23-Apr-07.opd": the day of `day` (its time is ignored) and the extension; empty when the
// date is not valid.
[[nodiscard]] std::string DayFileName(const analysis::DateTime& day, std::string_view extension);
// folder + the unit's number + '/': "…/Orvantis Data/" and 7 give "…/Orvantis Data/7/".
[[nodiscard]] std::string UnitFolder(const std::string& folder, int unit);
// The unit a folder name stands for: a name of digits only whose number is 1 .. 200 ("007" is
// 7); anything else is no unit.
[[nodiscard]] std::optional<int> UnitOfFolderName(std::string_view name);

// The separators of the day's text file.
struct TextFileFormat {
  std::string listSeparator = ",";
  std::string decimalPoint = ".";
};

// The text file of one unit's day: a head line "Date", "Time (hh:mm:ss)" and "name (unit)" of
// every channel, then one line per reading of the first channel with its date ("23-Apr-07"),
// its time of day and every channel's value at the same index with two decimals (an empty
// field where a channel has fewer readings). Times come from the first channel's start time,
// interval and positions.
[[nodiscard]] std::string DayTextFile(std::span<const storage::DataSetRecord* const> channels,
                                      const TextFileFormat& format);

}  // namespace orv::doc
