#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/Prompt.h"
#include "ui/CradleList.h"

namespace orv::ui {

// The rules of the "Active Cradles Selections" dialog. It opens on the active flags: when
// every cradle 1..200 is active "All" is checked and the list box is empty and disabled,
// otherwise "Custom" is checked and the box shows the list. OK with "All" makes every flag 1;
// OK with "Custom" reads the box and refuses a malformed list with a message.
class ActiveCradlesModel {
 public:
  static constexpr const char* kCaption = "Active Cradles Selections";
  static constexpr const char* kGroup = "Active Cradles";
  static constexpr const char* kAll = "All";
  static constexpr const char* kCustom = "Custom";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kInputError = "Input error.\nInput example: 1-4,7,13,22-33,56";
  // The list that means every cradle.
  static constexpr const char* kEveryCradle = "1-200";

  ActiveCradlesModel(platform::Prompt& prompt, const CradleFlags& flags);

  [[nodiscard]] bool allChecked() const { return all_; }
  // The list box is enabled while "Custom" is checked.
  [[nodiscard]] bool textEnabled() const { return !all_; }
  [[nodiscard]] const std::string& text() const { return text_; }

  // "All" (true) or "Custom" (false) clicked; the box keeps its text either way.
  void SetAll(bool all) { all_ = all; }
  void SetText(std::string text) { text_ = std::move(text); }

  // OK: the new flags, after which the dialog closes. A list that does not parse shows the
  // input error and gives nothing; the dialog then stays open with the text as typed.
  [[nodiscard]] std::optional<CradleFlags> Accept();

 private:
  platform::Prompt& prompt_;
  bool all_ = false;
  std::string text_;
};

}  // namespace orv::ui
