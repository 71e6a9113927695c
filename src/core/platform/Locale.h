#pragma once

#include <string>

namespace orv::platform {

// The user's regional settings, as far as the program follows them.
class Locale {
 public:
  virtual ~Locale() = default;
  // The separator between the fields of a list ("," or ";"), as the user's locale has it.
  [[nodiscard]] virtual std::string ListSeparator() const = 0;
};

}  // namespace orv::platform
