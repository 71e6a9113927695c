#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QStringList>
#include <memory>

namespace orv::gui {

// One running program per program folder. The first instance holds a lock file
// in the folder and listens on a local socket named after the folder; a later
// instance finds the lock held, hands its files to open to the first one and
// exits. A lock left by a process that no longer runs is taken over.
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  enum class Role { kPrimary, kSecondary, kFailed };

  static constexpr const char* kLockFileName = "orvantis.lock";

  // folder ends with '/'.
  explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
  ~SingleInstance() override;

  // Takes the lock (and starts listening) or finds the instance that holds it.
  Role Acquire();
  // As the secondary: hands the files to the primary and waits for its answer
  // for at most timeoutMs. Returns false when the primary cannot be reached.
  bool SendFiles(const QStringList& files, int timeoutMs = 5000);

  [[nodiscard]] QString errorText() const { return error_; }
  [[nodiscard]] QString serverName() const { return serverName_; }
  // The local socket name for a program folder.
  [[nodiscard]] static QString ServerNameFor(const QString& folder);

 Q_SIGNALS:
  // The primary received a request from a later instance (the list may be empty).
  void FilesReceived(const QStringList& files);

 private:
  void OnNewConnection();

  QString folder_;
  QString serverName_;
  QString error_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace orv::gui
