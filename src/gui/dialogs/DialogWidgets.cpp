/*
 * Two helpers that create a child widget under the given parent, which then owns it, and set its
 * object name from a UTF-8 string. The password field also hides what is typed.
 */
#include "gui/dialogs/DialogWidgets.h"

#include <QLineEdit>
#include <QPushButton>

namespace orv::gui {

QPushButton* NamedButton(const char* text, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(QString::fromUtf8(name));
  return button;
}

QLineEdit* PasswordField(const char* name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromUtf8(name));
  field->setEchoMode(QLineEdit::Password);
  return field;
}

}  // namespace orv::gui
