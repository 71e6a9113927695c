/*
 * Edits the five function parameters as texts, which are formatted from the settings when the
 * model is built, and writes them back only when every text parses. Accept parses all fields
 * before it touches the settings, so a refused OK leaves them unchanged. The failing field is kept
 * in badField_ until a later Accept succeeds. Formatting and parsing both use charconv, which
 * ignores the locale.
 */
#include "ui/FunctionParametersModel.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace orv::ui {
namespace {

constexpr const char* kBlanks = " \t";
constexpr int kSignificantDigits = 15;

}  // namespace

FunctionParametersModel::FunctionParametersModel(settings::CSettings& settings,
                                                 platform::Prompt& prompt)
    : settings_(settings), prompt_(prompt) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    texts_[i] = FormatNumber(settings_.functionParameters[i]);
  }
}

const char* FunctionParametersModel::Label(Field field) {
  switch (field) {
    case Field::kActivationEnergy:
      return kActivationEnergy;
    case Field::kLowLimit:
      return kLowLimit;
    case Field::kHighLimit:
      return kHighLimit;
    case Field::kReferenceTemperature:
      return kReferenceTemperature;
    case Field::kDeathTemperature:
      return kDeathTemperature;
  }
  // Reached only for a value outside the enumerators, such as an integer cast to Field.
  return "";
}

bool FunctionParametersModel::Accept() {
  std::array<double, kFieldCount> values{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const std::optional<double> value = ParseNumber(texts_[i]);
    if (!value) {
      badField_ = static_cast<Field>(i);
      (void)prompt_.ShowMessage(kNotANumber, platform::MessageType::kOk);
      return false;
    }
    values[i] = *value;
  }
  badField_.reset();
  // Field order matches settings order, so index i goes to parameter i.
  for (std::size_t i = 0; i < kFieldCount; ++i) settings_.functionParameters[i] = values[i];
  return true;
}

std::string FunctionParametersModel::FormatNumber(double value) {
  // to_chars never consults the locale, so the field always shows "." as decimal point.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::general, kSignificantDigits);
  // On failure the field shows empty text, which ParseNumber would later refuse.
  if (result.ec != std::errc{}) return {};
  return std::string(buffer.data(), result.ptr);
}

std::optional<double> FunctionParametersModel::ParseNumber(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string::npos) return std::nullopt;
  // begin was found, so a non-blank exists; the + 1 points just past the last one.
  const std::size_t end = text.find_last_not_of(kBlanks) + 1;
  const char* from = text.data() + begin;
  const char* to = text.data() + end;
  // from_chars takes a minus sign only; a plus sign may lead too, but not both.
  if (*from == '+') {
    ++from;
    if (from == to || *from == '-') return std::nullopt;
  }
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(from, to, value);
  // ptr != to refuses trailing text such as "1.5x" or "1 2"; isfinite refuses "inf" and "nan",
  // which from_chars accepts.
  if (ec != std::errc{} || ptr != to || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace orv::ui
