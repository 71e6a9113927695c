/*
 * Appends fields to bytes_ in the layout the header describes, each typed write ending in
 * WriteLittleEndian. A text or count beyond 32 bits sets status_ once and writes nothing for that
 * field.
 */
#include "storage/ArchiveWriter.h"

#include <limits>

#include "storage/Cp1252.h"

namespace orv::storage {

void ArchiveWriter::WriteLittleEndian(std::uint64_t v, int size) {
  // Least significant byte first: 0x1234 with size 2 appends 34 12.
  for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ArchiveWriter::WriteText(std::string_view utf8) { WriteTextBytes(Utf8ToCp1252(utf8)); }

void ArchiveWriter::WriteTextBytes(std::string_view cp1252) {
  const std::size_t length = cp1252.size();
  if (length > std::numeric_limits<std::uint32_t>::max()) {
    if (status_.ok()) status_ = platform::Status::Error("text too long for an archive");
    return;
  }
  // A text of 300 bytes gives FF, then 2C 01. Exactly 255 needs the escape too, because a lone
  // 0xFF byte would read as the escape.
  if (length < 0xFF) {
    WriteU8(static_cast<std::uint8_t>(length));
  } else if (length < 0xFFFF) {
    WriteU8(0xFF);
    WriteU16(static_cast<std::uint16_t>(length));
  } else {
    WriteU8(0xFF);
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(length));
  }
  bytes_.insert(bytes_.end(), cp1252.begin(), cp1252.end());
}

void ArchiveWriter::WriteCount(std::size_t count) {
  if (count > std::numeric_limits<std::uint32_t>::max()) {
    if (status_.ok()) status_ = platform::Status::Error("count too large for an archive");
    return;
  }
  if (count < 0xFFFF) {
    WriteU16(static_cast<std::uint16_t>(count));
  } else {
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(count));
  }
}

void ArchiveWriter::WriteDateTime(const analysis::DateTime& dt) {
  // The cast keeps the bit pattern of negative ticks, which ArchiveReader rebuilds from the two
  // halves.
  const auto ticks = static_cast<std::uint64_t>(dt.ticks);
  WriteI32(dt.status);
  WriteU32(static_cast<std::uint32_t>(ticks >> 32));
  WriteU32(static_cast<std::uint32_t>(ticks));
}

void ArchiveWriter::WriteFloatArray(std::span<const float> values) {
  WriteCount(values.size());
  // No floats follow a refused count, and none follow once any earlier field has failed.
  if (!ok()) return;
  for (float v : values) WriteFloat(v);
}

void ArchiveWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  // No length goes first; the reader must know the size and pass it to ReadBytes.
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace orv::storage
