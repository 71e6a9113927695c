#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/Prompt.h"

namespace orv::gui {

// Shows every message of the program in the program's message dialog, over the
// main window once there is one.
class QtPrompt final : public platform::Prompt {
 public:
  explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  [[nodiscard]] int ShowMessage(const std::string& text, platform::MessageType type) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace orv::gui
