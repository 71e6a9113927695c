/*
 * Turns cradle flags into the dialog's All/Custom state and back, through FormatCradleList and
 * ParseCradleList.
 */
#include "ui/ActiveCradlesModel.h"

namespace orv::ui {

ActiveCradlesModel::ActiveCradlesModel(platform::Prompt& prompt, const CradleFlags& flags)
    : prompt_(prompt) {
  std::string list = FormatCradleList(flags);
  all_ = list == kEveryCradle;
  if (!all_) text_ = std::move(list);
}

std::optional<CradleFlags> ActiveCradlesModel::Accept() {
  CradleFlags flags;
  if (all_) {
    // Flag 0 too, unlike a typed "1-200", which leaves it clear.
    flags.fill(1);
    return flags;
  }
  // Cleared first so every cradle the typed list leaves out ends up inactive.
  flags.fill(0);
  if (!ParseCradleList(text_, flags)) {
    (void)prompt_.ShowMessage(kInputError, platform::MessageType::kOk);
    return std::nullopt;
  }
  return flags;
}

}  // namespace orv::ui
