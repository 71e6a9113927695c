/*
 * Reads one password line from a private file: the file is opened once and every check (kind,
 * permission bits, size) is made on that descriptor before its content is read. secret is cleared
 * first and filled only when all checks pass.
 */
#include "platform/SecretFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orv::platform {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

Status SecretFile::Read(const std::string& path, std::string& secret) {
  secret.clear();
  // O_CLOEXEC keeps the descriptor from programs this one starts; O_NOCTTY keeps a terminal device
  // from becoming the controlling terminal.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) return Status::Error(std::strerror(errno), path);
  // The mode of the file that was opened, not of whatever the name points to a moment later.
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return Status::Error(std::strerror(errno), path);
  if (!S_ISREG(info.st_mode)) return Status::Error("not a regular file", path);
  if ((info.st_mode & (S_IRGRP | S_IROTH)) != 0) {
    char mode[8];
    // Shows the permission bits in octal, such as 0644.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return Status::Error(std::string("other users can read this password file (mode ") + mode +
                             "); make it private with chmod 600",
                         path);
  }
  if (static_cast<std::size_t>(info.st_size) > kMaxBytes) {
    return Status::Error("too long for a password file", path);
  }
  // One byte past the limit is read, so a file that grew after fstat is still caught.
  std::string content(kMaxBytes + 1, '\0');
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t got = ::read(file.fd, content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Status::Error(std::strerror(errno), path);
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > kMaxBytes) return Status::Error("too long for a password file", path);
  content.resize(filled);
  const std::size_t lineEnd = content.find_first_of("\r\n");
  // The first CR or LF ends the password, so "pw" followed by CR LF gives "pw".
  if (lineEnd != std::string::npos) content.resize(lineEnd);
  if (content.empty()) return Status::Error("the password file holds no password", path);
  secret = std::move(content);
  return {};
}

}  // namespace orv::platform
