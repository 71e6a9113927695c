#pragma once

#include <string>
#include <vector>

#include "platform/Status.h"

namespace orv::doc {

// Creating and listing the folders of stored data, behind an interface so that tests can make
// a folder impossible to create.
class FolderAccess {
 public:
  virtual ~FolderAccess() = default;

  // Creates the folder itself (not its parents, so a folder on a missing drive is not conjured
  // up under the mount point); an existing folder is fine, a file of that name is not.
  [[nodiscard]] virtual platform::Status MakeFolder(const std::string& path) = 0;
  // Names of the folders directly inside folder, in no particular order; empty when the
  // folder cannot be read.
  [[nodiscard]] virtual std::vector<std::string> SubfolderNames(const std::string& folder) = 0;

  // The real file system.
  [[nodiscard]] static FolderAccess& Real();
};

}  // namespace orv::doc
