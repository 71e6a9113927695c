/*
 * Tests the message dialog's button table. For each dialog type, ButtonsFor returns buttons with
 * id, text, x, width and whether they accept, and unknown types fall back to the full template
 * set. Enter, Escape and closing the window give fixed results whatever the buttons are.
 */
#include "ui/MessageDialogModel.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace orv::ui {
namespace {

using Row = std::tuple<int, std::string, int, int, bool>;  // id, text, x, width, accepts

// Flattens buttons into tuples so whole lists compare in one EXPECT_EQ and print readably on
// failure.
std::vector<Row> Rows(const std::vector<MessageButton>& buttons) {
  std::vector<Row> rows;
  for (const auto& b : buttons) rows.emplace_back(b.id, b.text, b.x, b.width, b.accepts);
  return rows;
}

TEST(MessageDialogModel, EachTypeShowsItsButtonsAtTheirPlacesWithTheirResults) {
  struct Case {
    int type;
    std::vector<Row> want;
  };
  // Type 0 shows OK alone, 3 Yes/No/Cancel, 4 Yes/No and 6 Delete/Cancel/Save. Save accepts just
  // as Delete does, and type 4's two buttons sit at 128 and 225 rather than at the three-button
  // places.
  const Case cases[] = {
      {0, {{1, "OK", 177, 75, true}}},
      {3, {{6, "Yes", 80, 76, true}, {7, "No", 177, 75, false}, {2, "Cancel", 274, 76, false}}},
      {4, {{6, "Yes", 128, 76, true}, {7, "No", 225, 76, false}}},
      {6,
       {{95, "Delete", 80, 76, true}, {2, "Cancel", 177, 75, false}, {96, "Save", 274, 76, true}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rows(MessageDialogModel::ButtonsFor(c.type)), c.want) << "type " << c.type;
  }
  EXPECT_EQ(MessageDialogModel::kButtonY, 107);
  EXPECT_EQ(MessageDialogModel::kButtonHeight, 23);
  EXPECT_STREQ(MessageDialogModel::kCaption, "Orvantis Plus");
}

TEST(MessageDialogModel, UnknownTypeShowsEveryTemplateButtonWithoutOverlap) {
  // Types without a table of their own, negative and large ones included, get the template set.
  for (int type : {1, 2, 5, 7, -1, 255}) {
    const auto buttons = MessageDialogModel::ButtonsFor(type);
    EXPECT_EQ(Rows(buttons), Rows(MessageDialogModel::TemplateButtons())) << "type " << type;
  }
  const auto buttons = MessageDialogModel::TemplateButtons();
  std::vector<int> ids;
  for (const auto& b : buttons) ids.push_back(b.id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 6, 7, 95, 96}));
  // Each button starts at or after the previous one's right edge, and the last one ends inside the
  // client width.
  for (std::size_t i = 1; i < buttons.size(); ++i) {
    EXPECT_GE(buttons[i].x, buttons[i - 1].x + buttons[i - 1].width);
  }
  EXPECT_LE(buttons.back().x + buttons.back().width, MessageDialogModel::kClientWidth);
}

TEST(MessageDialogModel, EnterAnswersOkAndEscapeCancelWhateverTheButtons) {
  // A yes/no question answered with Enter gives 1: neither Yes (6) nor No (7),
  // so callers acting on 6 take it as not confirmed.
  EXPECT_EQ(MessageDialogModel::ResultForKey(MessageDialogModel::Key::kEnter), 1);
  // Escape in a Delete/Save/Cancel question gives 2, like Cancel.
  EXPECT_EQ(MessageDialogModel::ResultForKey(MessageDialogModel::Key::kEscape), 2);
  // Closing the window answers the same as Escape.
  EXPECT_EQ(MessageDialogModel::ResultForClose(), 2);
}

}  // namespace
}  // namespace orv::ui
