#pragma once

#include <bitset>
#include <string>

#include "platform/PortCatalog.h"

namespace orv::link {

// Which port numbers the scan may try. Ports whose driver or description name
// says Bluetooth ("btport", "porte", an rfcomm device) are left alone, unless a
// name of the same number also says "vcp" (a virtual COM port that is a real
// device link).
class PortTables {
 public:
  static constexpr int kPortCount = 256;

  explicit PortTables(platform::PortCatalog& catalog) : catalog_(catalog) {}

  // Rebuilds both tables from what the catalogue reports now.
  void Refresh();

  [[nodiscard]] bool IsExcluded(int number) const {
    return InRange(number) && excluded_[Index(number)];
  }
  [[nodiscard]] bool IsVirtual(int number) const {
    return InRange(number) && virtual_[Index(number)];
  }
  // The port probe: false outside 0..255 and for excluded ports that are not
  // virtual; otherwise whether the device exists now.
  [[nodiscard]] bool PortExists(int number) const;
  [[nodiscard]] std::string PathOf(int number) const { return catalog_.PathOf(number); }
  // Makes an extra device path known (a --port argument, a simulator); returns
  // its number, 0 when the table is full.
  int AddPath(const std::string& path) { return catalog_.NumberOf(path); }

  // Classification of one catalogue entry by its names.
  [[nodiscard]] static bool NamesVirtual(const platform::PortEntry& entry);
  [[nodiscard]] static bool NamesBluetooth(const platform::PortEntry& entry);

 private:
  static bool InRange(int n) { return n >= 0 && n < kPortCount; }
  static std::size_t Index(int n) { return static_cast<std::size_t>(n); }

  platform::PortCatalog& catalog_;
  std::bitset<kPortCount> excluded_;
  std::bitset<kPortCount> virtual_;
};

}  // namespace orv::link
