#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <map>

namespace orv::gui {

// The program's message box: the caption, a static text of up to five lines and
// the button set of the message type. exec() returns the number of the button
// pressed; Enter gives 1 and Escape 2 whatever the buttons.
class MessageDialog final : public QDialog {
  Q_OBJECT

 public:
  MessageDialog(const QString& text, int type, QWidget* parent = nullptr);

  [[nodiscard]] QPushButton* button(int id) const;
  [[nodiscard]] QLabel* textLabel() const { return text_; }

  // Shows the dialog modally and returns the answer.
  static int Show(const QString& text, int type, QWidget* parent = nullptr);

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* text_ = nullptr;
  std::map<int, QPushButton*> buttons_;
};

}  // namespace orv::gui
