#pragma once

#include <map>
#include <string>

#include "storage/FileSystem.h"

namespace orv::test {

// The real file system, except that a chosen operation fails with a chosen errno: a full
// disk during the write, a refused rename. A failing write first writes half of its bytes,
// as a full disk does.
class FaultyFileSystem : public storage::FileSystem {
 public:
  enum class Op {
    kCreateNew,
    kOpenToOverwrite,
    kTruncate,
    kWriteAll,
    kSync,
    kClose,
    kRename,
    kExchange,
    kRemove,
    kSyncFolder,
    kSyncFileSystems
  };

  // Every later call of op fails with err until Heal().
  void FailOn(Op op, int err) { failures_[op] = err; }
  void Heal() { failures_.clear(); }
  [[nodiscard]] int Calls(Op op) const;

  platform::Status CreateNew(const std::string& path, Handle& handle) override;
  platform::Status OpenToOverwrite(const std::string& path, Handle& handle) override;
  platform::Status Truncate(Handle handle, std::uint64_t size) override;
  platform::Status WriteAll(Handle handle, std::span<const std::uint8_t> bytes) override;
  platform::Status Sync(Handle handle) override;
  platform::Status Close(Handle handle) override;
  platform::Status Rename(const std::string& from, const std::string& to) override;
  platform::Status Exchange(const std::string& first, const std::string& second,
                            bool& unavailable) override;
  platform::Status Remove(const std::string& path) override;
  platform::Status SyncFolder(const std::string& folder) override;
  platform::Status SyncFileSystems(std::span<const std::string> folders) override;

 private:
  // Counts the call; true (and the failure in *status) when op is set to fail.
  bool Injected(Op op, platform::Status* status);

  std::map<Op, int> failures_;
  std::map<Op, int> calls_;
  storage::FileSystem& real_ = storage::FileSystem::Posix();
};

}  // namespace orv::test
