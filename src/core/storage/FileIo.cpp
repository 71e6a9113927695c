#include "storage/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace orv::storage {
namespace {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A hidden name next to the target that no other writer, or a file listing by extension,
// will pick up; the random part keeps two writers of the same file apart.
std::string TempPathFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  return folder + "." + name + ".tmp-" + suffix;
}

platform::Status Failed(const std::string& step, const platform::Status& cause,
                        const std::string& path) {
  return platform::Status::Error(step + cause.message(), path);
}

}  // namespace

platform::Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                     FileSystem& fs) {
  const std::string temp = TempPathFor(path);
  FileSystem::Handle handle = -1;
  if (auto st = fs.CreateNew(temp, handle); !st.ok()) return Failed("", st, path);

  platform::Status failure;
  if (auto st = fs.WriteAll(handle, bytes); !st.ok()) {
    failure = Failed("cannot write " + temp + ": ", st, path);
  }
  if (failure.ok()) {
    if (auto st = fs.Sync(handle); !st.ok()) {
      failure = Failed("cannot flush " + temp + " to disk: ", st, path);
    }
  }
  if (auto st = fs.Close(handle); !st.ok() && failure.ok()) {
    failure = Failed("cannot close " + temp + ": ", st, path);
  }
  if (failure.ok()) {
    if (auto st = fs.Rename(temp, path); !st.ok()) failure = Failed("", st, path);
  }
  if (!failure.ok()) {
    (void)fs.Remove(temp);  // best effort: the failure above is what the caller must hear
    return failure;
  }
  // The new file is complete and in place; a folder that cannot be flushed (some file
  // systems do not support it) does not make the write a failure.
  (void)fs.SyncFolder(FolderOf(path));
  return {};
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  auto fail = [&](const std::string& message) {
    result.status = platform::Status::Error(message, path);
    result.bytes.clear();
    return std::move(result);
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    result.missing = err == ENOENT;
    return fail("cannot open: " + std::generic_category().message(err));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return fail("cannot examine: " + std::generic_category().message(errno));
  if (!S_ISREG(info.st_mode)) return fail("not a regular file");
  const auto tooLarge = [&] {
    return fail("file larger than " + std::to_string(maxBytes) + " bytes, not read");
  };
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return tooLarge();

  result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot read: " + std::generic_category().message(errno));
    }
    if (n == 0) break;
    // The file may grow while it is read; the limit holds for what is actually read.
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) return tooLarge();
    result.bytes.insert(result.bytes.end(), chunk, chunk + n);
  }
  return result;
}

}  // namespace orv::storage
