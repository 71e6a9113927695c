#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Status.h"
#include "sensors/ConversionInputs.h"
#include "sensors/SensorCatalogue.h"
#include "sensors/SensorTypes.h"
#include "storage/FileSystem.h"

namespace orv::sensors {

// Up to 15 sensors of the user's own, each a straight line over one of three base inputs
// (external contact, current, 0-10 V voltage). Kept in "Defined Sensors.ds".
class CSensorsDefinition {
 public:
  static constexpr const char* kFileName = "Defined Sensors.ds";
  static constexpr const char* kCrashPrefix = "user define sensor serialize crash : ";
  static constexpr std::size_t kNameLimit = 11;
  static constexpr std::size_t kUnitLimit = 3;
  static constexpr std::size_t kStateTextLimit = 5;
  static constexpr int kSymbolCount = 8;

  struct Slot {
    std::string name = "Empty";
    std::string unit;
    std::uint8_t baseType = 0;  // 5, 6 or 7 once defined
    double baseValue1 = 0.0;
    double baseValue2 = 0.0;
    double newValue1 = 0.0;
    double newValue2 = 0.0;
    double slope = 1.0;      // k: new value = k * base value + b
    double intercept = 0.0;  // b
    std::string openText;
    std::string closeText;
    std::uint8_t codeByte = 0;  // follows from the symbol
    std::uint8_t symbol = 0;    // 0 to 7
    double rawOffset = 0.0;     // reading = rawGain * raw + rawOffset
    double rawGain = 0.0;
    std::uint16_t firstBaseCode = 0;
    std::uint16_t secondBaseCode = 0;
    friend bool operator==(const Slot&, const Slot&) = default;
  };

  // What SetSlot stores, as the dialog gathers it.
  struct SlotValues {
    std::string name;
    std::string unit;
    std::uint8_t baseType = 0;
    double baseValue1 = 0.0;
    double baseValue2 = 0.0;
    double newValue1 = 0.0;
    double newValue2 = 0.0;
    std::string openText;
    std::string closeText;
    std::uint8_t symbol = 0;
  };

  // All slots undefined; the catalogue of firmware 6 supplies the base coefficients.
  CSensorsDefinition();

  // What the program does at start: remember the file, read it when it exists (then
  // ComputeAll), otherwise write a new one.
  platform::Status Open(const std::string& path,
                        storage::FileSystem& fs = storage::FileSystem::Posix());
  // Reads path(); an unreadable file leaves every slot undefined.
  platform::Status Load();
  // Recomputes each defined slot and writes path() safely.
  platform::Status Save(storage::FileSystem& fs = storage::FileSystem::Posix());
  [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;
  platform::Status FromBytes(std::span<const std::uint8_t> bytes);

  // The first undefined slot, named and cleared; kNoUserSlot when all 15 are defined.
  std::uint8_t AddSlot(const std::string& name);
  void RemoveSlot(std::uint8_t slot);
  void SetSlot(std::uint8_t slot, const SlotValues& values);
  // Slope and intercept from the two value pairs, then the raw line and the base codes.
  void ComputeSlot(std::uint8_t slot);
  // The raw lines and base codes of every defined slot from its stored slope and intercept.
  void ComputeAll();

  [[nodiscard]] bool IsDefined(std::uint8_t slot) const {
    return slot < kUserSlotCount && defined_[slot];
  }
  [[nodiscard]] const Slot& slot(std::uint8_t slot) const { return slots_.at(slot); }
  // The lines ConvertRaw applies to types 200 to 214.
  [[nodiscard]] UserSensorLines ConversionLines() const;
  // A base reading mapped onto the slot's quantity (a logger set up with this slot).
  [[nodiscard]] double MapBaseValue(std::uint8_t slot, double baseValue) const;

  // Base codes come from the catalogue's ten-bit coefficients of the base type.
  void SetCatalogue(const SensorCatalogue& catalogue) { catalogue_ = catalogue; }
  [[nodiscard]] const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

  [[nodiscard]] static std::uint8_t CodeByteForSymbol(std::uint8_t symbol);
  // "EXT", "°C", "°F", "%RH", "pH", "mS", "V", "mA".
  [[nodiscard]] static const char* SymbolName(std::uint8_t symbol);

 private:
  void ResetSlot(std::uint8_t slot);
  void ComputeRawLine(std::uint8_t slot);

  std::string path_;
  std::array<bool, kUserSlotCount> defined_{};
  std::array<Slot, kUserSlotCount> slots_{};
  SensorCatalogue catalogue_;
};

}  // namespace orv::sensors
