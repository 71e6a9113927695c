/*
 * Tests MessageDialog and its use by QtPrompt. Each message type shows its own subset of numbered
 * buttons, and a click returns that button's number. Return or keypad Enter always answers 1, and
 * Escape or closing answers 2. The caption and the button geometry are fixed.
 * QtPrompt::ShowMessage blocks in a modal dialog until it is answered. The Answer helper opens the
 * dialog without blocking, lets a lambda act on it, then checks that it closed.
 */
#include "gui/dialogs/MessageDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "gui/dialogs/QtPrompt.h"

namespace orv::gui {
namespace {

// Opens the dialog without blocking, acts on it, and returns its answer.
template <typename Act>
int Answer(int type, Act act) {
  MessageDialog dialog(QStringLiteral("Do you want to continue?"), type);
  // open() returns at once, unlike exec(), so act can run against the visible dialog.
  dialog.open();
  act(dialog);
  // Every action passed in must close the dialog; otherwise result() below would be meaningless.
  EXPECT_FALSE(dialog.isVisible());
  return dialog.result();
}

TEST(MessageDialog, ButtonsReturnTheirNumbers) {
  // Each pair is {type, button}. Type 0 offers 1, types 3 and 4 offer 6 and 7 (3 also 2), and type
  // 6 offers 95, 96 and 2.
  const std::pair<int, int> clicks[] = {{0, 1}, {3, 6},  {3, 7},  {3, 2}, {4, 6},
                                        {4, 7}, {6, 95}, {6, 96}, {6, 2}};
  for (const auto& [type, button] : clicks) {
    // An init-capture copies the structured binding, which a lambda cannot capture directly before
    // C++20.
    const int got = Answer(type, [button = button](MessageDialog& d) {
      // An ASSERT inside the lambda returns only from the lambda, so a missing button also leaves
      // the dialog open and fails the check in Answer.
      ASSERT_NE(d.button(button), nullptr);
      ASSERT_TRUE(d.button(button)->isVisible()) << button;
      QTest::mouseClick(d.button(button), Qt::LeftButton);
    });
    EXPECT_EQ(got, button) << "type " << type;
  }
}

TEST(MessageDialog, EnterAndEscapeAnswerOneAndTwoWhateverTheButtons) {
  EXPECT_EQ(Answer(4, [](MessageDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }), 1);
  EXPECT_EQ(Answer(4,
                   [](MessageDialog& d) {
                     // Even with the focus on "No".
                     d.button(7)->setFocus();
                     // The key goes to the focused button 7, yet the answer is still 1, not 7.
                     QTest::keyClick(d.button(7), Qt::Key_Enter, Qt::KeypadModifier);
                   }),
            1);
  EXPECT_EQ(Answer(6, [](MessageDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), 2);
  // Type 0 shows only button 1, but closing the window still answers 2.
  EXPECT_EQ(Answer(0, [](MessageDialog& d) { d.close(); }), 2);
}

TEST(MessageDialog, ShowsTheCaptionTextAndLaysTheButtonsOut) {
  MessageDialog dialog(QStringLiteral("No data available"), 3);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Orvantis Plus"));
  EXPECT_EQ(dialog.textLabel()->text(), QStringLiteral("No data available"));
  // The outer buttons are 76 pixels wide and the middle one 75, with 21-pixel gaps.
  EXPECT_EQ(dialog.button(6)->geometry(), QRect(80, 107, 76, 23));
  EXPECT_EQ(dialog.button(7)->geometry(), QRect(177, 107, 75, 23));
  EXPECT_EQ(dialog.button(2)->geometry(), QRect(274, 107, 76, 23));
  for (int hidden : {1, 95, 96}) EXPECT_FALSE(dialog.button(hidden)->isVisible()) << hidden;

  // An unknown type, 9 here, shows all six buttons.
  MessageDialog unknown(QStringLiteral("?"), 9);
  unknown.show();
  for (int shown : {1, 2, 6, 7, 95, 96}) EXPECT_TRUE(unknown.button(shown)->isVisible()) << shown;
}

TEST(QtPrompt, ShowMessageBlocksUntilAnswered) {
  QtPrompt prompt;
  // A zero timer fires inside ShowMessage's nested event loop, which is the only point where the
  // modal dialog exists.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textLabel()->text(), QString::fromUtf8("Delete \xC2\xB0"
                                                             "C data?"));
    QTest::mouseClick(dialog->button(96), Qt::LeftButton);
  });
  EXPECT_EQ(prompt.ShowMessage("Delete \xC2\xB0"
                               "C data?",
                               platform::MessageType::kDeleteSaveCancel),
            96);
}

}  // namespace
}  // namespace orv::gui
