/*
 * Edits the given mail settings in place and keeps a copy, opened_, for Cancel; only the subject
 * prefix is held apart, in prefixText_. Each setter stores its value and reruns the rule for the
 * enable flags it affects. Accept validates the entries and commits the prefix.
 */
#include "ui/MailPropertiesModel.h"

#include "analysis/DateTime.h"
#include "analysis/DateTimeFormat.h"

namespace orv::ui {

MailPropertiesModel::MailPropertiesModel(platform::Prompt& prompt, settings::MailSettings& mail,
                                         notify::AlertQueue& alerts, const platform::Clock& clock,
                                         bool keyringAvailable)
    : prompt_(prompt),
      mail_(mail),
      alerts_(alerts),
      clock_(clock),
      keyringAvailable_(keyringAvailable),
      opened_(mail) {
  // A non-empty stored prefix is read as the prefix being in use.
  usePrefix_ = !mail_.subjectPrefix.empty();
  prefixText_ = usePrefix_ ? mail_.subjectPrefix : std::string();
  // The three rules in this order, as they would run on the first clicks.
  ApplyPrefixRule();
  ApplyNotificationsRule();
  ApplyAuthenticationRule();
}

void MailPropertiesModel::ApplyPrefixRule() {
  prefixEnabled_ = usePrefix_;
  // Unchecking discards the typed prefix, so checking again starts with an empty box.
  if (!usePrefix_) prefixText_.clear();
}

void MailPropertiesModel::ApplyNotificationsRule() {
  const bool on = mail_.notificationsOn != 0;
  addressesEnabled_ = on;
  authenticationEnabled_ = on;
  // The account boxes need both switches on.
  accountEnabled_ = on && mail_.authentication != 0;
}

void MailPropertiesModel::ApplyAuthenticationRule() { accountEnabled_ = mail_.authentication != 0; }

void MailPropertiesModel::SetUsePrefix(bool on) {
  usePrefix_ = on;
  ApplyPrefixRule();
}

void MailPropertiesModel::SetNotifications(bool on) {
  mail_.notificationsOn = on ? 1 : 0;
  ApplyNotificationsRule();
}

void MailPropertiesModel::SetAuthentication(bool on) {
  mail_.authentication = on ? 1 : 0;
  ApplyAuthenticationRule();
}

void MailPropertiesModel::Test() {
  const analysis::DateTime now = analysis::DateTime::FromTicks(clock_.NowLocalTicks());
  // The mail uses whatever the boxes hold now, before OK.
  alerts_.QueueMail(kTestMailPrefix + analysis::FormatDateTime(now, 2, false));
  alerts_.StartMailPump();
}

bool MailPropertiesModel::Accept() {
  // With notifications off, nothing is checked and the prefix box is not written back.
  if (mail_.notificationsOn == 0) return true;
  const auto refuse = [this](const char* message) {
    (void)prompt_.ShowMessage(message, platform::MessageType::kOk);
    return false;
  };
  // The checks run server, From, To, and only the first failure is shown; an address only has to
  // contain an '@'.
  if (mail_.serverName.empty()) return refuse(kServerInvalid);
  if (mail_.fromAddress.find('@') == std::string::npos) return refuse(kFromInvalid);
  if (mail_.toAddress.find('@') == std::string::npos) return refuse(kToInvalid);
  mail_.subjectPrefix = prefixText_;
  return true;
}

// This also undoes the switches, the boxes and any filter choice written by SetFilter.
void MailPropertiesModel::Cancel() { mail_ = opened_; }

}  // namespace orv::ui
