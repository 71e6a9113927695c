#pragma once

#include <string>

#include "platform/Prompt.h"

namespace orv::ui {

// What OK asks the owner to queue: the print format and the number of lines.
struct IrPrintRequest {
  bool format1 = true;
  int lines = 1;
  friend bool operator==(const IrPrintRequest&, const IrPrintRequest&) = default;
};

// The rules of the "IR print settings dialog": print format 1 or 2, and for format 2 a
// line count from 1 to 127. The line-count field may hold anything while it is being
// typed in; the count is read and limited whenever the field gains or loses the focus.
class IrPrintModel {
 public:
  static constexpr const char* kCaption = "IR print settings dialog";
  static constexpr const char* kFormat1 = "Print format 1";
  static constexpr const char* kFormat2 = "Print format 2";
  static constexpr const char* kLinesLabel = "(1 - 127) lines";
  static constexpr const char* kOk = "OK";
  static constexpr const char* kCancel = "Cancel";
  static constexpr const char* kProOnly =
      "This is a Tessadyn Pro feature.\nPlease connect Tessadyn Pro and try again.";
  static constexpr int kMinLines = 1;
  static constexpr int kMaxLines = 127;

  explicit IrPrintModel(platform::Prompt& prompt) : prompt_(prompt) {}

  // Takes the print settings of the last logger status. A logger that reports the short
  // status layout cannot print: the message is shown and false returned (no dialog).
  [[nodiscard]] bool Open(bool lastStatusShortLayout, bool reportedFormat1, int reportedLines);

  [[nodiscard]] bool format1() const { return format1_; }
  // The line-count field and its label are only of use for print format 2.
  [[nodiscard]] bool linesEnabled() const { return !format1_; }
  [[nodiscard]] const std::string& linesText() const { return linesText_; }
  [[nodiscard]] int lines() const { return lines_; }

  void SelectFormat1(bool format1) { format1_ = format1; }
  // The field gained or lost the focus holding `text`. Returns true when the field must
  // be rewritten with linesText().
  [[nodiscard]] bool FieldFocusChanged(const std::string& text);

  // OK with the field holding `text`: the count is limited as on leaving the field, so a
  // number typed and confirmed with Enter counts too.
  [[nodiscard]] IrPrintRequest Ok(const std::string& text);

  // A typed text read as a whole number and limited to 1 .. 127; no number gives 1.
  [[nodiscard]] static int LimitLines(const std::string& text);

 private:
  platform::Prompt& prompt_;
  bool format1_ = true;
  int lines_ = kMinLines;
  std::string linesText_ = "1";
};

}  // namespace orv::ui
