/*
 * Implements FolderAccess on std::filesystem, with one static instance returned by Real. The
 * error_code overloads report failures as a Status or a shorter list.
 */
#include "doc/FolderAccess.h"

#include <filesystem>
#include <system_error>

namespace orv::doc {
namespace {

namespace fs = std::filesystem;

class RealFolders final : public FolderAccess {
 public:
  platform::Status MakeFolder(const std::string& path) override {
    std::error_code ec;
    const fs::path folder(path);
    // An existing folder counts as success.
    if (fs::is_directory(folder, ec)) return {};
    fs::create_directory(folder, ec);
    if (ec) return platform::Status::Error("cannot create the folder: " + ec.message(), path);
    // create_directory does not complain about an existing file of that name.
    if (!fs::is_directory(folder, ec)) {
      return platform::Status::Error("cannot create the folder: a file has its name", path);
    }
    return {};
  }

  std::vector<std::string> SubfolderNames(const std::string& folder) override {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // Listing stops at the first read error, so the names found so far are returned.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code typeEc;
      // Entries whose type cannot be read are left out.
      if (it->is_directory(typeEc)) names.push_back(it->path().filename().string());
    }
    return names;
  }
};

}  // namespace

FolderAccess& FolderAccess::Real() {
  static RealFolders real;
  return real;
}

}  // namespace orv::doc
