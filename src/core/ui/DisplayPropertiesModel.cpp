/*
 * Turns typed or stepped decimal-place counts into whole numbers from 0 to 4 and builds the
 * settings that OK stores. ClampText parses a field's text and passes it through ClampDecimals and
 * FormatDecimals. Accept reads each field's clamped text back with stoi, so every stored count is
 * in range. The date order changes only when a valid row is checked; every other value comes from
 * the settings the dialog opened with.
 */
#include "ui/DisplayPropertiesModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace orv::ui {

DisplayPropertiesModel::DisplayPropertiesModel(const DisplaySettings& initial)
    : initial_(initial) {}

int DisplayPropertiesModel::ClampDecimals(long long value) {
  return static_cast<int>(std::clamp<long long>(value, kMinDecimals, kMaxDecimals));
}

std::string DisplayPropertiesModel::ClampText(const std::string& typed) {
  // Read an optional sign and the leading digits; saturate long numbers so
  // that "99999999999" clamps to 4 instead of overflowing.
  std::size_t i = 0;
  while (i < typed.size() && std::isspace(static_cast<unsigned char>(typed[i])) != 0) ++i;
  bool negative = false;
  if (i < typed.size() && (typed[i] == '-' || typed[i] == '+')) {
    negative = typed[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < typed.size() && std::isdigit(static_cast<unsigned char>(typed[i])) != 0; ++i) {
    // The cap of 1000000 keeps value * 10 far from overflowing long long, and any number that
    // large clamps to 4 anyway; "-99999999999" stops at -1000000 and clamps to 0.
    value = std::min<long long>(value * 10 + (typed[i] - '0'), 1000000);
  }
  // With no digits, value stays 0, so "abc" or a lone "-" shows "0".
  return FormatDecimals(ClampDecimals(negative ? -value : value));
}

int DisplayPropertiesModel::Step(int value, int steps) {
  // The sum is widened before adding so a huge step count cannot overflow int; 4 plus 1 stays 4.
  return ClampDecimals(static_cast<long long>(value) + steps);
}

std::string DisplayPropertiesModel::FormatDecimals(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

int DisplayPropertiesModel::CheckedDateOrder(int dateOrder) {
  return dateOrder >= 0 && dateOrder < static_cast<int>(kDateOrderLabels.size()) ? dateOrder : -1;
}

DisplaySettings DisplayPropertiesModel::Accept(const std::string& temperature,
                                               const std::string& humidity,
                                               const std::string& external,
                                               int checkedOrder) const {
  DisplaySettings out = initial_;
  // stoi cannot throw here because ClampText only ever yields "0" to "4".
  out.temperatureDecimals = std::stoi(ClampText(temperature));
  out.humidityDecimals = std::stoi(ClampText(humidity));
  out.externalDecimals = std::stoi(ClampText(external));
  if (CheckedDateOrder(checkedOrder) >= 0) out.dateOrder = checkedOrder;
  return out;
}

}  // namespace orv::ui
