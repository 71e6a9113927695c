#pragma once

class QLineEdit;
class QPushButton;
class QWidget;

namespace orv::gui {

// Small pieces the dialogs share; the object names let tests find the controls.

// A push button with its text and object name.
[[nodiscard]] QPushButton* NamedButton(const char* text, const char* name, QWidget* parent);
// A field that shows dots instead of what is typed.
[[nodiscard]] QLineEdit* PasswordField(const char* name, QWidget* parent);

}  // namespace orv::gui
