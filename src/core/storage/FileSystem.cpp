/*
 * Implements FileSystem with POSIX and Linux calls on plain descriptors. Each operation returns an
 * empty status on success and otherwise one built from errno. The single PosixFileSystem instance
 * holds no state and is handed out by FileSystem::Posix, so one object serves every caller.
 */
#include "storage/FileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <system_error>

namespace orv::storage {
namespace {

// Reads errno at the moment of the call, so it must run before anything else that can change
// errno; SyncFolder builds its status before close for this reason.
std::string ErrnoText() { return std::generic_category().message(errno); }

platform::Status ErrnoStatus(const std::string& what, const std::string& path) {
  return platform::Status::Error(what + " " + path + ": " + ErrnoText());
}

// Operations on an open file do not know its name; the caller adds it.
platform::Status ErrnoStatus() { return platform::Status::Error(ErrnoText()); }

class PosixFileSystem final : public FileSystem {
 public:
  platform::Status CreateNew(const std::string& path, Handle& handle) override {
    // 0666 and the user's umask, as for any file the user creates.
    handle = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes the create fail when anything already has the name, a symbolic link included,
    // so an existing file is never reused.
    if (handle < 0) return ErrnoStatus("cannot create", path);
    return {};
  }

  platform::Status OpenToOverwrite(const std::string& path, Handle& handle) override {
    // Without O_TRUNC the old bytes stay until Truncate; O_NOFOLLOW makes the open fail when the
    // name is a symbolic link.
    handle = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0) return ErrnoStatus("cannot open", path);
    return {};
  }

  platform::Status Truncate(Handle handle, std::uint64_t size) override {
    if (::ftruncate(handle, static_cast<off_t>(size)) != 0) return ErrnoStatus();
    return {};
  }

  platform::Status WriteAll(Handle handle, std::span<const std::uint8_t> bytes) override {
    // write may take fewer bytes than offered, so the loop continues with the rest and retries
    // after an interrupt by a signal.
    while (!bytes.empty()) {
      const ssize_t n = ::write(handle, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return ErrnoStatus();
      }
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return {};
  }

  platform::Status Sync(Handle handle) override {
    if (::fsync(handle) != 0) return ErrnoStatus();
    return {};
  }

  platform::Status Close(Handle handle) override {
    // Some file systems report a failed delayed write only here.
    if (::close(handle) != 0) return ErrnoStatus();
    return {};
  }

  platform::Status Rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) {
      return ErrnoStatus("cannot rename " + from + " to", to);
    }
    return {};
  }

  platform::Status Exchange(const std::string& first, const std::string& second,
                            bool& unavailable) override {
    unavailable = false;
    // RENAME_EXCHANGE swaps both names atomically and requires both to exist.
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) {
      return {};
    }
    // ENOENT means a name is missing, and EINVAL, ENOSYS or EOPNOTSUPP mean the kernel or file
    // system offers no exchange. Any other errno is a real failure of the swap.
    unavailable = errno == ENOENT || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
    return ErrnoStatus("cannot swap " + first + " and", second);
  }

  platform::Status Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return ErrnoStatus("cannot remove", path);
    return {};
  }

  platform::Status SyncFolder(const std::string& folder) override {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ErrnoStatus("cannot open folder", folder);
    // fsync on the folder's descriptor makes its entries durable, such as a completed rename. The
    // descriptor is closed whether or not the fsync succeeded.
    const int rc = ::fsync(fd);
    platform::Status status;
    if (rc != 0) status = ErrnoStatus("cannot flush folder", folder);
    ::close(fd);
    return status;
  }

  platform::Status SyncFileSystems(std::span<const std::string> folders) override {
    // Device numbers already flushed. E.g. three folders, two of them on one disk, cause two
    // syncfs calls. The first failure ends the walk.
    std::set<dev_t> done;
    for (const std::string& folder : folders) {
      const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) return ErrnoStatus("cannot open folder", folder);
      struct stat info {};
      platform::Status status;
      if (::fstat(fd, &info) != 0) {
        status = ErrnoStatus("cannot examine folder", folder);
      } else if (done.insert(info.st_dev).second && ::syncfs(fd) != 0) {
        status = ErrnoStatus("cannot flush the disk of", folder);
      }
      ::close(fd);
      if (!status.ok()) return status;
    }
    return {};
  }
};

}  // namespace

FileSystem& FileSystem::Posix() {
  // Constructed on the first call, with thread-safe initialisation, and the same object is
  // returned every time after.
  static PosixFileSystem fs;
  return fs;
}

}  // namespace orv::storage
