/*
 * Builds indented JSON text in out_. Each value call first runs BeforeItem, which adds the comma
 * and newline that the enclosing container's Level asks for, while Open and Close push and pop
 * those levels. Key sets afterKey_ so that the value right after it goes on the same line with no
 * separator. Strings are escaped by AppendQuoted, which passes valid UTF-8 through and replaces
 * each invalid byte, and numbers take their shortest round-trip form.
 */
#include "storage/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orv::storage {
namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one
// (stray continuation bytes, overlong forms, surrogates, values above U+10FFFF, cut ends).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t cp = 0;
  // Leads 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up exceed
  // U+10FFFF, so both are refused here.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  // E.g. E0 80 80 decodes to 0, which fits in fewer bytes, so it is refused; ED A0 80 decodes to
  // the surrogate D800 and is refused on the next line.
  if ((length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000)) return 0;  // overlong
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
  return length;
}

template <class T>
std::string ShortestNumber(T value) {
  // JSON has no NaN or infinity, so those become null.
  if (!std::isfinite(value)) return "null";
  std::array<char, 64> buffer{};
  // to_chars without a format gives the shortest text that reads back to the same value in the
  // argument's own type, so 0.1F gives 0.1 rather than the widened double's digits.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string JsonWriter::Quote(std::string_view utf8) {
  std::string out;
  AppendQuoted(out, utf8);
  return out;
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view utf8) {
  out += '"';
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8SequenceLength(utf8, i);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
    } else {
      out.append(utf8.substr(i, length));
      i += length;
    }
  }
  out += '"';
}

void JsonWriter::NewLine() {
  out_ += '\n';
  out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::BeforeItem() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  // Compact levels separate items with a comma and space on one line; other levels put each item
  // on its own line, indented two spaces per open level.
  if (!level.empty) out_ += level.compact ? ", " : ",";
  if (!level.compact) NewLine();
  level.empty = false;
}

void JsonWriter::Open(char bracket, bool compact) {
  BeforeItem();
  // A container opened inside a compact one is compact too, so nothing within a one-line container
  // breaks onto new lines.
  const bool insideCompact = !levels_.empty() && levels_.back().compact;
  out_ += bracket;
  levels_.push_back(Level{compact || insideCompact, true});
}

void JsonWriter::Close(char bracket) {
  if (levels_.empty()) return;
  const Level level = levels_.back();
  levels_.pop_back();
  // The level is popped first, so the closing bracket is indented to its parent's level; an empty
  // container stays as {} or [].
  if (!level.compact && !level.empty) NewLine();
  out_ += bracket;
  // Closing the outermost container ends the text with a newline.
  if (levels_.empty()) out_ += '\n';
}

void JsonWriter::Key(std::string_view name) {
  BeforeItem();
  AppendQuoted(out_, name);
  out_ += ": ";
  afterKey_ = true;
}

void JsonWriter::String(std::string_view utf8) {
  BeforeItem();
  AppendQuoted(out_, utf8);
}

void JsonWriter::Int(std::int64_t value) {
  BeforeItem();
  out_ += std::to_string(value);
}

void JsonWriter::UInt(std::uint64_t value) {
  BeforeItem();
  out_ += std::to_string(value);
}

void JsonWriter::Double(double value) {
  BeforeItem();
  out_ += ShortestNumber(value);
}

void JsonWriter::Float(float value) {
  BeforeItem();
  out_ += ShortestNumber(value);
}

void JsonWriter::Bool(bool value) {
  BeforeItem();
  out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeItem();
  out_ += "null";
}

}  // namespace orv::storage
