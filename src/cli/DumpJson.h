#pragma once

#include <cstdint>
#include <span>

#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "storage/JsonWriter.h"

namespace orv::cli {

// The three files in the program folder that `dump` shows.
enum class DumpKind { kUnknown, kSettings, kCalibration, kSensorDefinitions };

// Which file the bytes are, by their header: the settings file and the calibration store
// begin with a header text; the user-sensor definitions have none, so they are recognised by
// their shape (15 slots, each a 0 or 1 flag and, when 1, a whole slot record, and nothing
// after the last slot).
[[nodiscard]] DumpKind RecogniseDumpKind(std::span<const std::uint8_t> bytes);

// The calibration store as JSON: the type ranges, then each record's serial number, flag
// byte, and gains and offsets indexed by type code.
void WriteCalibrationJson(const sensors::CSensorCalibration& store, storage::JsonWriter& json);
// The user-defined sensor slots as JSON: every slot's defined flag, and a defined slot's
// stored values.
void WriteSensorsDefinitionJson(const sensors::CSensorsDefinition& definitions,
                                storage::JsonWriter& json);

}  // namespace orv::cli
