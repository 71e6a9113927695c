/*
 * Reads and writes the program's data file format: a header text, then, in versioned files, a kind
 * value and a record count, then records each tagged as a group or a channel. Writing always
 * produces the current layout through ArchiveWriter, and Save hands the finished bytes to
 * WriteFileAtomically. Reading chooses a layout from the raw header: the oldest goes through
 * ReadLegacy, versioned ones through ReadRecords, and refused editions or unknown headers stop
 * early. Records are gathered into a local contents object and moved into the output only after
 * the reader reports no failure. Load and LoadInto differ only in the Target they pass on.
 */
#include "storage/OrvantisFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "storage/ArchiveReader.h"
#include "storage/ArchiveWriter.h"
#include "storage/Cp1252.h"
#include "storage/FileIo.h"

namespace orv::storage {
namespace {

// Each record of a versioned file starts with one of these markers.
constexpr std::uint8_t kGroupMarker = 1;
constexpr std::uint8_t kChannelMarker = 0;
// A group record is at least this long (all texts empty); it bounds what a count may reserve.
constexpr std::size_t kSmallestRecord = 30;
// Headers of newer versions and of the compliant edition are longer than this.
constexpr std::size_t kShortestVersionedHeader = 12;
// Only so much of a reader's message goes into the diagnostic text.
constexpr std::size_t kMaxErrorMessage = 100;

// rfind starting at position 0 can only match at the very start, so the prefix appearing later in
// the text does not count.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The number a header's last three characters spell ("Orvantis 1.3" gives 1.3), read the way
// the C library reads a number: leading blanks and a '+' are allowed, anything unreadable is 0.
double VersionOf(const std::string& header) {
  // The header must hold at least three characters; Read calls this only for headers of at least
  // kShortestVersionedHeader characters.
  const std::string tail = header.substr(header.size() - 3);
  std::size_t start = 0;
  while (start < tail.size() && std::isspace(static_cast<unsigned char>(tail[start]))) ++start;
  // std::from_chars does not accept a leading '+', so one is skipped here to read the way the C
  // library does.
  if (start < tail.size() && tail[start] == '+') ++start;
  double version = 0.0;
  const auto result = std::from_chars(tail.data() + start, tail.data() + tail.size(), version);
  // An unreadable tail gives 0.0, which Read treats as an old version: it reads no kind and goes
  // straight to the records.
  return result.ec == std::errc() ? version : 0.0;
}

// The serial number the oldest layout keeps as decimal text; 0 when the text holds none.
std::uint32_t DecimalSerial(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  std::uint32_t value = 0;
  // Parsing stops at the first non-digit, so " 1234 " gives 1234; a sign, no digits at all, or a
  // value above the 32-bit range sets ec and gives 0.
  const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
  return result.ec == std::errc() ? value : 0;
}

// The file name of a path, after its last '/' or '\' (files from Windows keep theirs); empty
// optional when the path has no folder part.
std::optional<std::string> FileNameOf(const std::string& path) {
  // Both separators are searched, so "logs\day.opd" gives "day.opd"; "day.opd" alone has neither
  // and yields nullopt, letting the caller fall back to the stored name.
  const auto separator = path.find_last_of("/\\");
  if (separator == std::string::npos) return std::nullopt;
  return path.substr(separator + 1);
}

void WriteGroup(ArchiveWriter& w, const DataSetRecord& g) {
  // The field order must match ReadGroup exactly; on reading, the marker is consumed by
  // ReadRecords before ReadGroup is called.
  w.Write(kGroupMarker);
  w.Write(g.name);
  w.Write(g.startTime);
  w.Write(g.interval);
  w.Write(g.comment);
  w.Write(g.serialNumber);
  w.Write(g.batteryVoltage);
  w.Write(g.unitIdentifier);
  for (const std::uint8_t b : g.statusBytes) w.Write(b);
}

void WriteChannel(ArchiveWriter& w, const DataSetRecord& c) {
  // Absent positions or values are written as an empty array.
  static const std::vector<float> kNone;
  w.Write(kChannelMarker);
  // The field order must match ReadChannel, or a written file would not read back field for field.
  w.Write(c.displayAttribute4);
  w.Write(c.displayAttribute13);
  w.Write(c.displayAttribute5);
  w.Write(c.name);
  w.Write(c.fourthText);
  w.Write(c.highAlarm);
  w.Write(c.displayAttribute1);
  w.Write(c.lowAlarm);
  w.Write(c.listColour);
  w.Write(c.lineColour);
  w.Write(c.lineStyle);
  w.Write(c.lineVisible);
  w.Write(c.lineWidth);
  w.Write(c.markerColour);
  w.Write(c.markerStyle);
  w.Write(c.markersVisible);
  w.Write(c.maximum);
  w.Write(c.minimum);
  w.Write(c.displayAttribute3);
  w.Write(c.extraWord1);
  w.Write(c.sensorType);
  w.Write(c.userSlot);
  w.Write(c.unit);
  w.Write(c.displayAttribute2);
  w.Write(c.positions.value_or(kNone));
  w.Write(c.values.value_or(kNone));
}

void ReadGroup(ArchiveReader& r, DataSetRecord& g) {
  r.Read(g.name);
  r.Read(g.startTime);
  r.Read(g.interval);
  r.Read(g.comment);
  r.Read(g.serialNumber);
  r.Read(g.batteryVoltage);
  r.Read(g.unitIdentifier);
  for (std::uint8_t& b : g.statusBytes) r.Read(b);
}

// A channel keeps only its own fields in the file; the logger's fields come from its group.
void TakeFromGroup(DataSetRecord& c, const DataSetRecord& g) {
  // Called only once a group has been read before this channel, so each channel takes the logger
  // fields of the nearest group above it.
  c.interval = g.interval;
  c.startTime = g.startTime;
  c.comment = g.comment;
  c.serialNumber = g.serialNumber;
  c.batteryVoltage = g.batteryVoltage;
  c.unitIdentifier = g.unitIdentifier;
  c.statusBytes = g.statusBytes;
}

void ReadChannel(ArchiveReader& r, DataSetRecord& c) {
  r.Read(c.displayAttribute4);
  r.Read(c.displayAttribute13);
  r.Read(c.displayAttribute5);
  r.Read(c.name);
  r.Read(c.fourthText);
  r.Read(c.highAlarm);
  r.Read(c.displayAttribute1);
  r.Read(c.lowAlarm);
  r.Read(c.listColour);
  r.Read(c.lineColour);
  r.Read(c.lineStyle);
  r.Read(c.lineVisible);
  r.Read(c.lineWidth);
  r.Read(c.markerColour);
  r.Read(c.markerStyle);
  r.Read(c.markersVisible);
  r.Read(c.maximum);
  r.Read(c.minimum);
  r.Read(c.displayAttribute3);
  r.Read(c.extraWord1);
  r.Read(c.sensorType);
  r.Read(c.userSlot);
  r.Read(c.unit);
  r.Read(c.displayAttribute2);
  c.positions = r.ReadFloatArray();
  c.values = r.ReadFloatArray();
}

// The oldest layout: 64-bit floats, the serial number as text, and a channel's own start
// time, interval and comment.
void ReadLegacyChannel(ArchiveReader& r, DataSetRecord& c) {
  r.Read(c.displayAttribute4);
  r.Read(c.displayAttribute13);
  r.Read(c.displayAttribute5);
  r.Read(c.name);
  r.Read(c.startTime);
  r.Read(c.fourthText);
  c.highAlarm = static_cast<float>(r.ReadDouble());
  r.Read(c.displayAttribute1);
  c.lowAlarm = static_cast<float>(r.ReadDouble());
  r.Read(c.comment);
  // The serial is stored as text and goes through DecimalSerial, so "00417" gives 417 and
  // unreadable text gives 0.
  c.serialNumber = DecimalSerial(r.ReadText());
  r.Read(c.listColour);
  r.Read(c.lineColour);
  r.Read(c.lineStyle);
  r.Read(c.lineVisible);
  r.Read(c.lineWidth);
  r.Read(c.markerColour);
  r.Read(c.markerStyle);
  r.Read(c.markersVisible);
  c.maximum = static_cast<float>(r.ReadDouble());
  c.minimum = static_cast<float>(r.ReadDouble());
  r.Read(c.interval);
  r.Read(c.displayAttribute3);
  r.Read(c.extraWord1);
  r.Read(c.sensorType);
  // The old numbering had no cradle contact (code 3): every later code moves up by one.
  if (c.sensorType > 2 && c.sensorType < 0xFFFF) ++c.sensorType;
  r.Read(c.userSlot);
  r.Read(c.unit);
  r.Read(c.displayAttribute2);
  c.positions = r.ReadDoubleArrayAsFloats();
  c.values = r.ReadDoubleArrayAsFloats();
}

void ReadLegacy(ArchiveReader& r, const std::string& path, COrvantisFile::Target target,
                DataFileContents& file) {
  // The oldest layout has no group records, so one group is built here to head the channels; only
  // its name and, below, its comment are filled.
  DataSetRecord group;
  const std::string name = r.ReadText();
  // With a folder part in path the group is named after the file ("dir/day.ovd" gives "day.ovd");
  // with a bare path the name stored in the file is used.
  group.name = FileNameOf(path).value_or(name);
  // The count is a single byte in this layout, so at most 255 channels follow.
  std::size_t count = r.ReadU8();
  // The read list takes no channels from a file claiming more than kMaxRecords; with count 0 only
  // the built group is kept.
  if (target == COrvantisFile::Target::kReadList && count > COrvantisFile::kMaxRecords) count = 0;
  file.records.push_back(std::move(group));
  // The loop stops as soon as the reader fails; Read then reports the file as damaged and hands
  // nothing out.
  for (std::size_t i = 0; i < count && r.ok(); ++i) {
    DataSetRecord channel;
    ReadLegacyChannel(r, channel);
    // Each channel's comment overwrites the group's, so the group ends up with the last channel's
    // comment.
    file.records.front().comment = channel.comment;
    file.records.push_back(std::move(channel));
  }
}

void ReadRecords(ArchiveReader& r, COrvantisFile::Target target, DataFileContents& file) {
  // Versioned files count groups and channels together, in 16 bits.
  std::size_t count = r.ReadU16();
  if (target == COrvantisFile::Target::kReadList && count > COrvantisFile::kMaxRecords) count = 0;
  // A damaged count cannot force a huge allocation: with count 65535 and 300 bytes left, only
  // min(65535, 300 / 30) = 10 records are reserved.
  file.records.reserve(std::min(count, r.Remaining() / kSmallestRecord));
  std::optional<std::size_t> group;  // an index: the list grows while it is read
  for (std::size_t i = 0; i < count && r.ok(); ++i) {
    DataSetRecord record;
    // Only kGroupMarker makes a group; any other byte, not just kChannelMarker, is read as a
    // channel.
    if (r.ReadU8() == kGroupMarker) {
      ReadGroup(r, record);
      // The current size is the index this group gets once pushed below; following channels copy
      // from it until the next group.
      group = file.records.size();
    } else {
      ReadChannel(r, record);
      // A channel before any group keeps the defaults; the document decides what it is worth.
      if (group) TakeFromGroup(record, file.records[*group]);
    }
    // push_back may move the elements, which is why the group is looked up by index each time.
    file.records.push_back(std::move(record));
  }
}

// Every failure carries path as context so the caller can name the file.
DataFileStatus Failure(DataFileFault fault, std::string message, const std::string& path) {
  return {fault, platform::Status::Error(std::move(message), path)};
}

}  // namespace

platform::Status COrvantisFile::Write(std::span<const DataSetRecord* const> records,
                                      std::vector<std::uint8_t>& bytes) {
  // Cleared first so every error return leaves bytes empty.
  bytes.clear();
  // Lists above kMaxRecords are refused before anything is encoded, which also keeps the count
  // within the 16 bits written below.
  if (records.size() > kMaxRecords) {
    return platform::Status::Error("a data file holds at most " + std::to_string(kMaxRecords) +
                                   " records, not " + std::to_string(records.size()));
  }
  ArchiveWriter w;
  w.WriteText(kHeader);
  w.Write(kDataKind);
  w.Write(static_cast<std::uint16_t>(records.size()));
  for (const DataSetRecord* record : records) {
    // A null entry stops the write partway; the partly built archive is discarded and bytes stays
    // empty.
    if (record == nullptr) return platform::Status::Error("a data file cannot hold a null record");
    if (record->IsGroup()) {
      WriteGroup(w, *record);
    } else {
      WriteChannel(w, *record);
    }
  }
  // A writer error is checked once, after all records; bytes is filled only when the writer is
  // still ok.
  if (!w.ok()) return w.status();
  bytes = w.TakeBytes();
  return {};
}

platform::Status COrvantisFile::Write(std::span<const DataSetRecord> records,
                                      std::vector<std::uint8_t>& bytes) {
  // Building a list of pointers lets both overloads share one encoder; the pointers are used only
  // during the call.
  std::vector<const DataSetRecord*> list;
  list.reserve(records.size());
  for (const DataSetRecord& record : records) list.push_back(&record);
  return Write(list, bytes);
}

platform::Status COrvantisFile::Save(const std::string& path,
                                     std::span<const DataSetRecord* const> records,
                                     FileSystem& fs) {
  std::vector<std::uint8_t> bytes;
  // Encoding errors and file errors both get kSaveErrorPrefix and the path, so callers see a
  // single message form.
  if (auto st = Write(records, bytes); !st.ok()) {
    return platform::Status::Error(kSaveErrorPrefix + st.message(), path);
  }
  // The file system is touched only after the whole file has been encoded.
  if (auto st = WriteFileAtomically(path, bytes, fs); !st.ok()) {
    return platform::Status::Error(kSaveErrorPrefix + st.message(), path);
  }
  return {};
}

platform::Status COrvantisFile::Save(const std::string& path,
                                     std::span<const DataSetRecord> records, FileSystem& fs) {
  std::vector<const DataSetRecord*> list;
  list.reserve(records.size());
  for (const DataSetRecord& record : records) list.push_back(&record);
  return Save(path, list, fs);
}

bool COrvantisFile::HasDataFileHeader(std::span<const std::uint8_t> bytes) {
  ArchiveReader r(bytes);
  // Only the header text is read, and it is compared as raw bytes, before any code page
  // conversion.
  const std::string header = r.ReadTextBytes();
  // A buffer too short to hold a header fails the read and gives false.
  if (r.failed()) return false;
  // CFRORVPL headers count too, so callers can recognise files that Read will then refuse.
  return header == kLegacyHeader ||
         (header.size() >= kShortestVersionedHeader &&
          (StartsWith(header, "Orvantis") || StartsWith(header, "CFRORVPL")));
}

DataFileStatus COrvantisFile::Read(std::span<const std::uint8_t> bytes, const std::string& path,
                                   DataFileContents& out, Target target) {
  // Cleared first so every early return below leaves out empty.
  out = DataFileContents{};
  if (bytes.empty()) return Failure(DataFileFault::kNotOpened, "empty file, not opened", path);

  ArchiveReader r(bytes);
  DataFileContents file;
  const std::string header = r.ReadTextBytes();
  // The header is kept in UTF-8 for display, while the comparisons below use the raw bytes.
  file.header = Cp1252ToUtf8(header);
  // When the header itself could not be read, no branch runs and the failure check below reports
  // damage.
  if (r.ok()) {
    if (header == kLegacyHeader) {
      file.version = 1.0;
      ReadLegacy(r, path, target, file);
    } else if (header.size() >= kShortestVersionedHeader && StartsWith(header, "Orvantis")) {
      file.version = VersionOf(header);
      if (file.version > 1.0) {
        // From 1.15 on the kind is one byte; versions above 1.0 and below 1.15 store four bytes,
        // of which only the low byte is kept, so "Orvantis 1.1" reads a 32-bit kind.
        file.kind = file.version >= 1.15 ? r.ReadU8() : static_cast<std::uint8_t>(r.ReadU32());
      }
      // r.ok() keeps a truncated kind from being taken for a report; kinds 1 and 2 are refused
      // only above version 1.25.
      if (r.ok() && file.version > 1.25 && (file.kind == 1 || file.kind == 2)) {
        return Failure(DataFileFault::kReportFile, kReportMessage, path);
      }
      ReadRecords(r, target, file);
    } else if (header.size() >= kShortestVersionedHeader && StartsWith(header, "CFRORVPL")) {
      return Failure(DataFileFault::kPart11File, kPart11Message, path);
    } else {
      return Failure(DataFileFault::kUnknownHeader, "not a data file", path);
    }
  }
  // A read failure in any branch lands here; the reader's message is cut to kMaxErrorMessage
  // characters.
  if (r.failed()) {
    return Failure(DataFileFault::kDamaged,
                   kLoadErrorPrefix + r.error().substr(0, kMaxErrorMessage), path);
  }

  for (DataSetRecord& record : file.records) {
    record.newByte = 0;
    // Channels get no source path; only groups record the file they came from.
    if (record.IsGroup()) record.sourcePath = path;
  }
  // out is replaced in one move, only after every check has passed.
  out = std::move(file);
  return {};
}

DataFileStatus COrvantisFile::Load(const std::string& path, DataFileContents& out) {
  return LoadFile(path, out, Target::kDocument);
}

DataFileStatus COrvantisFile::LoadInto(const std::string& path, DataFileContents& out) {
  // The read-list target drops the records of a file that claims more than kMaxRecords.
  return LoadFile(path, out, Target::kReadList);
}

DataFileStatus COrvantisFile::LoadFile(const std::string& path, DataFileContents& out,
                                       Target target) {
  // Cleared before the file is opened so a file that cannot be read still leaves out empty.
  out = DataFileContents{};
  const FileReadResult file = ReadWholeFile(path);
  // The file system's status is passed on as it is, tagged kNotOpened.
  if (!file.status.ok()) return {DataFileFault::kNotOpened, file.status};
  return Read(file.bytes, path, out, target);
}

}  // namespace orv::storage
