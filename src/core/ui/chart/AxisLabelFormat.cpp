/*
 * Parses an axis label format once into segments and a linear transform, then renders labels from
 * those segments. Parse splits off a trailing transform after the last unquoted '*', then scans
 * the rest left to right into text, date codes and number patterns, merging adjacent text. Any
 * date code makes the format a time format, and the finest code's step sets finestTimeStep.
 * FormatShown converts the value to a date once, then appends each segment in order.
 */
#include "ui/chart/AxisLabelFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "analysis/DateTime.h"
#include "analysis/DateTimeFormat.h"
#include "analysis/NumberFormat.h"

namespace orv::ui {

namespace {

constexpr double kSecondsPerDay = 86'400.0;

using Piece = AxisLabelFormat::Piece;

struct Code {
  std::string_view letters;
  Piece piece;
  double stepSeconds;  // the finest step at which this code's label changes
};

// Longest first, so "mmm" wins over "mm".
constexpr std::array<Code, 7> kCodes = {{{"mmm", Piece::kMonthName, kSecondsPerDay},
                                         {"dd", Piece::kDay, kSecondsPerDay},
                                         {"mm", Piece::kMonth, kSecondsPerDay},
                                         {"yy", Piece::kYear, kSecondsPerDay},
                                         {"hh", Piece::kHour, 3'600.0},
                                         {"nn", Piece::kMinute, 60.0},
                                         {"ss", Piece::kSecond, 1.0}}};

// The whole text must read as a finite number; from_chars rejects leading spaces and a leading
// '+', and trailing characters fail the end check.
std::optional<double> ReadNumber(std::string_view text) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// "a", "a+b" or "a-b" after the last '*'.
bool ReadTransform(std::string_view tail, double& scale, double& offset) {
  // Scanning from index 1 keeps a leading sign with the scale. With "1.8+32", the split is at the
  // '+', giving a scale of 1.8 and an offset of 32.
  std::size_t sign = std::string_view::npos;
  for (std::size_t i = 1; i < tail.size(); ++i) {
    // A sign after an exponent's 'e' belongs to the number.
    if ((tail[i] == '+' || tail[i] == '-') && (tail[i - 1] | 0x20) != 'e') sign = i;
  }
  const auto a = ReadNumber(tail.substr(0, sign));
  // A zero scale is refused because FromShown divides by the scale.
  if (!a || *a == 0.0) return false;
  double b = 0.0;
  if (sign != std::string_view::npos) {
    const auto magnitude = ReadNumber(tail.substr(sign + 1));
    if (!magnitude || tail[sign + 1] == '+' || tail[sign + 1] == '-') return false;
    // For "1.8-32" the magnitude 32 takes the minus, giving an offset of -32.
    b = tail[sign] == '-' ? -*magnitude : *magnitude;
  }
  // Outputs are written only on success, so a rejected transform leaves the scale at 1 and the
  // offset at 0.
  scale = *a;
  offset = b;
  return true;
}

// The last '*' outside quotes, or npos.
std::size_t TransformStart(std::string_view text) {
  std::size_t star = std::string_view::npos;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An unclosed quote stays open to the end, so no '*' after it counts.
    if (text[i] == '"') quoted = !quoted;
    if (text[i] == '*' && !quoted) star = i;
  }
  return star;
}

bool IsDigitPlace(char c) { return c == '#' || c == '0'; }

// A fixed-point text without a sign on a value that rounds to zero ("-0.00" reads badly).
std::string Fixed(double value, int decimals) {
  std::string text = analysis::FormatFixed(value, decimals);
  // Only all-zero texts such as "-0.00" lose the sign; "-0.01" keeps it.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) {
    text.erase(0, 1);
  }
  return text;
}

std::string TwoDigits(int value) {
  char buffer[8];
  // Pads to at least two digits: 7 becomes "07".
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// The month's short name as the program's other date texts spell it.
std::string MonthName(const analysis::DateTime& value) {
  return analysis::FormatDateTime(value, 3, true).substr(0, 3);
}

}  // namespace

AxisLabelFormat AxisLabelFormat::Parse(std::string_view text) {
  AxisLabelFormat format;
  // When the transform is rejected, the '*' and its tail remain and are parsed as label
  // characters.
  const std::size_t star = TransformStart(text);
  if (star != std::string_view::npos &&
      ReadTransform(text.substr(star + 1), format.scale_, format.offset_)) {
    text = text.substr(0, star);
  }
  // Stays 0 without date codes, which keeps IsTime false.
  double finestSeconds = 0.0;
  auto addText = [&](std::string_view literal) {
    // Consecutive literal characters and quoted runs merge into one text segment.
    if (format.segments_.empty() || format.segments_.back().piece != Piece::kText) {
      format.segments_.push_back({Piece::kText, {}, 0, 0});
    }
    format.segments_.back().text += literal;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const std::string_view rest = text.substr(i);
    if (rest[0] == '"') {
      // An unclosed quote takes the rest of the text as literal.
      const std::size_t close = rest.find('"', 1);
      const std::size_t end = close == std::string_view::npos ? rest.size() : close;
      addText(rest.substr(1, end - 1));
      i += close == std::string_view::npos ? rest.size() : close + 1;
      continue;
    }
    const Code* code = nullptr;
    // Codes are tried longest first and case-sensitively, so "mmm" is a month name rather than
    // "mm" followed by a literal "m".
    for (const Code& candidate : kCodes) {
      if (rest.starts_with(candidate.letters)) {
        code = &candidate;
        break;
      }
    }
    if (code != nullptr) {
      format.segments_.push_back({code->piece, {}, 0, 0});
      // "hh:nn" sets 3600 and then 60 seconds, so the step becomes 60/86400 days.
      if (finestSeconds == 0.0 || code->stepSeconds < finestSeconds) {
        finestSeconds = code->stepSeconds;
      }
      i += code->letters.size();
      continue;
    }
    // A '.' followed by anything but '#' or '0' is plain text.
    const bool pattern =
        IsDigitPlace(rest[0]) || (rest[0] == '.' && rest.size() > 1 && IsDigitPlace(rest[1]));
    if (pattern) {
      Segment number{Piece::kNumber, {}, 0, 0};
      std::size_t end = 0;
      while (end < rest.size() && IsDigitPlace(rest[end])) ++end;
      if (end < rest.size() && rest[end] == '.') {
        ++end;
        bool optional = false;
        while (end < rest.size() && IsDigitPlace(rest[end])) {
          // After the first '#', every place is optional: "0.0#0" requires one decimal and allows
          // three.
          optional = optional || rest[end] == '#';
          ++number.maxDecimals;
          if (!optional) ++number.minDecimals;
          ++end;
        }
      }
      format.segments_.push_back(number);
      i += end;
      continue;
    }
    // Any other character, including a letter that starts no code, is one literal character.
    addText(rest.substr(0, 1));
    ++i;
  }
  format.finestTimeStep_ = finestSeconds / kSecondsPerDay;
  return format;
}

std::string AxisLabelFormat::FormatShown(double shown, int decimals) const {
  // An empty format or a transform alone leaves the decimals to the caller.
  if (segments_.empty()) return Fixed(shown, decimals);
  std::optional<analysis::DateTime> time;
  std::optional<analysis::DateTimeParts> parts;
  if (IsTime()) {
    // Labels show whole seconds; rounding to the nearest one keeps a value a hair below a
    // second (the day number's factor has only 12 decimals) from showing the second before.
    static const std::int64_t kDayZero = analysis::DateTime::FromFields(1899, 12, 30).ticks;
    constexpr double kFurthestDays = 3.6e6;  // about ten thousand years either way
    // Non-finite or far-off values give an empty label before any date conversion.
    if (!std::isfinite(shown) || std::fabs(shown) > kFurthestDays) return {};
    // 0.5 days is 43,200 seconds, which is noon on the day zero; negative values give earlier
    // dates.
    const auto seconds = static_cast<std::int64_t>(std::llround(shown * kSecondsPerDay));
    time = analysis::DateTime::FromTicks(kDayZero + seconds * analysis::kTicksPerSecond);
    parts = time->Parts();
    // Parts that cannot be formed empty the whole label.
    if (!parts) return {};
  }
  std::string label;
  for (const Segment& segment : segments_) {
    switch (segment.piece) {
      case Piece::kText:
        label += segment.text;
        break;
      // Date segments exist only when IsTime holds, so time and parts are set here.
      case Piece::kDay:
        label += TwoDigits(parts->day);
        break;
      case Piece::kMonth:
        label += TwoDigits(parts->month);
        break;
      case Piece::kMonthName:
        label += MonthName(*time);
        break;
      case Piece::kYear:
        // The double modulo keeps negative years positive: year -5 gives "95".
        label += TwoDigits((parts->year % 100 + 100) % 100);
        break;
      case Piece::kHour:
        label += TwoDigits(parts->hour);
        break;
      case Piece::kMinute:
        label += TwoDigits(parts->minute);
        break;
      case Piece::kSecond:
        label += TwoDigits(parts->second);
        break;
      case Piece::kNumber: {
        // Each number segment prints the whole shown value, so two patterns repeat it.
        std::string number = Fixed(shown, segment.maxDecimals);
        if (segment.maxDecimals > segment.minDecimals) {
          // Optional places drop their trailing zeros, and the point with the last of them.
          std::size_t keep = number.size();
          const std::size_t point = number.find('.');
          // With "0.0#", 2.5 gives "2.50", which is trimmed to "2.5"; 2 gives "2.00", which the
          // required decimal keeps as "2.0".
          const std::size_t required = point + 1 + static_cast<std::size_t>(segment.minDecimals);
          while (keep > required && number[keep - 1] == '0') --keep;
          // With no required decimal the point goes as well: ".##" on 3 gives "3".
          if (keep == point + 1) keep = point;
          number.erase(keep);
        }
        label += number;
        break;
      }
    }
  }
  return label;
}

}  // namespace orv::ui
