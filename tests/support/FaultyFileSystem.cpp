/*
 * Wraps a real file system and fails chosen operations. Every call first passes through Injected,
 * which counts it per Op. When failures_ holds an error code for that Op, Injected fills an error
 * Status with the code's generic-category message, and that is returned instead of calling real_.
 * Calls reports the per-Op count, zero for an Op never called. Only WriteAll and Close still touch
 * the real file on an injected failure.
 */
#include "support/FaultyFileSystem.h"

#include <system_error>

namespace orv::test {

int FaultyFileSystem::Calls(Op op) const {
  const auto it = calls_.find(op);
  return it == calls_.end() ? 0 : it->second;
}

bool FaultyFileSystem::Injected(Op op, platform::Status* status) {
  // The count rises whether or not the call then fails.
  ++calls_[op];
  const auto it = failures_.find(op);
  if (it == failures_.end()) return false;
  *status = platform::Status::Error(std::generic_category().message(it->second));
  return true;
}

platform::Status FaultyFileSystem::CreateNew(const std::string& path, Handle& handle) {
  platform::Status st;
  if (Injected(Op::kCreateNew, &st)) return st;
  return real_.CreateNew(path, handle);
}

platform::Status FaultyFileSystem::WriteAll(Handle handle, std::span<const std::uint8_t> bytes) {
  platform::Status st;
  if (Injected(Op::kWriteAll, &st)) {
    (void)real_.WriteAll(handle, bytes.first(bytes.size() / 2));
    return st;
  }
  return real_.WriteAll(handle, bytes);
}

platform::Status FaultyFileSystem::Sync(Handle handle) {
  platform::Status st;
  if (Injected(Op::kSync, &st)) return st;
  return real_.Sync(handle);
}

platform::Status FaultyFileSystem::Close(Handle handle) {
  platform::Status st;
  const bool fail = Injected(Op::kClose, &st);
  const platform::Status real = real_.Close(handle);  // the descriptor is released either way
  // An injected error takes precedence over whatever the real close returned.
  return fail ? st : real;
}

platform::Status FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  platform::Status st;
  if (Injected(Op::kRename, &st)) return st;
  return real_.Rename(from, to);
}

platform::Status FaultyFileSystem::Remove(const std::string& path) {
  platform::Status st;
  if (Injected(Op::kRemove, &st)) return st;
  return real_.Remove(path);
}

platform::Status FaultyFileSystem::SyncFolder(const std::string& folder) {
  platform::Status st;
  if (Injected(Op::kSyncFolder, &st)) return st;
  return real_.SyncFolder(folder);
}

platform::Status FaultyFileSystem::SyncFileSystems(std::span<const std::string> folders) {
  platform::Status st;
  if (Injected(Op::kSyncFileSystems, &st)) return st;
  return real_.SyncFileSystems(folders);
}

}  // namespace orv::test

namespace orv::test {

platform::Status FaultyFileSystem::OpenToOverwrite(const std::string& path, Handle& handle) {
  platform::Status st;
  if (Injected(Op::kOpenToOverwrite, &st)) return st;
  return real_.OpenToOverwrite(path, handle);
}

platform::Status FaultyFileSystem::Truncate(Handle handle, std::uint64_t size) {
  platform::Status st;
  if (Injected(Op::kTruncate, &st)) return st;
  return real_.Truncate(handle, size);
}

platform::Status FaultyFileSystem::Exchange(const std::string& first, const std::string& second,
                                            bool& unavailable) {
  platform::Status st;
  // unavailable is cleared before the injection check, so an injected failure reports false.
  unavailable = false;
  if (Injected(Op::kExchange, &st)) return st;
  return real_.Exchange(first, second, unavailable);
}

}  // namespace orv::test
