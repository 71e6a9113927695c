#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv::storage {

// Builds indented JSON text for the command-line dumps. Containers opened as compact stay on
// one line (so are all containers inside them), which keeps long tables readable. Texts are
// UTF-8: valid sequences pass through, control characters are escaped, and a byte that is not
// valid UTF-8 becomes U+FFFD so that the output is always valid JSON. Numbers that are not
// finite are written as null.
class JsonWriter {
 public:
  void BeginObject(bool compact = false) { Open('{', compact); }
  void EndObject() { Close('}'); }
  void BeginArray(bool compact = false) { Open('[', compact); }
  void EndArray() { Close(']'); }

  // The name of the next member of the current object.
  void Key(std::string_view name);

  void String(std::string_view utf8);
  void Int(std::int64_t value);
  void UInt(std::uint64_t value);
  // Shortest text that reads back as the same number.
  void Double(double value);
  void Float(float value);
  void Bool(bool value);
  void Null();

  // The text so far; complete once every container is closed.
  [[nodiscard]] const std::string& text() const { return out_; }

  // utf8 as a quoted JSON string.
  [[nodiscard]] static std::string Quote(std::string_view utf8);

 private:
  struct Level {
    bool compact = false;
    bool empty = true;
  };
  static void AppendQuoted(std::string& out, std::string_view utf8);
  void Open(char bracket, bool compact);
  void Close(char bracket);
  // Separator and indentation before a value or a key.
  void BeforeItem();
  void NewLine();

  std::string out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

}  // namespace orv::storage
