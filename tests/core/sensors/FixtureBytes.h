#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace orv::sensors::test {

// Builds file fixtures field by field, independently of the program's archive writer:
// little-endian numbers and short texts behind a one-byte length.
class FixtureBytes {
 public:
  FixtureBytes& U8(std::uint8_t v) {
    bytes_.push_back(v);
    return *this;
  }
  FixtureBytes& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  FixtureBytes& F32(float v) { return U32(std::bit_cast<std::uint32_t>(v)); }
  FixtureBytes& F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  // Texts of this program's fixtures are short; raw holds Windows-1252 bytes.
  FixtureBytes& Text(const std::string& raw) {
    bytes_.push_back(static_cast<std::uint8_t>(raw.size()));
    bytes_.insert(bytes_.end(), raw.begin(), raw.end());
    return *this;
  }
  [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  [[nodiscard]] std::vector<std::uint8_t> Cut(std::size_t drop) const {
    return {bytes_.begin(), bytes_.end() - static_cast<std::ptrdiff_t>(drop)};
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace orv::sensors::test
