#pragma once

#include <string>

#include "notify/AlertQueue.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "settings/SettingsRecords.h"
#include "ui/MailFilterModel.h"

namespace orv::ui {

// The rules of the "Mail properties" dialog. It edits the mail settings in place: the
// switches and every box but the subject prefix are written as they change, so the "Test"
// mail uses what has been typed so far; Cancel puts the values it opened on back, and only
// OK takes the prefix. The checks on OK apply only while notifications are on.
class MailPropertiesModel {
 public:
  static constexpr const char* kCaption = "Mail properties";
  static constexpr const char* kSendNotifications = "Send e-mail notifications";
  static constexpr const char* kUsePrefix = "Use subject heading prefix";
  static constexpr const char* kRequiresAuthentication = "My server requires authentication";
  static constexpr const char* kToLabel = "To:";
  static constexpr const char* kFromLabel = "From:";
  static constexpr const char* kServerLabel = "Server name (SMTP):";
  static constexpr const char* kAccountLabel = "Account name:";
  static constexpr const char* kPasswordLabel = "Password:";
  static constexpr const char* kToExample = "For example: alerts@example.com";
  static constexpr const char* kFromExample = "For example: monitor@example.com";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kTest = "Test";
  static constexpr const char* kFilterSettings = "Filter settings";
  static constexpr const char* kServerInvalid = "Mail server name is invalid";
  static constexpr const char* kFromInvalid = "From address is invalid";
  static constexpr const char* kToInvalid = "To address is invalid";
  static constexpr const char* kTestMailPrefix = "Test Mail - ";
  static constexpr const char* kNoKeyring =
      "No keyring is available: the password is kept only until the program ends.";

  // keyringAvailable: whether the password can be kept beyond this run (else the dialog says
  // so). alerts receives the test mail.
  MailPropertiesModel(platform::Prompt& prompt, settings::MailSettings& mail,
                      notify::AlertQueue& alerts, const platform::Clock& clock,
                      bool keyringAvailable);

  [[nodiscard]] const settings::MailSettings& mail() const { return mail_; }
  [[nodiscard]] bool usePrefix() const { return usePrefix_; }
  // The prefix box, which reaches the settings only on OK.
  [[nodiscard]] const std::string& prefixText() const { return prefixText_; }

  [[nodiscard]] bool prefixEnabled() const { return prefixEnabled_; }
  // The To, From and server boxes with their labels and the two examples.
  [[nodiscard]] bool addressesEnabled() const { return addressesEnabled_; }
  // "My server requires authentication".
  [[nodiscard]] bool authenticationEnabled() const { return authenticationEnabled_; }
  // The account and password boxes with their labels.
  [[nodiscard]] bool accountEnabled() const { return accountEnabled_; }
  // Under the password box: empty, or why the password will not outlive the run.
  [[nodiscard]] const char* passwordNote() const { return keyringAvailable_ ? "" : kNoKeyring; }

  void SetUsePrefix(bool on);
  void SetPrefixText(const std::string& text) { prefixText_ = text; }
  void SetNotifications(bool on);
  void SetAuthentication(bool on);
  void SetTo(const std::string& text) { mail_.toAddress = text; }
  void SetFrom(const std::string& text) { mail_.fromAddress = text; }
  void SetServer(const std::string& text) { mail_.serverName = text; }
  void SetAccount(const std::string& text) { mail_.accountName = text; }
  void SetPassword(const std::string& text) { mail_.password = text; }

  // "Test": queues "Test Mail - " and the local time, and starts the pump.
  void Test();
  // What "Filter settings" opens on, and what its OK writes back.
  [[nodiscard]] MailFilterModel Filter() const { return MailFilterModel(mail_); }
  void SetFilter(const MailFilterChoice& choice) { MailFilterModel::Apply(choice, mail_); }

  // OK: true when the dialog may close; a refused entry has been shown and the dialog stays.
  [[nodiscard]] bool Accept();
  // Cancel: the values the dialog opened on.
  void Cancel();

 private:
  void ApplyPrefixRule();
  void ApplyNotificationsRule();
  void ApplyAuthenticationRule();

  platform::Prompt& prompt_;
  settings::MailSettings& mail_;
  notify::AlertQueue& alerts_;
  const platform::Clock& clock_;
  const bool keyringAvailable_;
  const settings::MailSettings opened_;
  bool usePrefix_ = false;
  std::string prefixText_;
  bool prefixEnabled_ = false;
  bool addressesEnabled_ = false;
  bool authenticationEnabled_ = false;
  bool accountEnabled_ = false;
};

}  // namespace orv::ui
