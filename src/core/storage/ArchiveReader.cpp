/*
 * Decodes archive fields from a byte span by moving pos_ forward through it. Every read goes
 * through ReadLittleEndian or Need, which check the bytes left and keep the first fault in error_.
 * After that, each read returns zero or empty without moving, so texts, counts and arrays can
 * chain their steps without checking each one.
 */
#include "storage/ArchiveReader.h"

#include <bit>
#include <cstring>

#include "storage/Cp1252.h"

namespace orv::storage {

void ArchiveReader::Fail(std::string message) {
  // error_ is also the failed flag, so an empty message is replaced; left empty, the archive would
  // still count as ok.
  if (error_.empty()) error_ = message.empty() ? "archive failed" : std::move(message);
}

// start is where the whole field began, its length prefix included, so the message points at the
// field and not at its payload.
bool ArchiveReader::Need(std::size_t count, std::size_t itemSize, std::size_t start,
                         const char* what) {
  if (failed()) return false;
  // Division instead of count * itemSize: a hostile count must not overflow the check.
  if (count <= Remaining() / itemSize) return true;
  // count is at most 32 bits wide when itemSize is above 1, so the product cannot overflow.
  Fail("archive truncated at offset " + std::to_string(start) + " while reading " + what + " (" +
       std::to_string(count * itemSize) + " bytes wanted, " + std::to_string(Remaining()) +
       " left)");
  return false;
}

std::uint64_t ArchiveReader::ReadLittleEndian(std::size_t size, const char* what) {
  if (failed()) return 0;
  if (Remaining() < size) {
    Fail("archive truncated at offset " + std::to_string(pos_) + " while reading " + what);
    return 0;
  }
  std::uint64_t v = 0;
  // Byte i lands at bit 8*i: the bytes 34 12 give 0x1234.
  for (std::size_t i = 0; i < size; ++i) v |= std::uint64_t{bytes_[pos_ + i]} << (8 * i);
  pos_ += size;
  return v;
}

std::string ArchiveReader::ReadTextBytes() {
  const std::size_t start = pos_;
  // The prefix mirrors ArchiveWriter: 0xFF escapes to 16 bits and 0xFFFF to 32. A failed prefix
  // read yields 0, and Need then refuses because the archive has failed.
  std::uint64_t length = ReadLittleEndian(1, "a text length");
  if (length == 0xFF) {
    length = ReadLittleEndian(2, "a text length");
    if (length == 0xFFFF) length = ReadLittleEndian(4, "a text length");
  }
  if (!Need(length, 1, start, "a text")) return {};
  std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
  pos_ += length;
  return text;
}

std::string ArchiveReader::ReadText() { return Cp1252ToUtf8(ReadTextBytes()); }

std::uint32_t ArchiveReader::ReadCount() {
  std::uint32_t count = ReadU16();
  // After a failed ReadU16, count is 0, so no 32-bit read follows.
  if (count == 0xFFFF) count = ReadU32();
  return count;
}

analysis::DateTime ArchiveReader::ReadDateTime() {
  analysis::DateTime dt;
  dt.status = ReadI32();
  const std::uint64_t high = ReadU32();
  const std::uint64_t low = ReadU32();
  // A fault in any of the three words gives a default DateTime, not a half-filled one.
  if (failed()) return {};
  dt.ticks = static_cast<std::int64_t>((high << 32) | low);
  return dt;
}

std::vector<float> ArchiveReader::ReadFloatArray() {
  const std::size_t start = pos_;
  const std::uint32_t count = ReadCount();
  if (!Need(count, 4, start, "a float array")) return {};
  std::vector<float> values(count);
  if constexpr (std::endian::native == std::endian::little) {
    // The file's little-endian floats are this machine's: one copy of the checked block.
    if (count > 0) std::memcpy(values.data(), bytes_.data() + pos_, std::size_t{count} * 4);
    pos_ += std::size_t{count} * 4;
  } else {
    // Need already checked all count*4 bytes, so none of these reads can fail.
    for (float& v : values) v = ReadFloat();
  }
  return values;
}

std::vector<float> ArchiveReader::ReadDoubleArrayAsFloats() {
  const std::size_t start = pos_;
  const std::uint32_t count = ReadCount();
  if (!Need(count, 8, start, "a double array")) return {};
  std::vector<float> values(count);
  // Need covered all count*8 bytes, so each ReadDouble here succeeds.
  for (float& v : values) v = static_cast<float>(ReadDouble());
  return values;
}

std::vector<std::uint8_t> ArchiveReader::ReadBytes(std::size_t count) {
  if (!Need(count, 1, pos_, "a block of bytes")) return {};
  std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                bytes_.begin() + static_cast<std::ptrdiff_t>(pos_ + count));
  pos_ += count;
  return out;
}

void ArchiveReader::Skip(std::size_t count) {
  // A short skip fails the archive and leaves pos_ where it was.
  if (Need(count, 1, pos_, "skipped bytes")) pos_ += count;
}

}  // namespace orv::storage
