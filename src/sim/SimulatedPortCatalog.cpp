/*
 * Numbers the simulated lines for a port table. Paths get numbers in the order they are first
 * seen, and those numbers never change. Presence is asked of the serial port on every query.
 */
#include "sim/SimulatedPortCatalog.h"

#include <algorithm>

namespace orv::sim {

std::vector<platform::PortEntry> SimulatedPortCatalog::Enumerate() {
  // Numbers any new paths before listing, so every plugged line appears.
  for (const std::string& path : port_.DevicePaths()) NumberOf(path);
  std::vector<platform::PortEntry> out;
  for (std::size_t i = 0; i < numbered_.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    if (!Exists(number)) continue;
    auto d = drivers_.find(numbered_[i]);
    out.push_back({number, numbered_[i], d == drivers_.end() ? "sim" : d->second});
  }
  return out;
}

std::string SimulatedPortCatalog::PathOf(int number) const {
  // Numbers start at 1, and an out-of-range number gives an empty path, which Exists treats as
  // absent.
  if (number < 1 || number > static_cast<int>(numbered_.size())) return {};
  return numbered_[static_cast<std::size_t>(number) - 1];
}

int SimulatedPortCatalog::NumberOf(const std::string& path) {
  auto it = std::find(numbered_.begin(), numbered_.end(), path);
  if (it != numbered_.end()) return static_cast<int>(it - numbered_.begin()) + 1;
  // Only 255 paths are numbered; a further path gets 0 and is never listed.
  if (numbered_.size() >= 255) return 0;
  numbered_.push_back(path);
  return static_cast<int>(numbered_.size());
}

bool SimulatedPortCatalog::Exists(int number) const {
  const std::string path = PathOf(number);
  if (path.empty()) return false;
  const std::vector<std::string> present = port_.DevicePaths();
  return std::find(present.begin(), present.end(), path) != present.end();
}

}  // namespace orv::sim
