/*
 * Derives paths next to a target file: its folder, and a hidden temporary name with a random
 * 64-bit suffix drawn from a per-thread generator.
 */
#include "storage/TempFiles.h"

#include <cstdio>
#include <random>

namespace orv::storage {

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string TempPathFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[24];
  // "dir/day.ovd" becomes "dir/.day.ovd.tmp-" followed by 16 hex digits.
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
  return folder + "." + name + ".tmp-" + suffix;
}

}  // namespace orv::storage
