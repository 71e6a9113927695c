#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "storage/FileSystem.h"

namespace orv::storage {

// Larger files are refused unread: none of the program's files comes near this.
inline constexpr std::size_t kMaxReadFileBytes = std::size_t{256} * 1024 * 1024;

// Replaces the file at path with bytes so that a crash, a full disk or a refused rename never
// leaves a half-written file: the bytes go to a temporary file in the same folder, are flushed
// to the disk and then renamed over the target. On failure the temporary file is removed, the
// previous file is left as it was, and the status (context: path) says which step failed and
// why.
[[nodiscard]] platform::Status WriteFileAtomically(const std::string& path,
                                                   std::span<const std::uint8_t> bytes,
                                                   FileSystem& fs = FileSystem::Posix());

struct FileReadResult {
  platform::Status status;  // context: the path
  bool missing = false;     // the file does not exist (status is an error too)
  std::vector<std::uint8_t> bytes;
};

// Reads a whole regular file; a file above maxBytes is refused without reading it.
[[nodiscard]] FileReadResult ReadWholeFile(const std::string& path,
                                           std::size_t maxBytes = kMaxReadFileBytes);

}  // namespace orv::storage
