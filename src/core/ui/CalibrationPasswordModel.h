#pragma once

#include <string>
#include <utility>

#include "platform/Prompt.h"

namespace orv::ui {

// Rules of the "Calibration Password" dialog and of the change-password dialog it opens.
// The password is compared exactly, letter case included. It comes from the settings and goes
// back there; the model never shows it.
class CalibrationPasswordModel {
 public:
  static constexpr const char* kCaption = "Calibration Password";
  static constexpr const char* kPromptText = "Insert password to enable calibration";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kChangePassword = "Change password";
  static constexpr const char* kCurrentLabel = "Current password:";
  static constexpr const char* kNewLabel = "New password:";
  static constexpr const char* kConfirmLabel = "Confirm new password:";
  static constexpr const char* kIncorrect = "Incorrect password. Passwords are case sensitive.";
  static constexpr const char* kNewPasswordsDiffer = "The new passwords do not match.";

  explicit CalibrationPasswordModel(std::string password) : password_(std::move(password)) {}

  // OK: true when typed is the password; otherwise the refusal is shown and the dialog stays.
  [[nodiscard]] bool Accept(const std::string& typed, platform::Prompt& prompt) const;

  enum class ChangeResult { kChanged, kWrongCurrent, kNewPasswordsDiffer };
  // The change-password dialog's OK: the current password must match and the new one be typed
  // the same twice; each refusal is shown and the dialog stays.
  ChangeResult Change(const std::string& current, const std::string& newPassword,
                      const std::string& confirmed, platform::Prompt& prompt);

  // What OK writes back into the settings.
  [[nodiscard]] const std::string& password() const { return password_; }

 private:
  std::string password_;
};

}  // namespace orv::ui
