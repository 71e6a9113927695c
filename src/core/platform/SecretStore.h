#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/Status.h"

namespace orv::platform {

// Where secrets (the mail server password) are kept instead of the program's files: the
// user's keyring. A store may be unavailable (no keyring on this desktop); callers then keep
// the secret in memory for the run only.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  // True when Get and Set can reach a keyring.
  [[nodiscard]] virtual bool Available() const = 0;
  // The secret stored under key; empty and ok when there is none.
  [[nodiscard]] virtual Status Get(const std::string& key, std::string& secret) const = 0;
  // Stores secret under key; an empty secret removes the entry.
  [[nodiscard]] virtual Status Set(const std::string& key, const std::string& secret) = 0;
};

// A store in memory: for tests, and for headless tools that have no keyring. Can be made
// unavailable or failing to show what callers do then.
class MemorySecretStore final : public SecretStore {
 public:
  explicit MemorySecretStore(bool available = true) : available_(available) {}

  [[nodiscard]] bool Available() const override { return available_; }
  [[nodiscard]] Status Get(const std::string& key, std::string& secret) const override {
    if (!available_) return Status::Error("no keyring is available", key);
    const auto it = secrets_.find(key);
    secret = it == secrets_.end() ? std::string() : it->second;
    return {};
  }
  [[nodiscard]] Status Set(const std::string& key, const std::string& secret) override {
    if (!available_) return Status::Error("no keyring is available", key);
    if (!failure_.empty()) return Status::Error(failure_, key);
    ++sets_;
    if (secret.empty()) {
      secrets_.erase(key);
    } else {
      secrets_[key] = secret;
    }
    return {};
  }

  // Every later Set fails with this message (empty: Set works again).
  void FailSets(std::string message) { failure_ = std::move(message); }
  [[nodiscard]] int sets() const { return sets_; }
  [[nodiscard]] const std::map<std::string, std::string>& secrets() const { return secrets_; }

 private:
  bool available_;
  std::string failure_;
  int sets_ = 0;
  std::map<std::string, std::string> secrets_;
};

}  // namespace orv::platform
