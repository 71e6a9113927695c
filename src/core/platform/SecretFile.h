#pragma once

#include <cstddef>
#include <string>

#include "platform/Status.h"

namespace orv::platform {

// A password kept in a file of its own, for tools that run where no keyring exists.
class SecretFile {
 public:
  // Longer files are refused: a password file holds one line.
  static constexpr std::size_t kMaxBytes = 4096;

  // The first line of the file, without its line end. Refused, unread, when the file is not
  // a regular file or when its group or other users may read it: a secret others can read is
  // no secret, and saying so beats using it quietly.
  [[nodiscard]] static Status Read(const std::string& path, std::string& secret);
};

}  // namespace orv::platform
