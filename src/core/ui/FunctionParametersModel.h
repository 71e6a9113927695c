#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/Prompt.h"
#include "settings/Settings.h"

namespace orv::ui {

// The rules of the "Functions' Parameters Dialog": the MKT activation energy and limits and the
// F0 reference and z temperatures, shown and read in °C whatever the display unit. OK refuses
// a field that is not a number; otherwise the five values go into the settings.
class FunctionParametersModel {
 public:
  // The fields in the dialog's order, which is also their order in the settings.
  enum class Field : std::size_t {
    kActivationEnergy = 0,
    kLowLimit = 1,
    kHighLimit = 2,
    kReferenceTemperature = 3,
    kDeathTemperature = 4
  };
  static constexpr std::size_t kFieldCount = 5;

  static constexpr const char* kCaption = "Functions' Parameters Dialog";
  static constexpr const char* kMktGroup = "MKT (Mean Kinetic Temperature)";
  static constexpr const char* kActivationEnergy = "Activation energy:";
  static constexpr const char* kLowLimit = "Low Limit:";
  static constexpr const char* kHighLimit = "High Limit:";
  static constexpr const char* kF0Group = "FO Pasteurization";
  static constexpr const char* kReferenceTemperature = "Reference temperature:";
  static constexpr const char* kDeathTemperature = "Temperature Of bacterium death:";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kNotANumber = "Please enter a number.";

  FunctionParametersModel(settings::CSettings& settings, platform::Prompt& prompt);

  [[nodiscard]] static const char* Label(Field field);
  [[nodiscard]] const std::string& text(Field field) const { return texts_[Index(field)]; }
  void SetText(Field field, std::string text) { texts_[Index(field)] = std::move(text); }

  // OK: the five values replace the stored ones and the caller saves the settings. The first
  // field that is not a number gives the message, false, and becomes badField().
  [[nodiscard]] bool Accept();
  [[nodiscard]] std::optional<Field> badField() const { return badField_; }

  // A number as the field shows it: up to 15 significant digits, no trailing zeros.
  [[nodiscard]] static std::string FormatNumber(double value);
  // The whole field as one number, blanks around it allowed; none for anything else.
  [[nodiscard]] static std::optional<double> ParseNumber(const std::string& text);

 private:
  [[nodiscard]] static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }

  settings::CSettings& settings_;
  platform::Prompt& prompt_;
  std::array<std::string, kFieldCount> texts_;
  std::optional<Field> badField_;
};

}  // namespace orv::ui
