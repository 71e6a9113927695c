#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "storage/FileSystem.h"

namespace orv::storage {

// Replaces many files with the same guarantee as WriteFileAtomically (a crash, a full disk or a
// refused rename never leaves a damaged or half-written file), but with one flush of the disk
// for all of them before they are renamed into place and one after, instead of two per file:
// a periodic store of 200 units then waits for the disk twice, not 400 times.
//
// Stage writes each file's bytes to a temporary file beside it; Commit flushes, swaps each into
// place and flushes again. A file that fails at any step keeps its previous contents; the others
// are not held back by it. Temporary files of a batch that is never committed are removed.
//
// Each folder keeps one hidden spare file (kSpareName). A write takes the spare as its
// temporary file and overwrites its bytes; swapped into place, the file it replaces becomes the
// next spare. So a store never frees the blocks of the file it replaces, which on a disk that
// discards freed blocks costs more than all the rest of the store.
class AtomicBatch {
 public:
  static constexpr const char* kSpareName = ".store-spare";

  explicit AtomicBatch(FileSystem& fs = FileSystem::Posix()) : fs_(fs) {}
  ~AtomicBatch();
  AtomicBatch(const AtomicBatch&) = delete;
  AtomicBatch& operator=(const AtomicBatch&) = delete;

  // Writes bytes for path; returns the file's index in the batch. A failed write is final:
  // its status (context: path) is the one Commit gives for it.
  std::size_t Stage(const std::string& path, std::span<const std::uint8_t> bytes);

  // Puts every staged file in place; one status per staged file, in staging order.
  [[nodiscard]] std::vector<platform::Status> Commit();

 private:
  struct Entry {
    std::string path;
    std::string temp;   // empty once removed or in place
    std::string spare;  // the folder's spare when this write decides its fate, else empty
    bool tempIsSpare = false;
    platform::Status status;
  };

  void Fail(Entry& entry, const std::string& step, const platform::Status& cause);
  // Swaps the entry's bytes into place (or renames them where swapping is unavailable) and
  // keeps what it replaced as the folder's spare; false when the entry failed.
  bool PutInPlace(Entry& entry);

  FileSystem& fs_;
  std::vector<Entry> entries_;
  std::set<std::string> sparesTaken_;  // folders whose spare a write of this batch decides
};

}  // namespace orv::storage
