/*
 * Builds and reads device frame bytes: the modulo-256 check byte, big-endian 16-, 24- and 32-bit
 * fields at fixed offsets, and raw text slices. Checked and Unchecked wrap bytes in a Frame that
 * records where the check byte sits.
 */
#include "sim/Frame.h"

#include <utility>

namespace orv::sim {

std::uint8_t Checksum(const Bytes& bytes, std::size_t end) {
  unsigned sum = 0;
  // Sums only up to the shorter of end and the buffer; {0xEB, 0x92, 0x01} sums to 0x17E, giving
  // 0x7E.
  for (std::size_t i = 0; i < end && i < bytes.size(); ++i) sum += bytes[i];
  return static_cast<std::uint8_t>(sum & 0xFFu);
}

void PutBe16(Bytes& out, std::size_t at, unsigned value) {
  // at() makes a write past the already sized buffer throw instead of growing it; bits of value
  // above 16 are dropped.
  out.at(at) = static_cast<std::uint8_t>(value >> 8);
  out.at(at + 1) = static_cast<std::uint8_t>(value);
}

void PutBe24(Bytes& out, std::size_t at, unsigned value) {
  out.at(at) = static_cast<std::uint8_t>(value >> 16);
  out.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
  out.at(at + 2) = static_cast<std::uint8_t>(value);
}

void PutBe32(Bytes& out, std::size_t at, std::uint32_t value) {
  PutBe16(out, at, value >> 16);
  PutBe16(out, at + 2, value & 0xFFFFu);
}

unsigned GetBe16(const Bytes& in, std::size_t at) {
  return (static_cast<unsigned>(in.at(at)) << 8) | in.at(at + 1);
}

unsigned GetBe24(const Bytes& in, std::size_t at) {
  return (static_cast<unsigned>(in.at(at)) << 16) | GetBe16(in, at + 1);
}

std::uint32_t GetBe32(const Bytes& in, std::size_t at) {
  return (static_cast<std::uint32_t>(GetBe16(in, at)) << 16) | GetBe16(in, at + 2);
}

Frame Checked(Bytes bytes, std::string what) {
  const std::uint8_t sum = Checksum(bytes);
  bytes.push_back(sum);
  const int at = static_cast<int>(bytes.size()) - 1;
  return Frame{std::move(bytes), at, std::move(what)};
}

Frame Unchecked(Bytes bytes, std::string what) {
  return Frame{std::move(bytes), -1, std::move(what)};
}

std::string TextAt(const Bytes& in, std::size_t at, std::size_t n) {
  // The caller must keep at + n within the buffer.
  return std::string(in.begin() + static_cast<std::ptrdiff_t>(at),
                     in.begin() + static_cast<std::ptrdiff_t>(at + n));
}

}  // namespace orv::sim
