/*
 * Builds the names and contents of the stored-data files. DayFileName and UnitFolder make paths,
 * and UnitOfFolderName reads a folder name back into a unit number. DayTextFile lays out one day's
 * channels as separated text lines, with the time base taken from the first channel.
 */
#include "doc/DayFiles.h"

#include "analysis/DateTimeFormat.h"
#include "analysis/NumberFormat.h"

namespace orv::doc {

std::string DayFileName(const analysis::DateTime& day, std::string_view extension) {
  const std::string date = analysis::FormatFileDate(day, true);
  // An unformattable day yields an empty name rather than the bare extension.
  if (date.empty()) return {};
  return date + std::string(extension);
}

std::string UnitFolder(const std::string& folder, int unit) {
  return folder + std::to_string(unit) + "/";
}

std::optional<int> UnitOfFolderName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  int unit = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    // "007" runs 0, 0, 7 and "201" runs 2, 20, 201, which is then refused on the next line.
    unit = unit * 10 + (c - '0');
    if (unit > kLastUnit) return std::nullopt;  // also keeps long names from overflowing
  }
  // "0" and "000" reach 0, which is below the first unit.
  if (unit < kFirstUnit) return std::nullopt;
  return unit;
}

std::string DayTextFile(std::span<const storage::DataSetRecord* const> channels,
                        const TextFileFormat& format) {
  const std::string& sep = format.listSeparator;
  std::string text = "Date" + sep + "Time (hh:mm:ss)";
  for (const storage::DataSetRecord* c : channels) {
    text += sep + c->name + " (" + c->unit + ")";
  }
  text += '\n';
  // With no channels, or a first channel without positions, the text is the head line alone.
  if (channels.empty() || !channels.front()->positions) return text;

  const storage::DataSetRecord& first = *channels.front();
  const std::vector<float>& positions = *first.positions;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const analysis::DateTime time =
        analysis::SampleTime(first.startTime, first.interval, positions[i]);
    text += analysis::FormatFileDate(time, true) + sep + analysis::FormatTimeOfDay(time);
    for (const storage::DataSetRecord* c : channels) {
      text += sep;
      // The separator is still written for a missing value, so later columns keep their place.
      if (!c->values || i >= c->values->size()) continue;
      std::string value = analysis::FormatFixed((*c->values)[i], 2);
      // FormatFixed with two decimals gives at most one dot, so only the first is swapped: "12.50"
      // with "," becomes "12,50".
      if (format.decimalPoint != ".") {
        if (const auto dot = value.find('.'); dot != std::string::npos) {
          value.replace(dot, 1, format.decimalPoint);
        }
      }
      text += value;
    }
    text += '\n';
  }
  return text;
}

}  // namespace orv::doc
