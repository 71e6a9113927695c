#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "analysis/DateTime.h"
#include "platform/Status.h"

namespace orv::storage {

// The numbers an archive holds as plain little-endian fields of their own width.
template <class T>
concept ArchiveNumber = std::same_as<T, std::uint8_t> || std::same_as<T, std::int8_t> ||
    std::same_as<T, std::uint16_t> || std::same_as<T, std::int16_t> ||
    std::same_as<T, std::uint32_t> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::uint64_t> || std::same_as<T, std::int64_t> || std::same_as<T, float> ||
    std::same_as<T, double>;

// Builds the bytes of one of the program's archive files, field by field:
// little-endian numbers; texts as Windows-1252 bytes behind a length prefix (one byte below
// 255, else 0xFF and 16 bits below 0xFFFF, else 0xFF, 0xFFFF and 32 bits); counts as 16 bits
// below 0xFFFF, else 0xFFFF and 32 bits; flags as 32-bit words; a DateTime as three 32-bit
// words (status, high and low half of the ticks); a float array as a count and the floats.
class ArchiveWriter {
 public:
  void WriteU8(std::uint8_t v) { WriteNumber(v); }
  void WriteI8(std::int8_t v) { WriteNumber(v); }
  void WriteU16(std::uint16_t v) { WriteNumber(v); }
  void WriteI16(std::int16_t v) { WriteNumber(v); }
  void WriteU32(std::uint32_t v) { WriteNumber(v); }
  void WriteI32(std::int32_t v) { WriteNumber(v); }
  void WriteU64(std::uint64_t v) { WriteNumber(v); }
  void WriteI64(std::int64_t v) { WriteNumber(v); }
  void WriteFloat(float v) { WriteNumber(v); }
  void WriteDouble(double v) { WriteNumber(v); }
  // A flag is a 32-bit word, 1 or 0.
  void WriteBool32(bool v) { WriteNumber<std::uint32_t>(v ? 1u : 0u); }

  // utf8 is stored as Windows-1252 bytes; characters the code page lacks become '?'.
  void WriteText(std::string_view utf8);
  // Bytes that already are Windows-1252, stored as they are.
  void WriteTextBytes(std::string_view cp1252);
  void WriteCount(std::size_t count);
  void WriteDateTime(const analysis::DateTime& dt);
  void WriteFloatArray(std::span<const float> values);
  void WriteBytes(std::span<const std::uint8_t> bytes);

  // The same, chosen by the field's type, so that a writer reads like the reader.
  template <ArchiveNumber T>
  void Write(T v) {
    WriteNumber(v);
  }
  template <class T>
  requires std::same_as<T, bool>
  void Write(T v) { WriteBool32(v); }
  void Write(std::string_view utf8) { WriteText(utf8); }
  void Write(const std::string& utf8) { WriteText(utf8); }
  void Write(const char* utf8) { WriteText(utf8); }
  void Write(const analysis::DateTime& dt) { WriteDateTime(dt); }
  void Write(const std::vector<float>& values) { WriteFloatArray(values); }

  // Fails only for a text or count beyond 32 bits, which the format cannot hold.
  [[nodiscard]] bool ok() const { return status_.ok(); }
  [[nodiscard]] const platform::Status& status() const { return status_; }
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  [[nodiscard]] std::vector<std::uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  template <ArchiveNumber T>
  void WriteNumber(T v);
  void WriteLittleEndian(std::uint64_t v, int size);

  std::vector<std::uint8_t> bytes_;
  platform::Status status_;
};

template <ArchiveNumber T>
void ArchiveWriter::WriteNumber(T v) {
  if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    WriteLittleEndian(std::bit_cast<Bits>(v), sizeof(T));
  } else {
    WriteLittleEndian(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(v)),
                      sizeof(T));
  }
}

}  // namespace orv::storage
