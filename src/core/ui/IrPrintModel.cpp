/*
 * Holds the IR print dialog's format choice and line count. Open seeds both from the logger's
 * report, and Open, FieldFocusChanged and Ok all pass the count through LimitLines, so lines_ and
 * linesText_ always agree.
 */
#include "ui/IrPrintModel.h"

#include <algorithm>
#include <cctype>

namespace orv::ui {

int IrPrintModel::LimitLines(const std::string& text) {
  // An optional sign and the leading digits; long numbers saturate instead of overflowing.
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
    // Capping at 1000000 after each digit keeps a run of twenty nines from overflowing; the clamp
    // below still brings it to 127.
    value = std::min<long long>(value * 10 + (text[i] - '0'), 1000000);
  }
  // "-5" gives 1, "abc" reads as 0 and gives 1, and "200" gives 127.
  return static_cast<int>(std::clamp<long long>(negative ? -value : value, kMinLines, kMaxLines));
}

bool IrPrintModel::Open(bool lastStatusShortLayout, bool reportedFormat1, int reportedLines) {
  if (lastStatusShortLayout) {
    (void)prompt_.ShowMessage(kProOnly, platform::MessageType::kOk);
    return false;
  }
  format1_ = reportedFormat1;
  (void)FieldFocusChanged(std::to_string(reportedLines));
  return true;
}

bool IrPrintModel::FieldFocusChanged(const std::string& text) {
  lines_ = LimitLines(text);
  linesText_ = std::to_string(lines_);
  // "007" reads as 7, whose text differs, so the field is rewritten with "7".
  return text != linesText_;
}

IrPrintRequest IrPrintModel::Ok(const std::string& text) {
  (void)FieldFocusChanged(text);
  return {format1_, lines_};
}

}  // namespace orv::ui
