/*
 * Reads and writes the calibration store's file. ToBytes writes the header text, then the range
 * count with four floats per type, then the record count with each record's serial number, flag
 * byte and a gain/offset pair per type. FromBytes reads that layout and older ones, chosen by the
 * version at the header's end. It fills a copy and swaps it in only after the whole read has
 * succeeded. Open, Load and Save tie this to the file at path_. Room for kMaxRecords is reserved
 * so that references returned by RecordFor survive appends.
 */
#include "sensors/SensorCalibration.h"

#include <charconv>
#include <string_view>

#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"
#include "storage/FileIo.h"

namespace orv::sensors {
namespace {

namespace st = sensor_type;

constexpr std::string_view kHeaderPrefix = "SensorCalibration";
constexpr float kDefaultLow[kCatalogueSize] = {0, -30, 0,   0,    -50, 0,  0, 0,
                                               0, 0,   -10, -100, 0,   -5, 0};
constexpr float kDefaultHigh[kCatalogueSize] = {0,    50, 100, 1,   100, 1, 20, 10,
                                                5000, 14, 10,  120, 20,  5, 6};
// Bytes of one type range and of the smallest record (serial number and two floats), used
// to refuse counts the file cannot hold before looping over them.
constexpr std::size_t kRangeBytes = 16;
constexpr std::size_t kMinRecordBytes = 12;

// The version is the header's last three characters: "SensorCalibration 1.3" gives 1.3. A header
// shorter than three characters, or an unparsable tail, gives 0, which the reader treats as the
// oldest record layout.
double VersionOf(std::string_view header) {
  if (header.size() < 3) return 0.0;
  const std::string_view tail = header.substr(header.size() - 3);
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(tail.data(), tail.data() + tail.size(), v);
  return ec == std::errc() ? v : 0.0;
}

// The path is the context, so ToString shows the path, then the crash prefix, then the reader's or
// writer's message.
platform::Status Crash(const std::string& message, const std::string& path) {
  return platform::Status::Error(CSensorCalibration::kCrashPrefix + message, path);
}

}  // namespace

// Record 0 exists from the start, so the store always holds at least one record.
CSensorCalibration::CSensorCalibration() {
  records_.reserve(kMaxRecords);
  records_.push_back(Record{});
  ResetRange(kAllTypes);
}

CSensorCalibration::TypeRange CSensorCalibration::DefaultRange(std::uint8_t type) {
  TypeRange r;
  if (type < kCatalogueSize) {
    r.low = kDefaultLow[type];
    r.high = kDefaultHigh[type];
  }
  return r;
}

void CSensorCalibration::ResetRange(std::uint8_t type) {
  if (type == kAllTypes) {
    for (std::size_t t = 0; t < ranges_.size(); ++t) {
      ranges_[t] = DefaultRange(static_cast<std::uint8_t>(t));
    }
  } else if (type < kCatalogueSize) {
    ranges_[type] = DefaultRange(type);
  }
}

// Linear search by serial number. Once 500 records exist, an unknown serial number gets record
// 499, which keeps its own serial number.
CSensorCalibration::Record& CSensorCalibration::RecordFor(std::uint32_t serialNumber) {
  for (Record& r : records_) {
    if (r.serialNumber == serialNumber) return r;
  }
  if (records_.size() >= kMaxRecords) return records_[kMaxRecords - 1];
  Record fresh;
  fresh.serialNumber = serialNumber;
  records_.push_back(fresh);
  return records_.back();
}

// Always writes the newest layout, with every type's pair in each record. Range floats go out as
// third, fourth, high, low, which is the order FromBytes reads them back.
std::vector<std::uint8_t> CSensorCalibration::ToBytes() const {
  storage::ArchiveWriter w;
  w.WriteText(kHeader);
  w.WriteU32(kCatalogueSize);
  for (const TypeRange& r : ranges_) {
    w.WriteFloat(r.third);
    w.WriteFloat(r.fourth);
    w.WriteFloat(r.high);
    w.WriteFloat(r.low);
  }
  w.WriteU32(static_cast<std::uint32_t>(records_.size()));
  for (const Record& r : records_) {
    w.WriteU32(r.serialNumber);
    w.WriteU8(r.flagByte);
    for (int t = 0; t < kCatalogueSize; ++t) {
      w.WriteFloat(r.coefficients.gains[t]);
      w.WriteFloat(r.coefficients.offsets[t]);
    }
  }
  return w.TakeBytes();
}

platform::Status CSensorCalibration::FromBytes(std::span<const std::uint8_t> bytes) {
  storage::ArchiveReader in(bytes);
  const std::string header = in.ReadTextBytes();
  if (in.failed()) return Crash(in.error(), path_);
  // Only the prefix is compared; the version digits after it are read separately.
  if (header.compare(0, kHeaderPrefix.size(), kHeaderPrefix) != 0) {
    // Not a calibration file: the ranges start over, the records stay as they are.
    ResetRange(kAllTypes);
    return platform::Status::Error("not a calibration file (header \"" + header + "\")", path_);
  }
  // Read into a copy so that a damaged file changes nothing.
  CSensorCalibration next = *this;
  next.version_ = VersionOf(header);

  const std::uint32_t typeCount = in.ReadU32();
  // Refuses a count that the remaining bytes cannot hold before looping; for example, 1000 ranges
  // would need 16000 bytes.
  if (in.ok() && typeCount > in.Remaining() / kRangeBytes) in.Fail("type count past the end");
  for (std::uint32_t t = 0; in.ok() && t < typeCount; ++t) {
    TypeRange r;
    r.third = in.ReadFloat();
    r.fourth = in.ReadFloat();
    r.high = in.ReadFloat();
    r.low = in.ReadFloat();
    if (t < kCatalogueSize) next.ranges_[t] = r;  // types this program does not know are skipped
  }
  const std::uint32_t recordCount = in.ReadU32();
  if (in.ok() && recordCount > in.Remaining() / kMinRecordBytes) {
    in.Fail("record count past the end");
  }
  // Older files knew other ranges for the linear external sensors.
  for (std::uint8_t t = st::kPt100Narrow; t < kCatalogueSize; ++t) next.ResetRange(t);

  std::vector<Record> records;
  records.reserve(kMaxRecords);
  const double v = next.version_;
  for (std::uint32_t i = 0; in.ok() && i < recordCount; ++i) {
    Record r;
    r.serialNumber = in.ReadU32();
    // Version 1.2 records carry 14 type pairs and 1.3 carries all 15. Versions up to 1.1 carry
    // only the two temperature pairs, and 1.1 adds the flag byte after them.
    if (v > 1.1) {
      r.flagByte = in.ReadU8();
      const int types = v < 1.3 ? kCatalogueSize - 1 : kCatalogueSize;
      for (int t = 0; t < types; ++t) {
        r.coefficients.gains[t] = in.ReadFloat();
        r.coefficients.offsets[t] = in.ReadFloat();
      }
    } else {
      r.coefficients.gains[st::kInternalTemperature] = in.ReadFloat();
      r.coefficients.offsets[st::kInternalTemperature] = in.ReadFloat();
      r.coefficients.gains[st::kExternalTemperature] = in.ReadFloat();
      r.coefficients.offsets[st::kExternalTemperature] = in.ReadFloat();
      if (v > 1.0) r.flagByte = in.ReadU8();
    }
    // The store holds 500 loggers; further records of a foreign file are read past.
    if (records.size() < kMaxRecords) records.push_back(r);
  }
  // A read failure anywhere, including a short record, returns here before *this is touched.
  if (in.failed()) return Crash(in.error(), path_);
  next.records_.swap(records);
  *this = std::move(next);
  // The copy assignment does not carry the reserved room; keep references stable again.
  records_.reserve(kMaxRecords);
  return {};
}

// A failed read returns the file's own status without the crash prefix and leaves the store
// unchanged.
platform::Status CSensorCalibration::Load() {
  const storage::FileReadResult file = storage::ReadWholeFile(path_);
  if (!file.status.ok()) return file.status;
  return FromBytes(file.bytes);
}

// path_ is set first so that a missing file is created at that path from the current contents.
platform::Status CSensorCalibration::Open(const std::string& path, storage::FileSystem& fs) {
  path_ = path;
  const storage::FileReadResult file = storage::ReadWholeFile(path_);
  if (file.missing) return Save(fs);
  if (!file.status.ok()) return file.status;  // there but unreadable: keep the defaults
  return FromBytes(file.bytes);
}

platform::Status CSensorCalibration::Save(storage::FileSystem& fs) const {
  const std::vector<std::uint8_t> bytes = ToBytes();
  const platform::Status st = storage::WriteFileAtomically(path_, bytes, fs);
  // Only write failures get the crash prefix; success returns an empty Status.
  if (!st.ok()) return Crash(st.message(), path_);
  return st;
}

}  // namespace orv::sensors
