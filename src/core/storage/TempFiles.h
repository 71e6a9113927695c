#pragma once

#include <string>

namespace orv::storage {

// The folder part of path ("." when it has none).
[[nodiscard]] std::string FolderOf(const std::string& path);

// A hidden name next to the target that no other writer, or a file listing by extension, will
// pick up; a random part keeps two writers of the same file apart.
[[nodiscard]] std::string TempPathFor(const std::string& path);

}  // namespace orv::storage
