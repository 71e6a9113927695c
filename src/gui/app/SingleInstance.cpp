#include "gui/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

namespace orv::gui {
namespace {

constexpr char kAck = 'A';
// Requests larger than this are not ours: drop the connection.
constexpr qint64 kMaxRequestBytes = 1 << 20;

}  // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), folder_(folder), serverName_(ServerNameFor(folder)) {}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
  if (lock_) lock_->unlock();
}

QString SingleInstance::ServerNameFor(const QString& folder) {
  const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
  return QStringLiteral("orvantis-plus-") + QString::fromLatin1(hash.toHex().left(24));
}

SingleInstance::Role SingleInstance::Acquire() {
  lock_ = std::make_unique<QLockFile>(folder_ + QString::fromLatin1(kLockFileName));
  // Only a dead owner makes the lock stale, never its age: a program may run for months.
  lock_->setStaleLockTime(0);
  if (!lock_->tryLock(0)) {
    const QLockFile::LockError err = lock_->error();
    lock_.reset();
    if (err == QLockFile::LockFailedError) return Role::kSecondary;
    error_ = err == QLockFile::PermissionError
                 ? QStringLiteral("No permission to create the lock file in %1").arg(folder_)
                 : QStringLiteral("Cannot create the lock file in %1").arg(folder_);
    return Role::kFailed;
  }
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // We hold the lock, so a socket left under our name belongs to a dead instance.
  QLocalServer::removeServer(serverName_);
  if (!server_->listen(serverName_)) {
    // Still the one instance; later ones just cannot hand files over.
    error_ = server_->errorString();
    server_.reset();
    return Role::kPrimary;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
  return Role::kPrimary;
}

void SingleInstance::OnNewConnection() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->bytesAvailable() > kMaxRequestBytes) {
        socket->abort();
        return;
      }
      QDataStream in(socket);
      in.setVersion(QDataStream::Qt_6_4);
      in.startTransaction();
      QStringList files;
      in >> files;
      if (!in.commitTransaction()) return;  // wait for the rest
      socket->write(&kAck, 1);
      socket->flush();
      socket->disconnectFromServer();
      Q_EMIT FilesReceived(files);
    });
  }
}

bool SingleInstance::SendFiles(const QStringList& files, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  // The first instance may hold the lock a moment before it listens: retry until the deadline.
  for (;;) {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(
            static_cast<int>(std::min<qint64>(500, deadline.remainingTime())))) {
      QByteArray request;
      QDataStream out(&request, QIODevice::WriteOnly);
      out.setVersion(QDataStream::Qt_6_4);
      out << files;
      socket.write(request);
      socket.flush();
      while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
      }
      char answer = 0;
      if (socket.read(&answer, 1) == 1 && answer == kAck) return true;
      break;
    }
    if (deadline.hasExpired()) break;
    QThread::msleep(100);  // a refused connect returns at once; do not spin
  }
  error_ =
      QStringLiteral("The running Orvantis Plus (program folder %1) does not answer.").arg(folder_);
  return false;
}

}  // namespace orv::gui
