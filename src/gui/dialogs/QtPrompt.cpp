/*
 * Forwards each prompt message to the message dialog, over the tracked parent widget or none.
 */
#include "gui/dialogs/QtPrompt.h"

#include "gui/dialogs/MessageDialog.h"

namespace orv::gui {

int QtPrompt::ShowMessage(const std::string& text, platform::MessageType type) {
  return MessageDialog::Show(QString::fromStdString(text), static_cast<int>(type), parent_.data());
}

}  // namespace orv::gui
