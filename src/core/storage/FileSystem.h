#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Status.h"

namespace orv::storage {

// The few file operations a safe write needs, behind an interface so that tests can make any
// one of them fail (a full disk, a rename refused) and show that the old file survives.
// A failure's message is the system's reason, after the operation and the path for the
// operations that take a path.
class FileSystem {
 public:
  using Handle = int;

  virtual ~FileSystem() = default;

  // Creates a file that must not exist yet, open for writing.
  virtual platform::Status CreateNew(const std::string& path, Handle& handle) = 0;
  // Opens a file that exists for writing over its bytes from the start, without emptying it.
  virtual platform::Status OpenToOverwrite(const std::string& path, Handle& handle) = 0;
  // Cuts an open file to size bytes.
  virtual platform::Status Truncate(Handle handle, std::uint64_t size) = 0;
  virtual platform::Status WriteAll(Handle handle, std::span<const std::uint8_t> bytes) = 0;
  // Flushes the file's data to the disk.
  virtual platform::Status Sync(Handle handle) = 0;
  virtual platform::Status Close(Handle handle) = 0;
  // Replaces `to` with `from` in one step.
  virtual platform::Status Rename(const std::string& from, const std::string& to) = 0;
  // Swaps the files of two names in one step. On failure `unavailable` tells that one of the
  // names does not exist or the file system cannot swap, rather than that the swap failed.
  virtual platform::Status Exchange(const std::string& first, const std::string& second,
                                    bool& unavailable) = 0;
  virtual platform::Status Remove(const std::string& path) = 0;
  // Makes a rename in the folder durable.
  virtual platform::Status SyncFolder(const std::string& folder) = 0;
  // Flushes everything written to the file systems that hold these folders, file data and
  // folder entries alike: one flush for many files instead of one per file and folder.
  virtual platform::Status SyncFileSystems(std::span<const std::string> folders) = 0;

  // The real file system.
  [[nodiscard]] static FileSystem& Posix();
};

}  // namespace orv::storage
