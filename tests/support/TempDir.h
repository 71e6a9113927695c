#pragma once

#include <filesystem>
#include <string>

namespace orv::test {

// A fresh folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  // path()/name as a string.
  [[nodiscard]] std::string File(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace orv::test
