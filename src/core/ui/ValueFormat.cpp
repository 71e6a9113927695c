/*
 * Builds a ValueFormat for one data set and one place of use, then turns values into text with it.
 * MakeValueFormat picks the unit, decimals and contact texts from the sensor kind, the display
 * settings and, for an external contact, a defined user-sensor slot.
 */
#include "ui/ValueFormat.h"

#include "analysis/NumberFormat.h"
#include "sensors/SensorTypes.h"
#include "ui/GraphSlots.h"

namespace orv::ui {
namespace {

namespace type = sensors::sensor_type;

}  // namespace

std::string ValueFormat::Text(double value) const {
  // Contacts compare against exact zero: 0 reads as the open text, and any other value reads as
  // the close text.
  if (contact) return value == 0.0 ? openText : closeText;
  if (trimmed) return analysis::FormatTrimmedNumber(Shown(value), decimals);
  return analysis::FormatFixed(Shown(value), decimals);
}

std::string ValueFormat::TextWithUnit(double value) const {
  std::string text = Text(value);
  if (contact) return text;
  // No space before the parenthesis, so 21.5 °C with two decimals reads "21.50(°C)".
  text += '(';
  text += unit;
  text += ')';
  return text;
}

ValueFormat MakeValueFormat(const storage::DataSetRecord& dataSet, ValueUse use, bool celsius,
                            const DisplayDecimals& decimals,
                            const sensors::SensorCatalogue& catalogue,
                            const sensors::CSensorsDefinition* users, int userSensorIndex) {
  ValueFormat f;
  const int kind = dataSet.sensorType;
  f.unit = dataSet.unit;
  f.trimmed = use == ValueUse::kPrint;
  if (IsTemperatureKind(kind)) {
    f.fahrenheit = !celsius;
    f.unit = celsius ? "°C" : "°F";
    // Graphs and printouts give every temperature the temperature decimals; the screen table does
    // so only for the internal one.
    const bool own = use != ValueUse::kTable || kind == type::kInternalTemperature;
    f.decimals = own ? decimals.temperature : decimals.external;
    return f;
  }
  // Contacts and other non-humidity kinds take the external decimals; non-contact kinds keep the
  // data set's unit.
  f.decimals = kind == type::kHumidity ? decimals.humidity : decimals.external;
  if (!sensors::IsContactType(kind)) return f;

  // An out-of-range index, such as the default kUserSlotCount, falls through to the catalogue
  // texts.
  const bool userSensor = kind == type::kExternalContact && users != nullptr &&
                          userSensorIndex >= 0 && userSensorIndex < sensors::kUserSlotCount &&
                          users->IsDefined(static_cast<std::uint8_t>(userSensorIndex));
  if (userSensor) {
    const auto& slot = users->slot(static_cast<std::uint8_t>(userSensorIndex));
    if (use == ValueUse::kGraph) {
      f.unit = slot.unit;
      return f;
    }
    f.contact = true;
    f.openText = slot.openText;
    f.closeText = slot.closeText;
    return f;
  }
  const auto& entry = catalogue.at(static_cast<std::size_t>(kind));
  f.contact = true;
  f.openText = entry.openText;
  f.closeText = entry.closeText;
  return f;
}

}  // namespace orv::ui
