/*
 * Converts between hex text and byte vectors for tests, and reads and writes whole files in binary
 * mode.
 */
#include "support/Bytes.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace orv::test {

Bytes Hex(const std::string& text) {
  Bytes out;
  int nibbles = 0;
  unsigned value = 0;
  for (char c : text) {
    // Only spaces are skipped, so digits pair across them ("E B" gives EB), and any other
    // character, tabs included, throws.
    if (c == ' ') continue;
    unsigned v;
    if (c >= '0' && c <= '9') v = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f') v = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') v = static_cast<unsigned>(c - 'A' + 10);
    else throw std::invalid_argument("bad hex digit in: " + text);
    value = (value << 4) | v;
    if (++nibbles == 2) {
      out.push_back(static_cast<std::uint8_t>(value));
      nibbles = 0;
      value = 0;
    }
  }
  // A lone trailing digit throws; an empty string gives an empty vector.
  if (nibbles != 0) throw std::invalid_argument("odd number of hex digits in: " + text);
  return out;
}

std::string ToHex(const Bytes& bytes) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Two uppercase digits plus the terminator fit in buf[4].
    std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
    if (i != 0) out += ' ';
    out += buf;
  }
  return out;
}

Bytes ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream bad, so that case throws here too.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace orv::test
