#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/DateTime.h"
#include "platform/Status.h"
#include "storage/ArchiveWriter.h"

namespace orv::storage {

// Reads the fields ArchiveWriter writes from bytes that may be anything: every length and
// count is checked against the bytes that remain before anything is allocated.
//
// Failure is sticky: the first fault (a truncated field, a length past the end, or Fail())
// is kept with its offset in the message, and every later read does nothing. So a reader is
// a plain list of reads with one check at the end. Two styles:
//  - ReadU16() etc. return the value, or zero / empty once the archive has failed;
//  - Read(field) assigns only when the read succeeded, so fields past a fault keep what they
//    held (their defaults) — what a settings reader wants.
class ArchiveReader {
 public:
  explicit ArchiveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  [[nodiscard]] std::uint8_t ReadU8() { return ReadNumber<std::uint8_t>(); }
  [[nodiscard]] std::int8_t ReadI8() { return ReadNumber<std::int8_t>(); }
  [[nodiscard]] std::uint16_t ReadU16() { return ReadNumber<std::uint16_t>(); }
  [[nodiscard]] std::int16_t ReadI16() { return ReadNumber<std::int16_t>(); }
  [[nodiscard]] std::uint32_t ReadU32() { return ReadNumber<std::uint32_t>(); }
  [[nodiscard]] std::int32_t ReadI32() { return ReadNumber<std::int32_t>(); }
  [[nodiscard]] std::uint64_t ReadU64() { return ReadNumber<std::uint64_t>(); }
  [[nodiscard]] std::int64_t ReadI64() { return ReadNumber<std::int64_t>(); }
  [[nodiscard]] float ReadFloat() { return ReadNumber<float>(); }
  [[nodiscard]] double ReadDouble() { return ReadNumber<double>(); }
  // A 32-bit word; any value but 0 is true.
  [[nodiscard]] bool ReadBool32() { return ReadNumber<std::uint32_t>() != 0; }

  // A text, converted from Windows-1252 to UTF-8.
  [[nodiscard]] std::string ReadText();
  // A text's bytes as stored (Windows-1252).
  [[nodiscard]] std::string ReadTextBytes();
  [[nodiscard]] std::uint32_t ReadCount();
  [[nodiscard]] analysis::DateTime ReadDateTime();
  // A count, then that many 32-bit floats.
  [[nodiscard]] std::vector<float> ReadFloatArray();
  // A count, then that many 64-bit floats, kept as 32-bit floats (older files).
  [[nodiscard]] std::vector<float> ReadDoubleArrayAsFloats();
  [[nodiscard]] std::vector<std::uint8_t> ReadBytes(std::size_t count);
  void Skip(std::size_t count);

  // Keep-on-failure forms; true when the field was read.
  template <ArchiveNumber T>
  bool Read(T& field) {
    return Assign(field, ReadNumber<T>());
  }
  template <class T>
  requires std::same_as<T, bool>
  bool Read(T& field) { return Assign(field, ReadBool32()); }
  bool Read(std::string& field) { return Assign(field, ReadText()); }
  bool Read(analysis::DateTime& field) { return Assign(field, ReadDateTime()); }
  bool Read(std::vector<float>& field) { return Assign(field, ReadFloatArray()); }

  // Marks the archive failed for a reason the caller found (a bad header, a value out of
  // range); the first failure wins.
  void Fail(std::string message);

  [[nodiscard]] bool ok() const { return error_.empty(); }
  [[nodiscard]] bool failed() const { return !ok(); }
  // The first failure's message; empty while ok.
  [[nodiscard]] const std::string& error() const { return error_; }
  [[nodiscard]] platform::Status status() const {
    return ok() ? platform::Status() : platform::Status::Error(error_);
  }
  [[nodiscard]] std::size_t offset() const { return pos_; }
  [[nodiscard]] std::size_t Remaining() const { return bytes_.size() - pos_; }
  [[nodiscard]] bool AtEnd() const { return pos_ == bytes_.size(); }

 private:
  template <ArchiveNumber T>
  T ReadNumber();
  std::uint64_t ReadLittleEndian(std::size_t size, const char* what);
  // True when count items of itemSize bytes remain; otherwise fails the archive.
  bool Need(std::size_t count, std::size_t itemSize, std::size_t start, const char* what);
  template <class T, class V>
  bool Assign(T& field, V&& value) {
    if (failed()) return false;
    field = std::forward<V>(value);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::string error_;
};

template <ArchiveNumber T>
T ArchiveReader::ReadNumber() {
  constexpr const char* what = std::is_floating_point_v<T> ? "a floating-point number"
                               : sizeof(T) == 1            ? "an 8-bit value"
                               : sizeof(T) == 2            ? "a 16-bit value"
                               : sizeof(T) == 4            ? "a 32-bit value"
                                                           : "a 64-bit value";
  const std::uint64_t raw = ReadLittleEndian(sizeof(T), what);
  if constexpr (std::is_floating_point_v<T>) {
    using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
    return std::bit_cast<T>(static_cast<Bits>(raw));
  } else {
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(raw));
  }
}

}  // namespace orv::storage
