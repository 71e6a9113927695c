/*
 * Turns an ExportTable into separator-delimited text lines and sends them to a sink, or through an
 * AtomicFileWriter into a file. WriteExportLines first writes the header with AppendHeader. It
 * then writes one line per index: TimeFields supplies the date and time from the first column's
 * positions, AppendValue supplies each column's value, and AppendAlarmLevels supplies the section
 * right of the alarm column. All of these append to the text held by LineBuffer, and each EndLine
 * may flush it, so a failed sink or a false answer from the progress callback ends the loop.
 * WriteExportFile commits the file only when WriteExportLines succeeded.
 */
#include "storage/ExportFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "analysis/DateTimeFormat.h"
#include "analysis/NumberFormat.h"
#include "storage/AtomicFileWriter.h"

namespace orv::storage {
namespace {

// The text goes to the sink once it holds at least this many bytes (1 MiB); whatever is left at
// the end goes out in the final Flush.
constexpr std::size_t kFlushBytes = std::size_t{1} << 20;
// Lines between two reports to the progress callback.
constexpr std::size_t kProgressLines = 4096;
// Widths of the formatter's date and time parts: AppendExact takes the first 9 and the last 8
// characters of its text.
constexpr std::size_t kDateChars = 9;
constexpr std::size_t kTimeChars = 8;
constexpr std::int64_t kSecondsPerDay = 86'400;
// Positions beyond this take the exact (slow) way to their time.
constexpr double kFastPositionLimit = 1.0e12;

constexpr const char* kAlarmMark = "<----";
constexpr const char* kAlarmLevelsHeading = "Alarm levels setup:";

// Integer division rounding toward minus infinity, where C++ rounds toward zero. FloorDiv(-1,
// 86400) is -1, not 0, so a second before a day boundary belongs to the previous day and its time
// of day stays in 0..86399.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The "date" and "time" fields of sample lines. A sample's time is the start (whole seconds)
// plus its whole intervals, so the date text is made once per day and the time of day is
// counted out directly; positions out of the ordinary take the general formatter.
class TimeFields {
 public:
  TimeFields(const analysis::DateTime& start, int interval, int dateOrder)
      : start_(start), interval_(interval), dateOrder_(dateOrder) {
    // Only a valid start takes the counted way; otherwise every sample goes through the general
    // formatter. The start is floored to whole seconds, so its ticks below a second are left out
    // of the counted times.
    if (start.IsValid()) {
      fast_ = true;
      startSeconds_ = FloorDiv(start.ticks, analysis::kTicksPerSecond);
    }
  }

  void Append(std::string& out, float position, std::string_view sep) {
    const double whole = std::trunc(static_cast<double>(position));
    // The negated test also sends a NaN position the exact way, since every comparison with NaN is
    // false.
    if (!fast_ || !(std::fabs(whole) < kFastPositionLimit)) {
      AppendExact(out, position, sep);
      return;
    }
    // E.g. start 10:00:00, interval 60, position 3.7: whole is 3, seconds is the start plus 180,
    // and the time reads 10:03:00; the fraction of the interval is dropped.
    const std::int64_t seconds = startSeconds_ + static_cast<std::int64_t>(whole) * interval_;
    const std::int64_t day = FloorDiv(seconds, kSecondsPerDay);
    // The formatter runs only for the first sample of each new day; its date text is reused for
    // the rest of that day.
    if (!haveDay_ || day != day_) {
      const std::string full = Exact(position);
      haveDay_ = true;
      day_ = day;
      // A formatter text shorter than date plus time marks the whole day as dateless: every sample
      // of that day gets empty date and time fields until the day changes.
      dateValid_ = full.size() >= kDateChars + kTimeChars;
      date_ = dateValid_ ? full.substr(0, kDateChars) : std::string();
    }
    if (!dateValid_) {
      out += sep;
      out += sep;
      return;
    }
    // Because day was floored, ofDay is in 0..86399, so hour is 0..23 and each field has exactly
    // two digits.
    const auto ofDay = static_cast<int>(seconds - day * kSecondsPerDay);
    const int hour = ofDay / 3600;
    const int minute = ofDay / 60 % 60;
    const int second = ofDay % 60;
    const char time[kTimeChars] = {
        static_cast<char>('0' + hour / 10),   static_cast<char>('0' + hour % 10),   ':',
        static_cast<char>('0' + minute / 10), static_cast<char>('0' + minute % 10), ':',
        static_cast<char>('0' + second / 10), static_cast<char>('0' + second % 10)};
    out += date_;
    out += sep;
    out.append(time, kTimeChars);
    out += sep;
  }

 private:
  [[nodiscard]] std::string Exact(float position) const {
    return analysis::FormatDateTime(analysis::SampleTime(start_, interval_, position), dateOrder_,
                                    false);
  }

  void AppendExact(std::string& out, float position, std::string_view sep) const {
    const std::string full = Exact(position);
    // Takes up to 9 characters from the front and up to 8 from the back; a shorter text is
    // appended as far as it goes, and the two parts may overlap.
    out.append(full, 0, std::min(full.size(), kDateChars));
    out += sep;
    out.append(full, full.size() - std::min(full.size(), kTimeChars));
    out += sep;
  }

  analysis::DateTime start_;
  int interval_;
  int dateOrder_;
  bool fast_ = false;
  std::int64_t startSeconds_ = 0;
  bool haveDay_ = false;
  std::int64_t day_ = 0;
  bool dateValid_ = false;
  std::string date_;
};

// Collects lines and hands them to the sink a megabyte at a time.
class LineBuffer {
 public:
  // Reserved past the flush size because a flush only follows a completed line, so the text may
  // exceed the limit by that line.
  explicit LineBuffer(const ExportSink& sink) : sink_(sink) { text_.reserve(kFlushBytes + 4096); }

  std::string& text() { return text_; }

  // False once the sink has failed.
  bool EndLine() {
    text_ += '\n';
    ++lines_;
    // lines_ counts every completed line, the header included, even lines whose bytes never
    // reached a failed sink.
    if (text_.size() >= kFlushBytes) return Flush();
    return true;
  }

  bool Flush() {
    // After a failure the sink is never called again. The text is still dropped so the buffer
    // stops growing, and every later call reports the same status.
    if (!text_.empty() && failure_.ok()) failure_ = sink_(text_);
    text_.clear();
    return failure_.ok();
  }

  [[nodiscard]] const platform::Status& failure() const { return failure_; }
  [[nodiscard]] std::size_t lines() const { return lines_; }

 private:
  // A reference, so the sink must outlive the buffer, as it does inside WriteExportLines.
  const ExportSink& sink_;
  std::string text_;
  platform::Status failure_;
  std::size_t lines_ = 0;
};

void AppendHeader(std::string& out, const ExportTable& t) {
  const std::string& sep = t.separator;
  out += "Date(";
  out += analysis::DateOrderName(t.dateOrder);
  out += ')';
  out += sep;
  out += "Time (hh:mm:ss)";
  out += sep;
  for (std::size_t c = 0; c < t.columns.size(); ++c) {
    if (c > 0) out += sep;
    out += t.columns[c].title;
  }
  out += sep;
  out += "Alarm";
  out += sep;
  out += sep;
  out += "Comment: ";
  out += t.comment;
  out += "    S/N: ";
  // A zero serial number reads N/A.
  out += t.serialNumber == 0 ? std::string("N/A") : std::to_string(t.serialNumber);
}

void AppendValue(std::string& out, const ExportColumn& column, float value) {
  if (column.kind == ExportColumn::Kind::kContact) {
    // Both 0 and -0 select the first text; any other value, NaN included, selects the second.
    out += value == 0.0F ? column.stateTexts[0] : column.stateTexts[1];
    return;
  }
  const double shown = column.fahrenheit ? analysis::CelsiusToFahrenheit(value) : value;
  analysis::AppendTrimmedNumber(out, shown, column.decimals);
}

// Line k's part right of the alarm column.
void AppendAlarmLevels(std::string& out, const ExportTable& t, std::size_t k) {
  if (k == 1) {
    out += t.separator;
    out += t.separator;
    out += kAlarmLevelsHeading;
  } else if (k >= 2 && k - 2 < t.columns.size()) {
    out += t.separator;
    out += t.separator;
    out += t.columns[k - 2].alarmLevelsText;
  }
}

}  // namespace

ExportResult WriteExportLines(const ExportTable& table, const ExportSink& sink,
                              const platform::ProgressCallback& progress) {
  ExportResult result;
  std::size_t longest = 0;
  for (const ExportColumn& c : table.columns) longest = std::max(longest, c.values.size());
  // When no column has a sample, nothing reaches the sink, not even the header.
  if (longest == 0) {
    result.fault = ExportFault::kNoSamples;
    return result;
  }
  // Enough lines for every sample and for the whole alarm-levels section.
  const std::size_t lineCount = std::max(longest, table.columns.size() + 2);
  const std::string& sep = table.separator;
  // Cannot underflow: an empty column list leaves longest at 0 and returns above.
  const std::size_t last = table.columns.size() - 1;

  LineBuffer lines(sink);
  std::string& out = lines.text();
  AppendHeader(out, table);
  bool going = lines.EndLine();
  TimeFields times(table.start, table.interval, table.dateOrder);
  bool cancelled = false;
  for (std::size_t k = 0; k < lineCount && going; ++k) {
    if (progress && k % kProgressLines == 0 && !progress(k, lineCount)) {
      cancelled = true;
      break;
    }
    // Date and time come only from the first column's positions. A line past them, or one added
    // only for the alarm-levels section, gets two empty fields.
    if (k < table.positions.size() && k < longest) {
      times.Append(out, table.positions[k], sep);
    } else {
      out += sep;
      out += sep;
    }
    bool marked = false;
    // A column with no value at k leaves its field empty, but its separator still keeps the later
    // columns in place.
    for (std::size_t c = 0; c <= last; ++c) {
      const ExportColumn& column = table.columns[c];
      if (k < column.values.size()) {
        const float v = column.values[k];
        AppendValue(out, column, v);
        // A NaN value never marks a line, since both comparisons are false for it.
        marked = marked || (column.marksAlarms && (v > column.highAlarm || v < column.lowAlarm));
      }
      if (c < last) out += sep;
    }
    out += sep;
    if (marked) out += kAlarmMark;
    AppendAlarmLevels(out, table, k);
    going = lines.EndLine();
  }
  // The lines count stays 0 on cancellation.
  if (cancelled) {
    result.fault = ExportFault::kCancelled;
    result.status = platform::Status::Error("export cancelled");
    return result;
  }
  // The last partial buffer goes out only when every earlier flush succeeded, and the closing
  // progress report follows only a complete write.
  if (going) going = lines.Flush();
  if (going && progress) (void)progress(lineCount, lineCount);
  result.lines = lines.lines();
  if (!going) {
    result.fault = ExportFault::kWriteFailed;
    result.status = lines.failure();
  }
  return result;
}

ExportResult WriteExportFile(const ExportTable& table, const std::string& path, FileSystem& fs,
                             const platform::ProgressCallback& progress) {
  ExportResult result;
  // Checked here as well, before the file is opened, so an export without samples never opens the
  // target.
  const bool anySamples = std::any_of(table.columns.begin(), table.columns.end(),
                                      [](const ExportColumn& c) { return !c.values.empty(); });
  if (!anySamples) {
    result.fault = ExportFault::kNoSamples;
    return result;
  }
  AtomicFileWriter file(fs);
  if (platform::Status opened = file.Open(path); !opened.ok()) {
    result.fault = ExportFault::kNotOpened;
    result.status = std::move(opened);
    return result;
  }
  result = WriteExportLines(
      table,
      [&file](std::string_view piece) {
        // Each piece is passed on as bytes; a failed Write stops WriteExportLines through the
        // sink's status.
        return file.Write({reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()});
      },
      progress);
  if (!result.ok()) return result;  // the writer leaves the target as it was
  // Commit runs only after every line reached the writer; its failure is reported as a write
  // failure.
  if (platform::Status done = file.Commit(); !done.ok()) {
    result.fault = ExportFault::kWriteFailed;
    result.status = std::move(done);
  }
  return result;
}

}  // namespace orv::storage
