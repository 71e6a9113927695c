/*
 * Checks a typed password exactly against the held one and replaces it after a change, showing
 * each refusal through the given prompt.
 */
#include "ui/CalibrationPasswordModel.h"

namespace orv::ui {

bool CalibrationPasswordModel::Accept(const std::string& typed, platform::Prompt& prompt) const {
  if (typed == password_) return true;
  (void)prompt.ShowMessage(kIncorrect, platform::MessageType::kOk);
  return false;
}

CalibrationPasswordModel::ChangeResult CalibrationPasswordModel::Change(
    const std::string& current, const std::string& newPassword, const std::string& confirmed,
    platform::Prompt& prompt) {
  // The current password is checked first, so a wrong one is the only refusal reported even when
  // the new pair also differs.
  if (current != password_) {
    (void)prompt.ShowMessage(kIncorrect, platform::MessageType::kOk);
    return ChangeResult::kWrongCurrent;
  }
  if (newPassword != confirmed) {
    (void)prompt.ShowMessage(kNewPasswordsDiffer, platform::MessageType::kOk);
    return ChangeResult::kNewPasswordsDiffer;
  }
  // An empty new password is accepted when typed the same twice.
  password_ = newPassword;
  return ChangeResult::kChanged;
}

}  // namespace orv::ui
