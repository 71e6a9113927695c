#pragma once

#include <string>

#include "platform/Status.h"

namespace orv::platform {

// What decides the program folder: the --home option, then the environment.
// Empty strings count as not set.
struct ProgramFolderSources {
  std::string homeOption;     // --home DIR
  std::string orvantisHome;   // $ORVANTIS_HOME
  std::string xdgDataHome;    // $XDG_DATA_HOME
  std::string userHome;       // $HOME
  std::string currentFolder;  // makes a relative --home or $ORVANTIS_HOME absolute
};

// The per-user folder that holds the settings, the calibration store, the
// sensor definitions and the stored data; it always ends with '/'.
class ProgramFolder {
 public:
  // The environment of this process, with the given --home value.
  [[nodiscard]] static ProgramFolderSources FromEnvironment(const std::string& homeOption);
  // --home, else $ORVANTIS_HOME, else $XDG_DATA_HOME/orvantis-plus/, else
  // $HOME/.local/share/orvantis-plus/. A relative $XDG_DATA_HOME is ignored, as
  // the XDG rules ask. Fails when none of them gives a folder.
  [[nodiscard]] static Status Resolve(const ProgramFolderSources& sources, std::string& folder);
  // Creates the folder and its parents when missing.
  [[nodiscard]] static Status Ensure(const std::string& folder);
  // The folder text with exactly one trailing '/'.
  [[nodiscard]] static std::string WithTrailingSlash(const std::string& folder);
};

}  // namespace orv::platform
