/*
 * Numbers serial device paths from 1 to 255 for the life of the catalog. Enumerate asks the lister
 * for the system's ports and sorts them by NaturalLess on their paths. It then gives each unseen
 * path the next free number through NumberOf and records its driver name. Finally it returns, in
 * number order, every numbered path whose node stat still finds. numbered_ only grows, so a path
 * keeps its number. Paths numbered by NumberOf from elsewhere are listed too, with an empty driver
 * name unless the lister reported them.
 */
#include "gui/platform/QtPortCatalog.h"

#include <sys/stat.h>

#include <QSerialPortInfo>
#include <algorithm>
#include <cctype>

namespace orv::gui {
namespace {
// Once this many paths are numbered, NumberOf returns 0 for any new path.
constexpr std::size_t kMaxPorts = 255;
}  // namespace

// Delegates so that both constructors keep the lister in lister_ the same way.
QtPortCatalog::QtPortCatalog() : QtPortCatalog(&QtPortCatalog::SystemPorts) {}

QtPortCatalog::QtPortCatalog(SystemLister lister) : lister_(std::move(lister)) {}

std::vector<platform::PortEntry> QtPortCatalog::SystemPorts() {
  std::vector<platform::PortEntry> out;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    QStringList names;
    for (const QString& part : {info.description(), info.manufacturer(), info.portName()}) {
      if (!part.isEmpty()) names << part;
    }
    // The number is left 0 here; Enumerate builds its own entries with catalog numbers. The driver
    // name joins the non-empty parts with " / ".
    out.push_back(
        {0, info.systemLocation().toStdString(), names.join(QStringLiteral(" / ")).toStdString()});
  }
  return out;
}

// Walks both strings together. Matching digit runs compare as numbers, everything else byte by
// byte. Example: "ttyUSB9" against "ttyUSB10" agree up to the runs "9" and "10", which differ in
// length (1 < 2), so the result is true.
bool QtPortCatalog::NaturalLess(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
    const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
    if (da && db) {
      std::size_t ei = i;
      std::size_t ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])) != 0) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])) != 0) ++ej;
      // Compare without leading zeros: first by length, then digit by digit.
      std::size_t si = i;
      // Stripping stops one digit short of the run's end, so "000" keeps a single "0". "007" and
      // "7" therefore compare equal.
      std::size_t sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // With leading zeros gone, the shorter run is the smaller number.
      if (ei - si != ej - sj) return ei - si < ej - sj;
      const int c = a.compare(si, ei - si, b, sj, ej - sj);
      if (c != 0) return c < 0;
      i = ei;
      j = ej;
      continue;
    }
    // A digit against a non-digit, or two non-digits, compares as unsigned bytes.
    if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  // When one string runs out, the one with less left is smaller, so a prefix sorts first. Two
  // equal strings give false.
  return a.size() - i < b.size() - j;
}

std::vector<platform::PortEntry> QtPortCatalog::Enumerate() {
  std::vector<platform::PortEntry> system = lister_();
  // The sort makes first-time numbers follow natural path order: ttyS2 gets its number before
  // ttyS10.
  std::sort(system.begin(), system.end(),
            [](const platform::PortEntry& x, const platform::PortEntry& y) {
              return NaturalLess(x.path, y.path);
            });
  for (const platform::PortEntry& entry : system) {
    // An empty path can never be numbered, since NumberOf returns 0 for it.
    if (entry.path.empty()) continue;
    // A full catalog returns 0, and the path then gets neither a number nor a driver name.
    if (NumberOf(entry.path) != 0) driverNames_[entry.path] = entry.driverName;
  }
  std::vector<platform::PortEntry> out;
  // Walking numbered_ yields the entries in number order, and it includes paths the lister no
  // longer reports.
  for (std::size_t i = 0; i < numbered_.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // Numbered paths whose node is gone are left out but keep their numbers.
    if (!Exists(number)) continue;
    auto name = driverNames_.find(numbered_[i]);
    out.push_back(
        {number, numbered_[i], name == driverNames_.end() ? std::string() : name->second});
  }
  return out;
}

std::string QtPortCatalog::PathOf(int number) const {
  // An out-of-range number gives an empty path, which Exists reads as gone.
  if (number < 1 || number > static_cast<int>(numbered_.size())) return {};
  return numbered_[static_cast<std::size_t>(number) - 1];
}

int QtPortCatalog::NumberOf(const std::string& path) {
  if (path.empty()) return 0;
  auto it = std::find(numbered_.begin(), numbered_.end(), path);
  if (it != numbered_.end()) return static_cast<int>(it - numbered_.begin()) + 1;
  // At 255 entries a new path is refused, while paths already known still return their numbers.
  if (numbered_.size() >= kMaxPorts) return 0;
  numbered_.push_back(path);
  return static_cast<int>(numbered_.size());
}

bool QtPortCatalog::Exists(int number) const {
  const std::string path = PathOf(number);
  if (path.empty()) return false;
  // stat follows links, so a link whose device went away counts as gone.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace orv::gui
