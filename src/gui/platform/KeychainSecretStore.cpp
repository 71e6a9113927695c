/*
 * Stores secrets in the system keyring through QtKeychain, one entry per key under the service
 * name. Each call runs its job to completion in a local event loop, so Get and Set return only
 * once the keyring has answered. Availability is learned once, by a probe read, and cached in
 * available_. A later failure that means there is no keyring marks the store unavailable.
 */
#include "gui/platform/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <utility>

namespace orv::gui {
namespace {

// Looked up only to learn whether a keyring answers; never written.
constexpr const char* kProbeKey = "keyring check";

// Errors that mean there is no keyring to talk to, as opposed to one that refused.
bool MeansNoKeyring(QKeychain::Error error) {
  // OtherError is treated as no keyring too, so a keyring failing for an unlisted reason ends up
  // marked unavailable.
  return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented ||
         error == QKeychain::OtherError;
}

}  // namespace

KeychainSecretStore::KeychainSecretStore(QString service) : service_(std::move(service)) {}

void KeychainSecretStore::RunJob(QKeychain::Job& job) {
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  // Auto-delete is off because the job lives on the caller's stack. The insecure fallback is off
  // so a secret is never kept outside the keyring.
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  job.start();
  // User input is held back while waiting; other events, such as timers and repaints, keep
  // running.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool KeychainSecretStore::Read(const std::string& key, std::string& secret, std::string& error,
                               bool& noKeyring) const {
  QKeychain::ReadPasswordJob job(service_);
  job.setKey(QString::fromStdString(key));
  RunJob(job);
  secret.clear();
  noKeyring = false;
  if (job.error() == QKeychain::NoError) {
    secret = job.textData().toStdString();
    return true;
  }
  // A missing entry counts as success, with an empty secret.
  if (job.error() == QKeychain::EntryNotFound) return true;
  noKeyring = MeansNoKeyring(job.error());
  error = job.errorString().toStdString();
  return false;
}

bool KeychainSecretStore::Available() const {
  if (!available_) {
    std::string secret;
    std::string error;
    bool noKeyring = false;
    (void)Read(kProbeKey, secret, error, noKeyring);
    // A probe failure that is not a missing keyring still leaves the store marked available.
    available_ = !noKeyring;
  }
  return *available_;
}

platform::Status KeychainSecretStore::Get(const std::string& key, std::string& secret) const {
  std::string error;
  bool noKeyring = false;
  if (Read(key, secret, error, noKeyring)) return {};
  if (noKeyring) available_ = false;
  return platform::Status::Error(error, key);
}

platform::Status KeychainSecretStore::Set(const std::string& key, const std::string& secret) {
  // An empty secret deletes the entry, and deleting an entry that does not exist counts as
  // success.
  if (secret.empty()) {
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(QString::fromStdString(key));
    RunJob(job);
    if (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound) return {};
    return platform::Status::Error(job.errorString().toStdString(), key);
  }
  QKeychain::WritePasswordJob job(service_);
  job.setKey(QString::fromStdString(key));
  job.setTextData(QString::fromStdString(secret));
  RunJob(job);
  if (job.error() == QKeychain::NoError) return {};
  if (MeansNoKeyring(job.error())) available_ = false;
  return platform::Status::Error(job.errorString().toStdString(), key);
}

}  // namespace orv::gui
