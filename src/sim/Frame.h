#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::sim {

using Bytes = std::vector<std::uint8_t>;

// Low 8 bits of the sum of bytes [0, end): the check byte every checked device frame ends with.
[[nodiscard]] std::uint8_t Checksum(const Bytes& bytes, std::size_t end);
[[nodiscard]] inline std::uint8_t Checksum(const Bytes& bytes) {
  return Checksum(bytes, bytes.size());
}

void PutBe16(Bytes& out, std::size_t at, unsigned value);
void PutBe24(Bytes& out, std::size_t at, unsigned value);
void PutBe32(Bytes& out, std::size_t at, std::uint32_t value);
[[nodiscard]] unsigned GetBe16(const Bytes& in, std::size_t at);
[[nodiscard]] unsigned GetBe24(const Bytes& in, std::size_t at);
[[nodiscard]] std::uint32_t GetBe32(const Bytes& in, std::size_t at);
// The n bytes at `at` as a byte string (device texts stay in their code page).
[[nodiscard]] std::string TextAt(const Bytes& in, std::size_t at, std::size_t n);

// One frame a device puts on the line. checksumAt is the index of its check byte, or -1 when the
// frame carries none; the fault injector needs it to spoil exactly that byte.
struct Frame {
  Bytes bytes;
  int checksumAt = -1;
  std::string what;  // short label for traces: "logger status", "repeater reply", ...
};

// Appends the check byte over everything before it and records where it sits.
[[nodiscard]] Frame Checked(Bytes bytes, std::string what);
[[nodiscard]] Frame Unchecked(Bytes bytes, std::string what);

}  // namespace orv::sim
