#pragma once

#include <cstdint>
#include <span>

#include "sensors/SensorCalibration.h"
#include "sensors/SensorsDefinition.h"
#include "storage/JsonWriter.h"
#include "storage/OrvantisFile.h"

namespace orv::cli {

// The three files in the program folder that `dump` shows, and data files.
enum class DumpKind { kUnknown, kSettings, kCalibration, kSensorDefinitions, kDataFile };

// Which file the bytes are, by their header: the settings file, the calibration store and data
// files (".ovd", ".opj", ".opd") begin with a header text; the user-sensor definitions have none,
// so they are recognised by their shape (15 slots, each a 0 or 1 flag and, when 1, a whole slot
// record, and nothing after the last slot).
[[nodiscard]] DumpKind RecogniseDumpKind(std::span<const std::uint8_t> bytes);

// The calibration store as JSON: the type ranges, then each record's serial number, flag
// byte, and gains and offsets indexed by type code.
void WriteCalibrationJson(const sensors::CSensorCalibration& store, storage::JsonWriter& json);
// The user-defined sensor slots as JSON: every slot's defined flag, and a defined slot's
// stored values.
void WriteSensorsDefinitionJson(const sensors::CSensorsDefinition& definitions,
                                storage::JsonWriter& json);

// A data file as JSON: its header, version and kind, then its records in order. A group shows
// its name, start time, interval and the logger's comment, serial number, battery voltage and
// identifier; a channel its name, unit, sensor type, user-sensor slot, alarm levels, minimum,
// maximum, start time, interval and samples. Times are local ISO 8601 date-times
// ("2007-04-23T00:00:00", null when not valid); floats are the shortest text that reads back
// as the same 32-bit float.
void WriteDataFileJson(const storage::DataFileContents& file, storage::JsonWriter& json);

}  // namespace orv::cli
