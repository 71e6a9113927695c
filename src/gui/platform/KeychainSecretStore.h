#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/SecretStore.h"

namespace QKeychain {
class Job;
}

namespace orv::gui {

// The user's keyring (Secret Service or KWallet) through QtKeychain. Whether one answers is
// found out once, on first use. Calls wait for the keyring's answer in a local event loop that
// takes no user input; the keyring is a local service, so this is short. Never falls back to a
// plain-text file.
class KeychainSecretStore final : public platform::SecretStore {
 public:
  static constexpr const char* kService = "Orvantis Plus";

  explicit KeychainSecretStore(QString service = QString::fromUtf8(kService));

  [[nodiscard]] bool Available() const override;
  [[nodiscard]] platform::Status Get(const std::string& key, std::string& secret) const override;
  [[nodiscard]] platform::Status Set(const std::string& key, const std::string& secret) override;

 private:
  // Starts the job and waits for it to finish.
  static void RunJob(QKeychain::Job& job);
  // Reads key: true and the secret when found, true and empty when not; false when no
  // keyring answered, with the reason.
  bool Read(const std::string& key, std::string& secret, std::string& error, bool& noKeyring) const;

  QString service_;
  mutable std::optional<bool> available_;
};

}  // namespace orv::gui
