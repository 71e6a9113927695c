/*
 * Builds a fixed-size message box whose caption, geometry and button template come from
 * MessageDialogModel. Every template button is created hidden and kept by id in buttons_; the ids
 * ButtonsFor(type) lists are then placed and shown, the first one focused. A click, Enter, Escape
 * and a close all end through done with an int, so exec returns that number.
 */
#include "gui/dialogs/MessageDialog.h"

#include <QKeyEvent>

#include "ui/MessageDialogModel.h"

namespace orv::gui {

using ui::MessageDialogModel;

MessageDialog::MessageDialog(const QString& text, int type, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(MessageDialogModel::kCaption));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(MessageDialogModel::kClientWidth, MessageDialogModel::kClientHeight);

  text_ = new QLabel(text, this);
  text_->setObjectName(QStringLiteral("messageText"));
  text_->setGeometry(MessageDialogModel::kTextX, MessageDialogModel::kTextY,
                     MessageDialogModel::kTextWidth, MessageDialogModel::kTextHeight);
  text_->setWordWrap(true);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain-text format keeps text that looks like markup from being drawn as rich text.
  text_->setTextFormat(Qt::PlainText);

  // Every button of the template exists; the type decides which are shown and where.
  for (const auto& b : MessageDialogModel::TemplateButtons()) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), this);
    button->setObjectName(QStringLiteral("button%1").arg(b.id));
    // Enter is the dialog's own key (answer 1), never a click on a default button.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->hide();
    const int id = b.id;
    // A button ends the dialog with its own id, e.g. exec returns 3 for the button with id 3.
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    buttons_[id] = button;
  }
  QPushButton* first = nullptr;
  for (const auto& b : MessageDialogModel::ButtonsFor(type)) {
    // at() throws if ButtonsFor names an id that TemplateButtons did not create.
    QPushButton* button = buttons_.at(b.id);
    button->setGeometry(b.x, MessageDialogModel::kButtonY, b.width,
                        MessageDialogModel::kButtonHeight);
    button->show();
    if (first == nullptr) first = button;
  }
  if (first != nullptr) first->setFocus();
}

// Null for an id outside the template; a hidden button is still returned.
QPushButton* MessageDialog::button(int id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

int MessageDialog::Show(const QString& text, int type, QWidget* parent) {
  MessageDialog dialog(text, type, parent);
  return dialog.exec();
}

// The frame's close gives the model's close result instead of QDialog::Rejected.
void MessageDialog::reject() { done(MessageDialogModel::ResultForClose()); }

void MessageDialog::keyPressEvent(QKeyEvent* event) {
  // Only unmodified or keypad Enter and Escape are taken over; other keys keep QDialog's handling.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        done(MessageDialogModel::ResultForKey(MessageDialogModel::Key::kEnter));
        return;
      case Qt::Key_Escape:
        done(MessageDialogModel::ResultForKey(MessageDialogModel::Key::kEscape));
        return;
      default:
        break;
    }
  }
  QDialog::keyPressEvent(event);
}

}  // namespace orv::gui
