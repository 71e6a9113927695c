/*
 * Reads a whole regular file into memory with POSIX calls under a size limit, and writes a whole
 * file through AtomicFileWriter's Open, Write, Commit sequence.
 */
#include "storage/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "storage/AtomicFileWriter.h"

namespace orv::storage {

platform::Status WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                     FileSystem& fs) {
  AtomicFileWriter writer(fs);
  // Each step runs only after the previous one succeeded, so Commit is reached only when all bytes
  // were written.
  if (auto st = writer.Open(path); !st.ok()) return st;
  if (auto st = writer.Write(bytes); !st.ok()) return st;
  return writer.Commit();
}

FileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  FileReadResult result;
  // Every failure clears the bytes and gives the status path as context. result is moved out, so a
  // call to fail must be the last use of it.
  auto fail = [&](const std::string& message) {
    result.status = platform::Status::Error(message, path);
    result.bytes.clear();
    return std::move(result);
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    // Set before fail runs, because only errno tells a missing file apart from other open
    // failures.
    result.missing = err == ENOENT;
    return fail("cannot open: " + std::generic_category().message(err));
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0)
    return fail("cannot examine: " + std::generic_category().message(errno));
  // Directories, pipes and devices are refused before any read.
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
      // A read interrupted by a signal is retried.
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
