#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/Prompt.h"

namespace orv::ui {

// What "Send" asks the owner to queue as the repeater's wireless setup.
struct RepeaterSetupRequest {
  int unitId = 0;
  bool celsius = true;
  bool beeperOn = true;
  bool transmissionsOn = true;
  friend bool operator==(const RepeaterSetupRequest&, const RepeaterSetupRequest&) = default;
};

// The rules of the "Repeater Setup Dialog". It opens on the repeater's last reply: its
// unit ID, its version and its settings byte, whose bits are set for the non-default
// choice (bit 0 Fahrenheit, bit 1 beeper off, bit 2 transmissions off). Transmissions
// can only be switched from version 2.3 on.
class RepeaterSetupModel {
 public:
  static constexpr const char* kCaption = "Repeater Setup Dialog";
  static constexpr const char* kIdLabel = "Repeater ID:";
  static constexpr const char* kVersionLabel = "Repeater Version:";
  static constexpr const char* kUnitsLabel = "Temperature Units:";
  static constexpr const char* kCelsius = "Celsius";
  static constexpr const char* kFahrenheit = "Fahrenheit";
  static constexpr const char* kBeeperLabel = "Beeper:";
  static constexpr const char* kOn = "On";
  static constexpr const char* kOff = "Off";
  static constexpr const char* kTransmissions = "Enable Repeater Transmissions";
  static constexpr const char* kSend = "Send";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kBadId = "Please enter a Repeater ID from 0 to 255.";
  static constexpr int kMaxId = 255;
  static constexpr double kTransmissionsVersion = 2.3;

  RepeaterSetupModel(platform::Prompt& prompt, int unitId, double version,
                     std::uint8_t settingsByte);

  [[nodiscard]] const std::string& idText() const { return idText_; }
  [[nodiscard]] const std::string& versionText() const { return versionText_; }
  [[nodiscard]] bool celsius() const { return celsius_; }
  [[nodiscard]] bool beeperOn() const { return beeperOn_; }
  [[nodiscard]] bool transmissionsChecked() const { return transmissions_; }
  [[nodiscard]] bool transmissionsEnabled() const { return transmissionsEnabled_; }

  void SetIdText(std::string text) { idText_ = std::move(text); }
  void SetCelsius(bool celsius) { celsius_ = celsius; }
  void SetBeeperOn(bool on) { beeperOn_ = on; }
  void SetTransmissions(bool on);

  // The setup to queue; the dialog then closes. An ID that is not a whole number from
  // 0 to 255 is refused with a message and nothing (the dialog stays open on the field).
  [[nodiscard]] std::optional<RepeaterSetupRequest> Send();

  // True from version 2.3 on. Versions come as tenths (23 x 0.1), which in binary may
  // fall a little short of 2.3, so the comparison allows for that.
  [[nodiscard]] static bool SupportsTransmissionSwitch(double version);
  // The ID field read as a whole number 0 .. 255 (surrounding blanks allowed).
  [[nodiscard]] static std::optional<int> ParseId(const std::string& text);

 private:
  platform::Prompt& prompt_;
  std::string idText_;
  std::string versionText_;
  bool celsius_ = true;
  bool beeperOn_ = true;
  bool transmissions_ = false;
  bool transmissionsEnabled_ = false;
};

}  // namespace orv::ui
