#include "storage/AtomicFileWriter.h"

#include "storage/TempFiles.h"

#include <cstdio>
#include <random>

namespace orv::storage {

namespace {

platform::Status Failed(const std::string& step, const platform::Status& cause,
                        const std::string& path) {
  return platform::Status::Error(step + cause.message(), path);
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

platform::Status AtomicFileWriter::Open(const std::string& path) {
  Abandon();
  path_ = path;
  temp_ = TempPathFor(path);
  if (auto st = fs_.CreateNew(temp_, handle_); !st.ok()) return Failed("", st, path_);
  open_ = true;
  return {};
}

platform::Status AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
  if (!open_) return platform::Status::Error("not open", path_);
  if (auto st = fs_.WriteAll(handle_, bytes); !st.ok()) {
    const platform::Status failure = Failed("cannot write " + temp_ + ": ", st, path_);
    Abandon();
    return failure;
  }
  return {};
}

platform::Status AtomicFileWriter::Commit() {
  if (!open_) return platform::Status::Error("not open", path_);
  platform::Status failure;
  if (auto st = fs_.Sync(handle_); !st.ok()) {
    failure = Failed("cannot flush " + temp_ + " to disk: ", st, path_);
  }
  open_ = false;
  if (auto st = fs_.Close(handle_); !st.ok() && failure.ok()) {
    failure = Failed("cannot close " + temp_ + ": ", st, path_);
  }
  if (failure.ok()) {
    if (auto st = fs_.Rename(temp_, path_); !st.ok()) failure = Failed("", st, path_);
  }
  if (!failure.ok()) {
    (void)fs_.Remove(temp_);  // best effort: the failure above is what the caller must hear
    return failure;
  }
  // The new file is complete and in place; a folder that cannot be flushed (some file
  // systems do not support it) does not make the write a failure.
  (void)fs_.SyncFolder(FolderOf(path_));
  return {};
}

void AtomicFileWriter::Abandon() {
  if (!open_) return;
  open_ = false;
  (void)fs_.Close(handle_);
  (void)fs_.Remove(temp_);
}

}  // namespace orv::storage
