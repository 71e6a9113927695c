// Damaged settings files: the input's first two bytes choose where to cut a valid file of the
// newest version and the rest replaces everything after the cut, so that every field is reached
// with hostile bytes. Reading must never crash; whatever was read must write and read back
// unchanged; the JSON dump must hold no raw control characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "analysis/DateTime.h"
#include "sensors/SensorCatalogue.h"
#include "settings/Settings.h"
#include "settings/SettingsJson.h"
#include "storage/JsonWriter.h"

namespace {

using orv::settings::CSettings;

void Check(bool condition) {
  if (!condition) std::abort();
}

CSettings Fresh() {
  static const orv::sensors::SensorCatalogue catalogue = orv::sensors::BuildSensorCatalogue(6);
  return CSettings("/fuzz/", catalogue, orv::analysis::DateTime{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> valid = Fresh().ToBytes();
  // The slower checks run for a share of the inputs so that many inputs fit the test's time;
  // the first input (a crash file run on its own) gets every check.
  static unsigned calls = 0;
  const unsigned call = calls++;
  if (size < 2) return 0;
  const std::size_t cut = (std::size_t{data[0]} | std::size_t{data[1]} << 8) % (valid.size() + 1);
  std::vector<std::uint8_t> file(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(cut));
  file.insert(file.end(), data + 2, data + size);

  CSettings settings = Fresh();
  if (settings.FromBytes(file).ok()) Check(settings.fileVersion() > 0.0);

  if (call % 8 == 0) {
    const std::vector<std::uint8_t> written = settings.ToBytes();
    CSettings back = Fresh();
    Check(back.FromBytes(written).ok());
    Check(back.ToBytes() == written);
  }
  if (call % 64 == 0) {
    for (const char c : orv::settings::SettingsToJson(settings)) {
      Check(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
    }
  }
  return 0;
}
