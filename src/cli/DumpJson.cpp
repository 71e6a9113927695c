/*
 * Tells which of four file formats a byte buffer holds and writes each parsed format as JSON
 * through the caller's storage::JsonWriter. RecogniseDumpKind first checks a leading text header,
 * then the data-file header, and only then walks the buffer as user-sensor definitions. That last
 * check looks for no marker: the bytes must parse cleanly to the end. The writers open an object,
 * emit keys in a fixed order through small helpers that pair Key with a value, and close it.
 */
#include "cli/DumpJson.h"

#include <cstdio>
#include <string>

#include "storage/ArchiveReader.h"

namespace orv::cli {
namespace {

// rfind starting at position 0 can only match at the front, so this tests for a prefix.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Every one of kUserSlotCount slots must start with a 0 or 1 flag. A defined slot then carries two
// texts, a byte, six doubles and two more texts, while an undefined slot is the flag alone.
bool IsSensorDefinitions(std::span<const std::uint8_t> bytes) {
  storage::ArchiveReader r(bytes);
  for (int slot = 0; slot < sensors::kUserSlotCount; ++slot) {
    const std::uint32_t defined = r.ReadU32();
    if (r.failed() || defined > 1) return false;
    if (defined == 0) continue;
    (void)r.ReadTextBytes();  // name
    (void)r.ReadTextBytes();  // unit
    (void)r.ReadU8();         // base type and symbol
    for (int i = 0; i < 6; ++i) (void)r.ReadDouble();
    (void)r.ReadTextBytes();  // open text
    (void)r.ReadTextBytes();  // close text
  }
  // Needs both a clean read and no leftover bytes, so a longer buffer whose start happens to parse
  // as slots is rejected.
  return r.ok() && r.AtEnd();
}

void Floats(storage::JsonWriter& json, const char* key, std::span<const float> values) {
  json.Key(key);
  json.BeginArray(true);
  for (const float v : values) json.Float(v);
  json.EndArray();
}

void Number(storage::JsonWriter& json, const char* key, double value) {
  json.Key(key);
  json.Double(value);
}

void Text(storage::JsonWriter& json, const char* key, const std::string& value) {
  json.Key(key);
  json.String(value);
}

void FloatMember(storage::JsonWriter& json, const char* key, float value) {
  json.Key(key);
  json.Float(value);
}

void UIntMember(storage::JsonWriter& json, const char* key, std::uint64_t value) {
  json.Key(key);
  json.UInt(value);
}

// Whole seconds: a start time's fraction does not show.
void Time(storage::JsonWriter& json, const char* key, const analysis::DateTime& value) {
  json.Key(key);
  const auto parts = value.Parts();
  // A time that Parts cannot split is written as JSON null rather than as a string.
  if (!parts) {
    json.Null();
    return;
  }
  char text[64];
  // Zero-padded fields give text such as 2007-04-23T08:00:00.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", parts->year, parts->month,
                parts->day, parts->hour, parts->minute, parts->second);
  json.String(text);
}

// A group object carries no sample arrays, and its "record" value of "group" tells it apart from a
// channel object.
void WriteGroupJson(const storage::DataSetRecord& g, storage::JsonWriter& json) {
  json.BeginObject();
  Text(json, "record", "group");
  Text(json, "name", g.name);
  Time(json, "start", g.startTime);
  UIntMember(json, "interval", g.interval);
  Text(json, "comment", g.comment);
  UIntMember(json, "serial", g.serialNumber);
  FloatMember(json, "battery", g.batteryVoltage);
  UIntMember(json, "unit_id", g.unitIdentifier);
  json.EndObject();
}

void WriteChannelJson(const storage::DataSetRecord& c, storage::JsonWriter& json) {
  json.BeginObject();
  Text(json, "record", "channel");
  Text(json, "name", c.name);
  Text(json, "unit", c.unit);
  UIntMember(json, "sensor_type", c.sensorType);
  UIntMember(json, "user_slot", c.userSlot);
  FloatMember(json, "low_alarm", c.lowAlarm);
  FloatMember(json, "high_alarm", c.highAlarm);
  FloatMember(json, "minimum", c.minimum);
  FloatMember(json, "maximum", c.maximum);
  Time(json, "start", c.startTime);
  UIntMember(json, "interval", c.interval);
  // A channel without positions or values still gets the key with an empty array, so every channel
  // object has the same keys.
  Floats(json, "positions", c.positions.value_or(std::vector<float>{}));
  Floats(json, "values", c.values.value_or(std::vector<float>{}));
  json.EndObject();
}

}  // namespace

// The text-header checks run first, and the marker-free definitions walk runs last, so a buffer
// that matches an earlier kind is never walked as slots.
DumpKind RecogniseDumpKind(std::span<const std::uint8_t> bytes) {
  storage::ArchiveReader r(bytes);
  const std::string header = r.ReadTextBytes();
  if (r.ok() && StartsWith(header, "Settings")) return DumpKind::kSettings;
  if (r.ok() && StartsWith(header, "SensorCalibration")) return DumpKind::kCalibration;
  if (storage::COrvantisFile::HasDataFileHeader(bytes)) return DumpKind::kDataFile;
  if (IsSensorDefinitions(bytes)) return DumpKind::kSensorDefinitions;
  return DumpKind::kUnknown;
}

void WriteCalibrationJson(const sensors::CSensorCalibration& store, storage::JsonWriter& json) {
  json.BeginObject();
  Number(json, "file_version", store.version());
  json.Key("type_ranges");
  json.BeginArray();
  // Every catalogue type gets an entry, so this array always has kCatalogueSize objects.
  for (int type = 0; type < sensors::kCatalogueSize; ++type) {
    const auto& range = store.Range(static_cast<std::uint8_t>(type));
    json.BeginObject(true);
    json.Key("type");
    json.Int(type);
    json.Key("low");
    json.Float(range.low);
    json.Key("high");
    json.Float(range.high);
    json.Key("third");
    json.Float(range.third);
    json.Key("fourth");
    json.Float(range.fourth);
    json.EndObject();
  }
  json.EndArray();
  json.Key("records");
  json.BeginArray();
  for (const auto& record : store.records()) {
    json.BeginObject();
    json.Key("serial_number");
    json.UInt(record.serialNumber);
    json.Key("flag");
    json.UInt(record.flagByte);
    Floats(json, "gains", record.coefficients.gains);
    Floats(json, "offsets", record.coefficients.offsets);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void WriteSensorsDefinitionJson(const sensors::CSensorsDefinition& definitions,
                                storage::JsonWriter& json) {
  json.BeginObject();
  json.Key("slots");
  json.BeginArray();
  for (std::uint8_t slot = 0; slot < sensors::kUserSlotCount; ++slot) {
    json.BeginObject();
    json.Key("slot");
    json.UInt(slot);
    json.Key("defined");
    json.Bool(definitions.IsDefined(slot));
    // An undefined slot keeps only "slot" and "defined", so a slot object's keys depend on that
    // flag.
    if (definitions.IsDefined(slot)) {
      const auto& s = definitions.slot(slot);
      Text(json, "name", s.name);
      Text(json, "unit", s.unit);
      json.Key("base_type");
      json.UInt(s.baseType);
      json.Key("symbol");
      json.UInt(s.symbol);
      Number(json, "new_value_1", s.newValue1);
      Number(json, "new_value_2", s.newValue2);
      Number(json, "base_value_1", s.baseValue1);
      Number(json, "base_value_2", s.baseValue2);
      Number(json, "slope", s.slope);
      Number(json, "intercept", s.intercept);
      Text(json, "open_text", s.openText);
      Text(json, "close_text", s.closeText);
    }
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

void WriteDataFileJson(const storage::DataFileContents& file, storage::JsonWriter& json) {
  json.BeginObject();
  Text(json, "header", file.header);
  Number(json, "version", file.version);
  UIntMember(json, "kind", file.kind);
  json.Key("records");
  json.BeginArray();
  for (const storage::DataSetRecord& record : file.records) {
    // IsGroup picks the object shape for each record, and the array keeps the file's record order.
    if (record.IsGroup()) {
      WriteGroupJson(record, json);
    } else {
      WriteChannelJson(record, json);
    }
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace orv::cli
