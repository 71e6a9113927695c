#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Status.h"
#include "sensors/ConversionInputs.h"
#include "sensors/SensorTypes.h"
#include "storage/FileSystem.h"

namespace orv::sensors {

// The program's calibration store: per logger serial number a gain and an offset per sensor
// type (applied when eight-bit readings are converted) and the logger's user-defined sensor
// slot; per type the range the calibration dialog offers. Kept in "Calibration.inf".
class CSensorCalibration {
 public:
  static constexpr std::size_t kMaxRecords = 500;
  static constexpr std::uint8_t kAllTypes = 255;
  static constexpr const char* kFileName = "Calibration.inf";
  static constexpr const char* kHeader = "SensorCalibration 1.3";
  // Prefix of the diagnostic line formed when the file cannot be read or written.
  static constexpr const char* kCrashPrefix = "Sensor calibration serialize crash : ";

  struct Record {
    std::uint32_t serialNumber = 0;
    std::uint8_t flagByte = kNoUserSlot;  // the logger's user-defined sensor slot, 255 none
    CalibrationCoefficients coefficients;
    friend bool operator==(const Record&, const Record&) = default;
  };

  struct TypeRange {
    float low = 0.0F;
    float high = 0.0F;
    float third = 1.0F;  // stored and restored; nothing reads it
    float fourth = 0.0F;
    friend bool operator==(const TypeRange&, const TypeRange&) = default;
  };

  // Record 0 for serial number 0 and every default range; no file yet.
  CSensorCalibration();

  // What the program does at start: remember the file, read it when it exists, otherwise
  // write a new one. A file that exists but cannot be read leaves the defaults.
  platform::Status Open(const std::string& path,
                        storage::FileSystem& fs = storage::FileSystem::Posix());
  // Reads the file at path(); on failure the store is left exactly as it was.
  platform::Status Load();
  // Writes the store to path() safely; a failed write leaves the old file intact.
  [[nodiscard]] platform::Status Save(storage::FileSystem& fs = storage::FileSystem::Posix()) const;

  // The file's contents, as the format describes.
  [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;
  platform::Status FromBytes(std::span<const std::uint8_t> bytes);

  // The record of this logger, appended when new. With the store full, every new serial
  // number shares the last record. References stay valid: records are never removed and
  // room for all of them is reserved up front.
  Record& RecordFor(std::uint32_t serialNumber);
  [[nodiscard]] const std::vector<Record>& records() const { return records_; }

  [[nodiscard]] const TypeRange& Range(std::uint8_t type) const { return ranges_.at(type); }
  TypeRange& Range(std::uint8_t type) { return ranges_.at(type); }
  // One type's default range, or every type's with kAllTypes.
  void ResetRange(std::uint8_t type);
  [[nodiscard]] static TypeRange DefaultRange(std::uint8_t type);

  [[nodiscard]] double version() const { return version_; }
  [[nodiscard]] const std::string& path() const { return path_; }
  void SetPath(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
  double version_ = 1.3;
  std::vector<Record> records_;
  std::array<TypeRange, kCatalogueSize> ranges_;
};

}  // namespace orv::sensors
