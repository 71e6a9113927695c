#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/DateTime.h"
#include "platform/Progress.h"
#include "platform/Status.h"
#include "storage/FileSystem.h"

namespace orv::storage {

// One column of a spreadsheet export, its texts already decided by whoever knows the sensors
// and the display settings: how its values read and whether they mark a line.
struct ExportColumn {
  enum class Kind : std::uint8_t {
    kNumber,   // at most `decimals` decimals, trailing zeros dropped, "." as decimal point
    kContact,  // a state text: the first for 0, the second for anything else
  };

  std::string title;            // the header's column title
  std::string alarmLevelsText;  // the column's line in the alarm-levels section
  std::span<const float> values;
  Kind kind = Kind::kNumber;
  int decimals = 2;
  bool fahrenheit = false;  // numbers shown as value × 1.8 + 32
  std::array<std::string, 2> stateTexts;
  bool marksAlarms = false;  // a value above highAlarm or below lowAlarm marks its line
  float lowAlarm = 0.0F;
  float highAlarm = 0.0F;
};

// Everything an export file is made of. The spans point into the document's arrays, so a
// table lives no longer than the data sets it was made from.
struct ExportTable {
  std::string separator = ",";
  int dateOrder = 2;  // of the "Date" title and the dates
  // The time base: the first column's start, interval and positions.
  analysis::DateTime start;
  int interval = 0;
  std::span<const float> positions;
  std::vector<ExportColumn> columns;
  // Of the last column, at the end of the header line.
  std::string comment;
  std::uint32_t serialNumber = 0;  // 0 shows as "N/A"
};

enum class ExportFault : std::uint8_t {
  kNone,
  kNoSamples,    // no column has samples: nothing was written
  kNotOpened,    // the file could not be created
  kWriteFailed,  // writing stopped part way; the target is as it was
  kCancelled,    // the progress callback asked to stop; the target is as it was
};

struct ExportResult {
  ExportFault fault = ExportFault::kNone;
  platform::Status status;  // the reason, with the path as context, for the two file faults
  std::size_t lines = 0;    // written, the header included

  [[nodiscard]] bool ok() const { return fault == ExportFault::kNone; }
};

// Takes the export text piece by piece (about a megabyte at a time); an error stops the export.
using ExportSink = std::function<platform::Status(std::string_view)>;

// The export text: a header line ("Date(dd-mmm-yy)", "Time (hh:mm:ss)", the column titles,
// "Alarm", the last column's comment and serial number), then one line per sample index up to
// the longest column with the first column's date (9 characters) and time (8), every column's
// value where it has one and "<----" in the alarm column when a value is out of its levels.
// From the second line on, two fields after the alarm column hold "Alarm levels setup:" and
// then one column's alarm levels per line; lines with empty date, time and values are added
// until that section is complete. Lines beyond the first column's samples have an empty date
// and time.
//
// progress is told every few thousand lines; when it answers false nothing more goes to the
// sink and the result is kCancelled.
[[nodiscard]] ExportResult WriteExportLines(const ExportTable& table, const ExportSink& sink,
                                            const platform::ProgressCallback& progress = {});

// The export text into the file at path, replacing it only once complete; nothing is written
// when no column has samples or the progress callback cancelled.
[[nodiscard]] ExportResult WriteExportFile(const ExportTable& table, const std::string& path,
                                           FileSystem& fs = FileSystem::Posix(),
                                           const platform::ProgressCallback& progress = {});

}  // namespace orv::storage
