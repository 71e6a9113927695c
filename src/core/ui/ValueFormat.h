#pragma once

#include <cstdint>
#include <string>

#include "sensors/SensorCatalogue.h"
#include "sensors/SensorsDefinition.h"
#include "storage/DataSetRecord.h"

namespace orv::ui {

// How the views write one data set's values: the decimals of its kind, °F for temperatures in
// a Fahrenheit display, the state texts of contact inputs.
struct ValueFormat {
  bool contact = false;
  bool fahrenheit = false;  // convert °C values on the way out
  int decimals = 2;
  bool trimmed = false;  // trailing zero decimals dropped (printouts)
  std::string unit;      // "°C"/"°F" for temperatures, else the data set's
  std::string openText;
  std::string closeText;

  // The value alone: "21.50", or the state text of a contact input.
  [[nodiscard]] std::string Text(double value) const;
  // With the unit where there is one: "21.50(°C)"; contact inputs as Text.
  [[nodiscard]] std::string TextWithUnit(double value) const;
  // A °C value as shown.
  [[nodiscard]] double Shown(double value) const { return fahrenheit ? value * 1.8 + 32.0 : value; }
};

// The decimals the settings give each group of kinds.
struct DisplayDecimals {
  int temperature = 2;
  int humidity = 1;
  int external = 3;
  friend bool operator==(const DisplayDecimals&, const DisplayDecimals&) = default;
};

// Where values are written: the graph's read-outs show an external contact input of a
// user-defined sensor as a number with that sensor's unit, tables show its state texts. The
// table on screen gives the temperature decimals to the internal temperature only (the other
// temperatures take the external decimals); the printed table gives them to every temperature
// and drops trailing zero decimals.
enum class ValueUse { kTable, kGraph, kPrint };

// The format of a data set. External contact inputs follow the user-defined sensor in use
// (userSensorIndex below 15 and defined); otherwise contact inputs take the catalogue's texts
// for their kind.
[[nodiscard]] ValueFormat MakeValueFormat(const storage::DataSetRecord& dataSet, ValueUse use,
                                          bool celsius, const DisplayDecimals& decimals,
                                          const sensors::SensorCatalogue& catalogue,
                                          const sensors::CSensorsDefinition* users,
                                          int userSensorIndex);

}  // namespace orv::ui
