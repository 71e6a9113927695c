#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace orv::test {

using Bytes = std::vector<std::uint8_t>;

// "EB 92 55" -> {0xEB, 0x92, 0x55}; spaces are ignored.
Bytes Hex(const std::string& text);
// {0xEB, 0x92} -> "EB 92", for readable failure messages.
std::string ToHex(const Bytes& bytes);

// Reads a whole file; empty when it cannot be read.
Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

}  // namespace orv::test
