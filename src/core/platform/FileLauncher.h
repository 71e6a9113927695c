#pragma once

#include <string>

namespace orv::platform {

// Hands a file to the program the desktop associates with its kind (a spreadsheet for ".csv").
class FileLauncher {
 public:
  virtual ~FileLauncher() = default;
  // False when no program could be started for it.
  virtual bool OpenWithAssociatedProgram(const std::string& path) = 0;
};

}  // namespace orv::platform
