#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/Prompt.h"
#include "settings/Settings.h"

namespace orv::ui {

// The rules of the "Histogram settings" dialog: first bin, bin width and last bin. They are kept
// in °C; with the Fahrenheit display the bins show in °F and the width as a °F difference, and
// come back the opposite way. Fields read as plain numbers (0 when none), and settings that
// would give no bins are refused before they are stored.
class HistogramSettingsModel {
 public:
  enum class Field : std::size_t { kFirstBin = 0, kBinWidth = 1, kLastBin = 2 };
  static constexpr std::size_t kFieldCount = 3;

  static constexpr const char* kCaption = "Histogram settings";
  static constexpr const char* kFirstBin = "First bin:";
  static constexpr const char* kBinWidth = "Bin width:";
  static constexpr const char* kLastBin = "Last bin:";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  // Where the three values sit in the settings' function parameters.
  static constexpr std::size_t kFirstParameter = settings::CSettings::FunctionParameter::kFirstBin;

  HistogramSettingsModel(settings::CSettings& settings, platform::Prompt& prompt);

  [[nodiscard]] static const char* Label(Field field);
  [[nodiscard]] const std::string& text(Field field) const { return texts_[Index(field)]; }
  void SetText(Field field, std::string text) { texts_[Index(field)] = std::move(text); }

  // OK: the three values, in °C, replace the stored ones and the caller saves the settings.
  // Unusable values give their message, false, and badField() names the field to correct.
  [[nodiscard]] bool Accept();
  [[nodiscard]] std::optional<Field> badField() const { return badField_; }

 private:
  [[nodiscard]] static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

  settings::CSettings& settings_;
  platform::Prompt& prompt_;
  bool fahrenheit_ = false;
  std::array<std::string, kFieldCount> texts_;
  std::optional<Field> badField_;
};

}  // namespace orv::ui
