/*
 * Carries many file replacements through two phases. Stage writes each file's bytes to a
 * temporary, the folder's spare when it can. Commit flushes the touched file systems once, swaps
 * each waiting temporary into place and flushes once more. An entry's temp field is its state:
 * nonempty means bytes are waiting, empty means done or failed.
 */
#include "storage/AtomicBatch.h"

#include <algorithm>

#include "storage/TempFiles.h"

namespace orv::storage {

AtomicBatch::~AtomicBatch() {
  for (const Entry& entry : entries_) {
    // Commit clears the list, so only entries of a batch that was never committed are removed
    // here.
    if (!entry.temp.empty()) (void)fs_.Remove(entry.temp);
  }
}

void AtomicBatch::Fail(Entry& entry, const std::string& step, const platform::Status& cause) {
  // Clearing temp keeps the entry out of Commit's flushes and swaps, so its target keeps its old
  // contents.
  entry.status = platform::Status::Error(step + cause.message(), entry.path);
  if (!entry.temp.empty()) (void)fs_.Remove(entry.temp);  // best effort, as for a single write
  entry.temp.clear();
}

std::size_t AtomicBatch::Stage(const std::string& path, std::span<const std::uint8_t> bytes) {
  Entry& entry = entries_.emplace_back();
  entry.path = path;
  const std::string folder = FolderOf(path);
  // Only the first write to a folder in this batch is offered the spare. Staging d/a then d/b
  // offers d/a the spare, and d/b gets a fresh temporary.
  if (sparesTaken_.insert(folder).second) entry.spare = folder + "/" + kSpareName;

  FileSystem::Handle handle = -1;
  if (!entry.spare.empty() && fs_.OpenToOverwrite(entry.spare, handle).ok()) {
    entry.temp = entry.spare;
    entry.tempIsSpare = true;
  } else {
    const std::string temp = TempPathFor(path);
    if (auto st = fs_.CreateNew(temp, handle); !st.ok()) {
      Fail(entry, "", st);
      return entries_.size() - 1;
    }
    entry.temp = temp;
  }
  platform::Status failure;
  if (auto st = fs_.WriteAll(handle, bytes); !st.ok()) {
    failure = platform::Status::Error("cannot write " + entry.temp + ": " + st.message());
  }
  if (entry.tempIsSpare && failure.ok()) {
    // The spare may hold an older, longer file, so it is cut to the new length.
    if (auto st = fs_.Truncate(handle, bytes.size()); !st.ok()) {
      failure = platform::Status::Error("cannot write " + entry.temp + ": " + st.message());
    }
  }
  if (auto st = fs_.Close(handle); !st.ok() && failure.ok()) {
    failure = platform::Status::Error("cannot close " + entry.temp + ": " + st.message());
  }
  if (!failure.ok()) Fail(entry, "", failure);
  return entries_.size() - 1;
}

bool AtomicBatch::PutInPlace(Entry& entry) {
  bool unavailable = false;
  platform::Status st = fs_.Exchange(entry.temp, entry.path, unavailable);
  if (st.ok()) {
    // The temporary name now holds the replaced file: the folder's next spare, or nothing.
    if (!entry.tempIsSpare) {
      // A fresh temporary with a spare assigned means the spare could not be opened, so the
      // replaced file becomes it.
      if (entry.spare.empty() || !fs_.Rename(entry.temp, entry.spare).ok()) {
        (void)fs_.Remove(entry.temp);
      }
    }
    entry.temp.clear();
    return true;
  }
  // When swapping is unavailable, a plain rename replaces the target, and no replaced file is left
  // to keep as a spare.
  if (unavailable) st = fs_.Rename(entry.temp, entry.path);
  if (!st.ok()) {
    Fail(entry, "", st);
    return false;
  }
  entry.temp.clear();
  return true;
}

std::vector<platform::Status> AtomicBatch::Commit() {
  std::vector<std::string> folders;
  for (const Entry& entry : entries_) {
    if (!entry.temp.empty()) folders.push_back(FolderOf(entry.path));
  }
  std::sort(folders.begin(), folders.end());
  folders.erase(std::unique(folders.begin(), folders.end()), folders.end());

  if (!folders.empty()) {
    // The new contents must be on the disk before any name points at them.
    if (auto st = fs_.SyncFileSystems(folders); !st.ok()) {
      // No temporary is known to be on the disk, so all are dropped, not renamed. With nothing
      // renamed, no second flush follows.
      for (Entry& entry : entries_) {
        if (!entry.temp.empty()) Fail(entry, "cannot flush " + entry.temp + " to disk: ", st);
      }
    }
    bool renamed = false;
    for (Entry& entry : entries_) {
      if (!entry.temp.empty() && PutInPlace(entry)) renamed = true;
    }
    // The files are complete and in place; folders that cannot be flushed (some file systems
    // do not support it) do not make the writes failures.
    if (renamed) (void)fs_.SyncFileSystems(folders);
  }
  std::vector<platform::Status> statuses;
  statuses.reserve(entries_.size());
  // Failed entries carry their Fail status; the others keep the status they started with.
  for (const Entry& entry : entries_) statuses.push_back(entry.status);
  entries_.clear();
  return statuses;
}

}  // namespace orv::storage
