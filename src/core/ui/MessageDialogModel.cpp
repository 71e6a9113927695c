/*
 * Builds the message dialog's push buttons. Button gives a result number its caption and whether
 * it accepts, ButtonsFor picks the set and positions for a message type, and TemplateButtons gives
 * the row used for any other type.
 */
#include "ui/MessageDialogModel.h"

#include "platform/Prompt.h"

namespace orv::ui {
namespace {

namespace result = orv::platform::message_result;

// A number outside the six known results gets an empty caption and does not accept.
MessageButton Button(int id, int x, int width) {
  switch (id) {
    case result::kOk:
      return {id, "OK", x, width, true};
    case result::kCancel:
      return {id, "Cancel", x, width, false};
    case result::kYes:
      return {id, "Yes", x, width, true};
    case result::kNo:
      return {id, "No", x, width, false};
    case result::kDelete:
      return {id, "Delete", x, width, true};
    case result::kSave:
      return {id, "Save", x, width, true};
    default:
      return {id, "", x, width, false};
  }
}

}  // namespace

std::vector<MessageButton> MessageDialogModel::TemplateButtons() {
  // The template lines its six buttons up in one row across the dialog; the
  // known types move the ones they show to their own places.
  const int ids[] = {result::kOk, result::kCancel, result::kYes,
                     result::kNo, result::kDelete, result::kSave};
  std::vector<MessageButton> buttons;
  // Starts at 10 and steps 69 (width 65 plus a 4-pixel gap): 10, 79, 148, 217, 286 and 355, so the
  // last ends at 420 inside the 430-wide client.
  int x = 10;
  for (int id : ids) {
    buttons.push_back(Button(id, x, 65));
    x += 69;
  }
  return buttons;
}

// The sets are centred on the 430-wide client: the three-button rows span 80 to 350, and the
// single OK spans 177 to 252.
std::vector<MessageButton> MessageDialogModel::ButtonsFor(int type) {
  switch (type) {
    case 0:
      return {Button(result::kOk, 177, 75)};
    case 3:
      return {Button(result::kYes, 80, 76), Button(result::kNo, 177, 75),
              Button(result::kCancel, 274, 76)};
    case 4:
      return {Button(result::kYes, 128, 76), Button(result::kNo, 225, 76)};
    case 6:
      return {Button(result::kDelete, 80, 76), Button(result::kCancel, 177, 75),
              Button(result::kSave, 274, 76)};
    default:
      return TemplateButtons();
  }
}

// Any key other than Enter answers Cancel.
int MessageDialogModel::ResultForKey(Key key) {
  return key == Key::kEnter ? result::kOk : result::kCancel;
}

}  // namespace orv::ui
