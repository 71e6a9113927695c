#pragma once

#include "platform/Locale.h"

namespace orv::gui {

// The list separator of the user's locale (QLocale's default, which follows LANG and LC_ALL).
class QtLocale final : public platform::Locale {
 public:
  [[nodiscard]] std::string ListSeparator() const override;
};

}  // namespace orv::gui
