#include "cli/DumpJson.h"

#include <string>

#include "storage/ArchiveReader.h"

namespace orv::cli {
namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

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

}  // namespace

DumpKind RecogniseDumpKind(std::span<const std::uint8_t> bytes) {
  storage::ArchiveReader r(bytes);
  const std::string header = r.ReadTextBytes();
  if (r.ok() && StartsWith(header, "Settings")) return DumpKind::kSettings;
  if (r.ok() && StartsWith(header, "SensorCalibration")) return DumpKind::kCalibration;
  if (IsSensorDefinitions(bytes)) return DumpKind::kSensorDefinitions;
  return DumpKind::kUnknown;
}

void WriteCalibrationJson(const sensors::CSensorCalibration& store, storage::JsonWriter& json) {
  json.BeginObject();
  Number(json, "file_version", store.version());
  json.Key("type_ranges");
  json.BeginArray();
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

}  // namespace orv::cli
