#pragma once

#include <string>

namespace orv::platform {

// Button sets of the program's message dialog.
enum class MessageType : int {
  kOk = 0,               // "OK"
  kYesNoCancel = 3,      // "Yes", "No", "Cancel"
  kYesNo = 4,            // "Yes", "No"
  kDeleteSaveCancel = 6  // "Delete", "Save", "Cancel"
};

// Result codes: the number of the button pressed.
namespace message_result {
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
inline constexpr int kDelete = 95;
inline constexpr int kSave = 96;
}  // namespace message_result

// Every message the program shows goes through this port. Blocks until answered.
class Prompt {
 public:
  virtual ~Prompt() = default;
  [[nodiscard]] virtual int ShowMessage(const std::string& text, MessageType type) = 0;
};

}  // namespace orv::platform
