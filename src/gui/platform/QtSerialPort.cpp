#include "gui/platform/QtSerialPort.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace orv::gui {

using platform::OpenError;

QtSerialPort::QtSerialPort() {
  QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                   [this](QSerialPort::SerialPortError error) { OnError(error); });
}

QtSerialPort::~QtSerialPort() { Close(); }

OpenError QtSerialPort::MapOpenError(QSerialPort::SerialPortError error) {
  switch (error) {
    case QSerialPort::NoError:
      return OpenError::kNone;
    case QSerialPort::DeviceNotFoundError:
      return OpenError::kNotFound;
    case QSerialPort::PermissionError:
      return OpenError::kPermissionDenied;
    case QSerialPort::OpenError:  // this object already holds it
      return OpenError::kBusy;
    default:
      return OpenError::kOther;
  }
}

void QtSerialPort::Close() {
  if (port_.isOpen()) port_.close();
  port_.clearError();
  failed_ = false;
}

OpenError QtSerialPort::Open(const std::string& devicePath, int baud) {
  Close();
  lastError_.clear();
  // Qt reports a node we may not open and a port locked by another program with
  // the same error; asking the file system first tells them apart.
  struct stat st {};
  if (::stat(devicePath.c_str(), &st) != 0) {
    const int e = errno;
    lastError_ = std::strerror(e);
    return e == EACCES ? OpenError::kPermissionDenied : OpenError::kNotFound;
  }
  if (::access(devicePath.c_str(), R_OK | W_OK) != 0) {
    const int e = errno;
    lastError_ = std::strerror(e);
    return e == EACCES || e == EPERM || e == EROFS ? OpenError::kPermissionDenied
                                                   : OpenError::kOther;
  }

  port_.setPortName(QString::fromStdString(devicePath));
  configuring_ = true;
  if (!port_.open(QIODevice::ReadWrite)) {
    const QSerialPort::SerialPortError error = port_.error();
    lastError_ = port_.errorString().toStdString();
    port_.clearError();
    configuring_ = false;
    const OpenError mapped = MapOpenError(error);
    // Allowed by the file system but refused: another program holds the port.
    if (mapped == OpenError::kPermissionDenied) return OpenError::kBusy;
    return mapped == OpenError::kNone ? OpenError::kOther : mapped;
  }
  ApplyLineSettings(baud);
  // Whatever the device sent before we listened is not an answer to us.
  (void)port_.clear(QSerialPort::AllDirections);
  port_.clearError();
  configuring_ = false;
  failed_ = false;
  return OpenError::kNone;
}

void QtSerialPort::ApplyLineSettings(int baud) {
  (void)port_.setBaudRate(baud);
  (void)port_.setDataBits(QSerialPort::Data8);
  (void)port_.setParity(QSerialPort::NoParity);
  (void)port_.setStopBits(QSerialPort::OneStop);
  (void)port_.setFlowControl(QSerialPort::NoFlowControl);
  // Modem lines stay inactive: some cradles are powered or reset through them.
  // A pseudo-terminal has no modem lines and refuses; that is fine.
  (void)port_.setDataTerminalReady(false);
  (void)port_.setRequestToSend(false);
  port_.clearError();
}

void QtSerialPort::SetBaud(int baud) {
  if (!port_.isOpen()) return;
  configuring_ = true;
  (void)port_.setBaudRate(baud);
  port_.clearError();
  configuring_ = false;
}

int QtSerialPort::BytesWaiting() {
  if (!port_.isOpen()) return 0;
  if (!failed_) {
    // Take what the driver holds now instead of waiting for the read notifier on a
    // later event-loop turn. Nothing there is a time-out, not an error.
    (void)port_.waitForReadyRead(0);
    if (port_.error() == QSerialPort::TimeoutError) port_.clearError();
  }
  return static_cast<int>(std::min<qint64>(port_.bytesAvailable(), INT_MAX));
}

int QtSerialPort::Read(std::uint8_t* buffer, int count) {
  if (!port_.isOpen() || count <= 0) return 0;
  const qint64 want = std::min<qint64>(count, port_.bytesAvailable());
  if (want <= 0) return 0;
  const qint64 got = port_.read(reinterpret_cast<char*>(buffer), want);
  return got > 0 ? static_cast<int>(got) : 0;
}

int QtSerialPort::Write(const std::uint8_t* buffer, int count) {
  if (!port_.isOpen() || count <= 0 || failed_) return 0;
  const qint64 taken = port_.write(reinterpret_cast<const char*>(buffer), count);
  // Hand the bytes to the driver now; what it cannot take yet goes out from the event loop.
  (void)port_.flush();
  return taken > 0 ? static_cast<int>(taken) : 0;
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
  if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) return;
  if (configuring_) return;
  lastError_ = port_.errorString().toStdString();
  // An unplugged adapter or a pseudo-terminal whose far end closed: the port still
  // counts as open to Qt, but nothing will ever come through it again.
  if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) failed_ = true;
}

}  // namespace orv::gui
