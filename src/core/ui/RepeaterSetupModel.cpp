/*
 * Holds the repeater setup dialog's editable state and turns it into a setup request. The
 * constructor reads the settings byte into three choices, formats the version, and enables the
 * transmissions switch only for versions that support it; SetTransmissions is ignored while the
 * switch is disabled. Send parses the ID text, refuses anything outside 0 to 255 with a message,
 * and otherwise rewrites the field in its parsed form and returns the request.
 */
#include "ui/RepeaterSetupModel.h"

#include <cctype>

#include "analysis/NumberFormat.h"

namespace orv::ui {
namespace {

// A set bit means the non-default choice, so each flag is true when its bit is clear.
constexpr std::uint8_t kFahrenheitBit = 0x01;
constexpr std::uint8_t kBeeperOffBit = 0x02;
constexpr std::uint8_t kTransmissionsOffBit = 0x04;

constexpr int kVersionDecimals = 3;
// Allowance for versions that arrive a little below 2.3 in binary.
constexpr double kVersionTolerance = 1e-6;

}  // namespace

RepeaterSetupModel::RepeaterSetupModel(platform::Prompt& prompt, int unitId, double version,
                                       std::uint8_t settingsByte)
    : prompt_(prompt),
      idText_(std::to_string(unitId)),
      versionText_(analysis::FormatTrimmedNumber(version, kVersionDecimals)),
      celsius_((settingsByte & kFahrenheitBit) == 0),
      beeperOn_((settingsByte & kBeeperOffBit) == 0),
      transmissionsEnabled_(SupportsTransmissionSwitch(version)) {
  // On an older repeater transmissions read as unchecked whatever bit 2 holds.
  transmissions_ = transmissionsEnabled_ && (settingsByte & kTransmissionsOffBit) == 0;
}

bool RepeaterSetupModel::SupportsTransmissionSwitch(double version) {
  // 2.2999999 passes; 2.29 does not.
  return version >= kTransmissionsVersion - kVersionTolerance;
}

void RepeaterSetupModel::SetTransmissions(bool on) {
  if (transmissionsEnabled_) transmissions_ = on;
}

std::optional<int> RepeaterSetupModel::ParseId(const std::string& text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  // Empty or all-blank text is refused.
  if (begin == end) return std::nullopt;
  int value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    // Any non-digit inside the trimmed text, such as a sign or an inner blank, refuses it.
    if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit so a long string of digits is refused before int can overflow;
    // "256" fails on its last digit, "0255" gives 255.
    if (value > kMaxId) return std::nullopt;
  }
  return value;
}

std::optional<RepeaterSetupRequest> RepeaterSetupModel::Send() {
  const std::optional<int> id = ParseId(idText_);
  if (!id) {
    // The ID goes out as one byte: anything else would set up a different repeater.
    (void)prompt_.ShowMessage(kBadId, platform::MessageType::kOk);
    return std::nullopt;
  }
  // The field shows the parsed value without blanks or leading zeros: " 007 " becomes "7".
  idText_ = std::to_string(*id);
  return RepeaterSetupRequest{*id, celsius_, beeperOn_, transmissions_};
}

}  // namespace orv::ui
