#include "ui/CradleList.h"

#include <optional>
#include <string_view>

namespace orv::ui {
namespace {

// Larger than any valid ID; digits stop adding once a number reaches it, so a long digit
// string stays out of range instead of wrapping around into it.
constexpr int kTooLarge = kMaxCradleId + 1;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool ValidId(int id) { return id >= 1 && id <= kMaxCradleId; }

struct Range {
  int first = 0;
  int last = 0;
};

// One piece between commas: a number, or a number "-" a number.
std::optional<Range> ParsePiece(std::string_view piece) {
  int numbers[2] = {0, 0};
  bool hasDigits[2] = {false, false};
  int current = 0;
  for (const char c : piece) {
    if (IsBlank(c)) continue;
    if (c >= '0' && c <= '9') {
      if (numbers[current] < kTooLarge) numbers[current] = numbers[current] * 10 + (c - '0');
      hasDigits[current] = true;
    } else if (c == '-' && current == 0 && hasDigits[0]) {
      current = 1;
    } else {
      return std::nullopt;  // another character, a leading or a second "-"
    }
  }
  if (!hasDigits[current] || !ValidId(numbers[0])) return std::nullopt;
  if (current == 0) return Range{numbers[0], numbers[0]};
  if (!ValidId(numbers[1]) || numbers[0] >= numbers[1]) return std::nullopt;
  return Range{numbers[0], numbers[1]};
}

void AppendNumber(std::string& out, int id) {
  if (!out.empty()) out += ',';
  out += std::to_string(id);
}

}  // namespace

bool ParseCradleList(const std::string& text, CradleFlags& flags) {
  if (text.empty()) return false;
  CradleFlags parsed{};
  std::string_view rest(text);
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::optional<Range> range = ParsePiece(rest.substr(0, comma));
    if (!range) return false;
    for (int id = range->first; id <= range->last; ++id) parsed[static_cast<std::size_t>(id)] = 1;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  flags = parsed;
  return true;
}

std::string FormatCradleList(const CradleFlags& flags) {
  std::string out;
  int id = 1;
  while (id <= kMaxCradleId) {
    if (flags[static_cast<std::size_t>(id)] == 0) {
      ++id;
      continue;
    }
    int last = id;
    while (last < kMaxCradleId && flags[static_cast<std::size_t>(last + 1)] != 0) ++last;
    AppendNumber(out, id);
    if (last - id >= 2) {
      out += '-';
      out += std::to_string(last);
    } else if (last > id) {
      AppendNumber(out, last);
    }
    id = last + 1;
  }
  return out;
}

}  // namespace orv::ui
