#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Status.h"
#include "storage/DataSetRecord.h"
#include "storage/FileSystem.h"

namespace orv::storage {

// What a data file holds once read.
struct DataFileContents {
  std::string header;    // as stored, converted to UTF-8
  double version = 0.0;  // 1.0 for the oldest layout
  std::uint8_t kind = 0;
  // Each group followed by its channels. Groups carry the file's path as source path; every
  // record has its new byte cleared; channels carry the interval, start time, comment, serial
  // number, battery voltage, unit identifier and status bytes of the group before them (except
  // in the oldest layout, where each channel keeps its own start time and interval).
  std::vector<DataSetRecord> records;
};

// Why a data file was not read.
enum class DataFileFault : std::uint8_t {
  kNone,
  kNotOpened,      // missing, unreadable or empty
  kUnknownHeader,  // not a data file
  kPart11File,     // refused: a file of the compliant edition
  kReportFile,     // refused: a report file
  kDamaged,        // truncated or garbled
};

struct DataFileStatus {
  DataFileFault fault = DataFileFault::kNone;
  // An error with the path as context whenever fault is not kNone.
  platform::Status status;

  [[nodiscard]] bool ok() const { return fault == DataFileFault::kNone; }
  // The two refusals carry, as the status message, the text the user must be shown; for every
  // other failure the caller says it could not open the file.
  [[nodiscard]] bool IsRefusal() const {
    return fault == DataFileFault::kPart11File || fault == DataFileFault::kReportFile;
  }
};

// The program's own data file: day files of online monitoring (".opd"), data files (".ovd")
// and project files (".opj"), all one format. It always writes version 1.3 and reads every
// older version down to the first one ("OrvantisFile"). Reading never hands out part of a
// file: any fault leaves the contents empty, so the document stays as it was.
class COrvantisFile {
 public:
  static constexpr const char* kHeader = "Orvantis 1.3";
  static constexpr double kVersion = 1.3;
  static constexpr const char* kLegacyHeader = "OrvantisFile";
  static constexpr std::uint8_t kDataKind = 0;
  // Most records a file is written with, and that LoadInto reads.
  static constexpr std::size_t kMaxRecords = 100;
  static constexpr const char* kPart11Message =
      "This file can only be opened by the Part 11 compliant Orvantis Plus version.";
  static constexpr const char* kReportMessage =
      "This version of Orvantis does not support opening of Report files.";
  // Start of the diagnostic texts of a damaged file or a failed write.
  static constexpr const char* kLoadErrorPrefix = "Error (COrvantisFile::Load): ";
  static constexpr const char* kSaveErrorPrefix = "Error (COrvantisFile::Save): ";

  // Where a read goes: the document takes every record of the file; the file object's own
  // read list (merging a day's stored data) takes none when the file claims more than
  // kMaxRecords.
  enum class Target { kDocument, kReadList };

  // The bytes of a data file holding records in order, each group followed by its channels:
  // a group is a record without positions, anything else is written as a channel (missing
  // values as an empty array). More than kMaxRecords records are refused.
  [[nodiscard]] static platform::Status Write(std::span<const DataSetRecord* const> records,
                                              std::vector<std::uint8_t>& bytes);
  [[nodiscard]] static platform::Status Write(std::span<const DataSetRecord> records,
                                              std::vector<std::uint8_t>& bytes);

  // Creates or replaces the file at path safely: on failure the previous file stays as it was
  // and the status (context: path) begins with kSaveErrorPrefix.
  [[nodiscard]] static platform::Status Save(const std::string& path,
                                             std::span<const DataSetRecord* const> records,
                                             FileSystem& fs = FileSystem::Posix());
  [[nodiscard]] static platform::Status Save(const std::string& path,
                                             std::span<const DataSetRecord> records,
                                             FileSystem& fs = FileSystem::Posix());

  // True when bytes begin with a header of a data file, refused editions included.
  [[nodiscard]] static bool HasDataFileHeader(std::span<const std::uint8_t> bytes);

  // Reads a data file's bytes; path is the file's (it names groups of the oldest layout and
  // becomes the groups' source path). out is replaced on success and left empty on failure.
  [[nodiscard]] static DataFileStatus Read(std::span<const std::uint8_t> bytes,
                                           const std::string& path, DataFileContents& out,
                                           Target target = Target::kDocument);

  // Reads the file at path for the document, or for the read list. A missing or empty file is
  // not opened (kNotOpened).
  [[nodiscard]] static DataFileStatus Load(const std::string& path, DataFileContents& out);
  [[nodiscard]] static DataFileStatus LoadInto(const std::string& path, DataFileContents& out);

 private:
  [[nodiscard]] static DataFileStatus LoadFile(const std::string& path, DataFileContents& out,
                                               Target target);
};

}  // namespace orv::storage
