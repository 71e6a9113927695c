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
  virtual platform::Status WriteAll(Handle handle, std::span<const std::uint8_t> bytes) = 0;
  // Flushes the file's data to the disk.
  virtual platform::Status Sync(Handle handle) = 0;
  virtual platform::Status Close(Handle handle) = 0;
  // Replaces `to` with `from` in one step.
  virtual platform::Status Rename(const std::string& from, const std::string& to) = 0;
  virtual platform::Status Remove(const std::string& path) = 0;
  // Makes a rename in the folder durable.
  virtual platform::Status SyncFolder(const std::string& folder) = 0;

  // The real file system.
  [[nodiscard]] static FileSystem& Posix();
};

}  // namespace orv::storage
