/*
 * Keeps up to 15 user-defined sensor slots. Each slot maps a base reading to a new quantity
 * through a slope and intercept, and it derives the raw line the converter applies to ten-bit
 * codes. SetSlot stores the dialog's inputs. ComputeSlot derives the slope and intercept from the
 * two value pairs and then the raw line, while ComputeAll rebuilds only the raw lines from the
 * stored slope and intercept. The file holds neither raw lines nor base codes, so Load and Open
 * call ComputeAll after reading, and Save recomputes every defined slot before writing.
 * ConversionLines hands the raw lines to the converter.
 */
#include "sensors/SensorsDefinition.h"

#include <algorithm>
#include <cmath>

#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"
#include "storage/Cp1252.h"
#include "storage/FileIo.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;

constexpr std::uint8_t kSymbolCodes[CSensorsDefinition::kSymbolCount] = {0,  1,  4,  8,
                                                                         16, 32, 64, 128};
constexpr const char* kSymbolNames[CSensorsDefinition::kSymbolCount] = {"EXT", "°C", "°F", "%RH",
                                                                        "pH",  "mS", "V",  "mA"};

// 1/883 scaled by 1000: one count of a ten-bit external reading at full scale.
constexpr double kFullScaleFactor = 1.1325028312570782;

// Texts are limited in characters; the file holds one byte per character.
std::string Limit(const std::string& text, std::size_t characters) {
  // Cuts to a length counted in CP1252 characters, so each stored byte is one character.
  return storage::CutToCp1252Length(text, characters);
}

std::uint16_t BaseCode(double value, double offset, double gain) {
  // Inverts the base type's catalogue line, truncating toward zero. A zero gain gives a non-finite
  // code, which becomes 0. Any other result is clamped to 0 to 65535.
  const double code = std::trunc((value - offset) / gain);
  if (!std::isfinite(code)) return 0;
  return static_cast<std::uint16_t>(std::clamp(code, 0.0, 65535.0));
}

}  // namespace

CSensorsDefinition::CSensorsDefinition() : catalogue_(BuildSensorCatalogue(6)) {}

std::uint8_t CSensorsDefinition::CodeByteForSymbol(std::uint8_t symbol) {
  // A symbol index of 8 or more has code byte 0.
  return symbol < kSymbolCount ? kSymbolCodes[symbol] : 0;
}

const char* CSensorsDefinition::SymbolName(std::uint8_t symbol) {
  return symbol < kSymbolCount ? kSymbolNames[symbol] : kSymbolNames[0];
}

// Does no bounds check; every caller checks slot first.
void CSensorsDefinition::ResetSlot(std::uint8_t slot) { slots_[slot] = Slot{}; }

std::uint8_t CSensorsDefinition::AddSlot(const std::string& name) {
  // Takes the lowest free slot. It only names and marks the slot; no line is computed until
  // ComputeSlot.
  for (std::uint8_t s = 0; s < kUserSlotCount; ++s) {
    if (defined_[s]) continue;
    ResetSlot(s);
    slots_[s].name = Limit(name, kNameLimit);
    defined_[s] = true;
    return s;
  }
  return kNoUserSlot;
}

void CSensorsDefinition::RemoveSlot(std::uint8_t slot) {
  if (slot >= kUserSlotCount) return;
  ResetSlot(slot);
  defined_[slot] = false;
}

void CSensorsDefinition::SetSlot(std::uint8_t slot, const SlotValues& v) {
  if (slot >= kUserSlotCount) return;
  Slot& s = slots_[slot];
  s.name = Limit(v.name, kNameLimit);
  s.unit = Limit(v.unit, kUnitLimit);
  s.baseType = v.baseType;
  s.baseValue1 = v.baseValue1;
  s.baseValue2 = v.baseValue2;
  s.newValue1 = v.newValue1;
  s.newValue2 = v.newValue2;
  s.openText = Limit(v.openText, kStateTextLimit);
  s.closeText = Limit(v.closeText, kStateTextLimit);
  // An out-of-range symbol is stored as 0, so codeByte always matches a listed symbol. SetSlot
  // changes neither defined_ nor any derived line.
  s.symbol = v.symbol < kSymbolCount ? v.symbol : 0;
  s.codeByte = CodeByteForSymbol(s.symbol);
}

void CSensorsDefinition::ComputeSlot(std::uint8_t slot) {
  if (slot >= kUserSlotCount) return;
  Slot& s = slots_[slot];
  // Equal base values define no line; the slot keeps the line it had.
  if (s.baseValue2 != s.baseValue1) {
    // For example, base 4 to 20 mA mapped to 0 to 100 gives slope 100/16 = 6.25 and intercept 0 -
    // 6.25 × 4 = -25.
    s.slope = (s.newValue2 - s.newValue1) / (s.baseValue2 - s.baseValue1);
    s.intercept = s.newValue1 - s.slope * s.baseValue1;
  }
  ComputeRawLine(slot);
}

void CSensorsDefinition::ComputeAll() {
  for (std::uint8_t s = 0; s < kUserSlotCount; ++s) {
    if (defined_[s]) ComputeRawLine(s);
  }
}

void CSensorsDefinition::ComputeRawLine(std::uint8_t slot) {
  Slot& s = slots_[slot];
  const double k = s.slope;
  const double b = s.intercept;
  const bool analog = s.baseType == st::kCurrent || s.baseType == st::kVoltage10;
  // The new quantity at the base's full scale (20 mA, 10 V; the contact's closed state).
  const double top = s.baseType == st::kCurrent     ? b + 20.0 * k
                     : s.baseType == st::kVoltage10 ? b + 10.0 * k
                                                    : 1.0;
  const double span = top - b;
  const double magnitude = std::fabs(span);
  // Keep about four significant digits of the gain per raw count.
  const double scale = magnitude < 10.0     ? 1000.0
                       : magnitude < 100.0  ? 100.0
                       : magnitude < 1000.0 ? 10.0
                                            : 1.0;
  s.rawOffset = b;
  // The span per count of 883, rounded at that scale. For example, 125 × 10 × 1.1325 + 0.5 =
  // 1416.13, which truncates to 1416, and 1416/10 × 0.001 = 0.1416, close to 125/883.
  s.rawGain = std::trunc(magnitude * scale * kFullScaleFactor + 0.5) / scale * 0.001;
  // The magnitude lost the sign, so a falling line gets a negative gain.
  if (k < 0) s.rawGain = -s.rawGain;
  if (analog) {
    const CatalogueEntry& base = catalogue_[s.baseType];
    s.firstBaseCode = BaseCode(s.baseValue1, base.offset, base.gain);
    s.secondBaseCode = BaseCode(s.baseValue2, base.offset, base.gain);
  } else {
    // A contact base has the fixed codes 0 (open) and 1.
    s.firstBaseCode = 0;
    s.secondBaseCode = 1;
  }
}

UserSensorLines CSensorsDefinition::ConversionLines() const {
  UserSensorLines lines{};
  for (std::size_t s = 0; s < lines.size(); ++s) {
    // Slot s becomes the line of type 200 + s.
    lines[s] = {defined_[s], slots_[s].rawOffset, slots_[s].rawGain};
  }
  return lines;
}

double CSensorsDefinition::MapBaseValue(std::uint8_t slot, double baseValue) const {
  // Undefined slots, and slot numbers of 15 or more, pass the base value through unchanged.
  if (!IsDefined(slot)) return baseValue;
  return slots_[slot].slope * baseValue + slots_[slot].intercept;
}

std::vector<std::uint8_t> CSensorsDefinition::ToBytes() const {
  storage::ArchiveWriter w;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    w.WriteBool32(defined_[i]);
    if (!defined_[i]) continue;
    const Slot& s = slots_[i];
    w.WriteText(s.name);
    w.WriteText(s.unit);
    // The symbol goes in the top three bits and the base type in the low five. A base type above
    // 31 would lose its upper bits.
    w.WriteU8(static_cast<std::uint8_t>((s.symbol << 5) | (s.baseType & 0x1F)));
    w.WriteDouble(s.newValue1);
    w.WriteDouble(s.newValue2);
    w.WriteDouble(s.baseValue1);
    w.WriteDouble(s.baseValue2);
    w.WriteDouble(s.slope);
    w.WriteDouble(s.intercept);
    w.WriteText(s.openText);
    w.WriteText(s.closeText);
  }
  return w.TakeBytes();
}

platform::Status CSensorsDefinition::FromBytes(std::span<const std::uint8_t> bytes) {
  storage::ArchiveReader in(bytes);
  std::array<bool, kUserSlotCount> defined{};
  std::array<Slot, kUserSlotCount> slots{};
  // Reads into local arrays and stops at the first reader failure, so a bad file never leaves a
  // half-read state in the members.
  for (std::size_t i = 0; in.ok() && i < slots.size(); ++i) {
    defined[i] = in.ReadBool32();
    if (!defined[i]) continue;
    Slot& s = slots[i];
    s.name = in.ReadText();
    s.unit = in.ReadText();
    const std::uint8_t combined = in.ReadU8();
    s.symbol = static_cast<std::uint8_t>(combined >> 5);
    s.baseType = static_cast<std::uint8_t>(combined & 0x1F);
    s.codeByte = CodeByteForSymbol(s.symbol);
    s.newValue1 = in.ReadDouble();
    s.newValue2 = in.ReadDouble();
    s.baseValue1 = in.ReadDouble();
    s.baseValue2 = in.ReadDouble();
    s.slope = in.ReadDouble();
    s.intercept = in.ReadDouble();
    s.openText = in.ReadText();
    s.closeText = in.ReadText();
  }
  // Any failure clears every slot rather than keeping the ones held before.
  if (in.failed()) {
    defined_.fill(false);
    slots_.fill(Slot{});
    return platform::Status::Error(kCrashPrefix + in.error(), path_);
  }
  defined_ = defined;
  slots_ = slots;
  return {};
}

platform::Status CSensorsDefinition::Load() {
  const storage::FileReadResult file = storage::ReadWholeFile(path_);
  if (!file.status.ok()) {
    // An unreadable file also clears every slot.
    defined_.fill(false);
    slots_.fill(Slot{});
    return file.status;
  }
  platform::Status st = FromBytes(file.bytes);
  ComputeAll();  // the file holds no raw lines; readings need them at once
  return st;
}

platform::Status CSensorsDefinition::Open(const std::string& path, storage::FileSystem& fs) {
  path_ = path;
  // Starts from all-undefined, so a missing file is written out empty by Save.
  defined_.fill(false);
  slots_.fill(Slot{});
  const storage::FileReadResult file = storage::ReadWholeFile(path_);
  if (file.missing) return Save(fs);
  platform::Status st = file.status.ok() ? FromBytes(file.bytes) : file.status;
  ComputeAll();
  return st;
}

platform::Status CSensorsDefinition::Save(storage::FileSystem& fs) {
  for (std::uint8_t s = 0; s < kUserSlotCount; ++s) {
    // ComputeSlot rederives the slope and intercept from the stored value pairs, not only the raw
    // line.
    if (defined_[s]) ComputeSlot(s);
  }
  const std::vector<std::uint8_t> bytes = ToBytes();
  const platform::Status st = storage::WriteFileAtomically(path_, bytes, fs);
  if (!st.ok()) return platform::Status::Error(kCrashPrefix + st.message(), path_);
  return st;
}

}  // namespace orv::sensors
