#pragma once

#include <string>
#include <vector>

namespace orv::ui {

// One push button of the message dialog: its number (also the result it returns),
// its text and where it sits on the button line.
struct MessageButton {
  int id = 0;
  std::string text;
  int x = 0;
  int width = 0;
  bool accepts = false;  // closes the dialog as accepted ("OK", "Yes", "Delete", "Save")
};

// The rules of the program's one message dialog: which buttons a message type
// shows, where they sit, and what each button or key returns. The widget only
// applies them.
class MessageDialogModel {
 public:
  static constexpr const char* kCaption = "Orvantis Plus";
  static constexpr int kButtonY = 107;
  static constexpr int kButtonHeight = 23;
  static constexpr int kClientWidth = 430;
  static constexpr int kClientHeight = 142;
  // The message text: a static text of up to five lines above the buttons.
  static constexpr int kTextX = 15;
  static constexpr int kTextY = 12;
  static constexpr int kTextWidth = 400;
  static constexpr int kTextHeight = 85;
  static constexpr int kTextLines = 5;

  enum class Key { kEnter, kEscape };

  // The buttons shown for a message type, left to right. Types 0, 3, 4 and 6 get
  // their own sets; any other type shows all six buttons where the dialog's
  // template places them.
  [[nodiscard]] static std::vector<MessageButton> ButtonsFor(int type);
  // Every button of the template in template order, at its template position.
  [[nodiscard]] static std::vector<MessageButton> TemplateButtons();
  // Enter answers 1 and Escape 2, whatever buttons are shown.
  [[nodiscard]] static int ResultForKey(Key key);
  // Closing the window by its title bar answers like Escape.
  [[nodiscard]] static int ResultForClose() { return ResultForKey(Key::kEscape); }
};

}  // namespace orv::ui
