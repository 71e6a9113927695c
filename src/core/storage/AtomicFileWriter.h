#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/Status.h"
#include "storage/FileSystem.h"

namespace orv::storage {

// Writes a file piece by piece so that it replaces its target only once complete: the pieces go
// to a temporary file in the same folder, which Commit flushes to the disk and renames over the
// target. A writer that is destroyed, or fails, before its Commit removes the temporary file
// and leaves the previous file as it was. Statuses carry the target path as context.
class AtomicFileWriter {
 public:
  explicit AtomicFileWriter(FileSystem& fs = FileSystem::Posix()) : fs_(fs) {}
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file for path; a failure here means the file could not be opened.
  [[nodiscard]] platform::Status Open(const std::string& path);
  [[nodiscard]] platform::Status Write(std::span<const std::uint8_t> bytes);
  // Flushes, closes and renames the file over its target.
  [[nodiscard]] platform::Status Commit();
  // Gives the write up: the temporary file goes, the target stays as it was.
  void Abandon();

 private:
  FileSystem& fs_;
  std::string path_;
  std::string temp_;
  FileSystem::Handle handle_ = -1;
  bool open_ = false;
};

}  // namespace orv::storage
