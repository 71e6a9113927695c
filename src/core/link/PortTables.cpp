/*
 * Keeps two 256-bit tables of port numbers, which Refresh builds from the names the catalogue
 * reports. PortExists consults both tables before asking the catalogue. Both tables start empty,
 * so no port is excluded until Refresh has run.
 */
#include "link/PortTables.h"

#include <algorithm>
#include <cctype>

namespace orv::link {
namespace {

// Characters pass through unsigned char, so tolower gets a valid argument for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

}  // namespace

bool PortTables::NamesVirtual(const platform::PortEntry& entry) {
  return Contains(Lower(entry.driverName), "vcp");
}

bool PortTables::NamesBluetooth(const platform::PortEntry& entry) {
  const std::string name = Lower(entry.driverName);
  // The path is checked too, for rfcomm devices whose driver name does not say so.
  return Contains(name, "btport") || Contains(name, "porte") || Contains(name, "rfcomm") ||
         Contains(Lower(entry.path), "rfcomm");
}

void PortTables::Refresh() {
  // Both tables are cleared first, so ports the catalogue no longer lists lose their marks.
  excluded_.reset();
  virtual_.reset();
  for (const platform::PortEntry& entry : catalog_.Enumerate()) {
    if (!InRange(entry.number)) continue;
    // The vcp test runs first, so an entry whose name matches both is marked only virtual.
    if (NamesVirtual(entry)) {
      virtual_.set(Index(entry.number));
    } else if (NamesBluetooth(entry)) {
      excluded_.set(Index(entry.number));
    }
  }
}

bool PortTables::PortExists(int number) const {
  if (!InRange(number)) return false;
  if (excluded_[Index(number)] && !virtual_[Index(number)]) return false;
  return catalog_.Exists(number);
}

}  // namespace orv::link
