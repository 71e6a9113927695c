#pragma once

#include "platform/FileLauncher.h"

namespace orv::gui {

// Opens files through the desktop (QDesktopServices), as double-clicking them would.
class QtFileLauncher final : public platform::FileLauncher {
 public:
  bool OpenWithAssociatedProgram(const std::string& path) override;
};

}  // namespace orv::gui
