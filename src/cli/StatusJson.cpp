/*
 * Writes a StatusReport as one JSON object through a JsonWriter. Fields pairs a key with exactly
 * one value on the shared writer, and one writer function per record (logger, cradle, wireless
 * unit) builds a nested object on top of it, with channel lists and alarm limits written inline
 * into whichever object is open. Records that the report does not point at are written as null, as
 * is an empty device or port. WirelessKindName supplies the kind text both for the report's device
 * field and inside the wireless unit object.
 */
#include "cli/StatusJson.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "settings/SettingsJson.h"

namespace orv::cli {
namespace {

using storage::JsonWriter;

// Key-value helpers over one writer.
class Fields {
 public:
  // Holds only a reference to the writer, so a Fields must not outlive it; each helper writes a
  // key followed by exactly one value.
  explicit Fields(JsonWriter& json) : json_(json) {}

  void Int(const char* key, std::int64_t value) {
    json_.Key(key);
    json_.Int(value);
  }
  void UInt(const char* key, std::uint64_t value) {
    json_.Key(key);
    json_.UInt(value);
  }
  void Real(const char* key, double value) {
    json_.Key(key);
    json_.Double(value);
  }
  // Versions are tenths: 23 x 0.1 is shown as 2.3, not as its nearest double.
  void Version(const char* key, double value) { Real(key, std::round(value * 10.0) / 10.0); }
  void Bool(const char* key, bool value) {
    json_.Key(key);
    json_.Bool(value);
  }
  void Text(const char* key, const std::string& value) {
    json_.Key(key);
    json_.String(value);
  }
  // An empty string stands for a missing value, e.g. a report with no device gives "device": null.
  void TextOrNull(const char* key, const std::string& value) {
    json_.Key(key);
    if (value.empty()) {
      json_.Null();
    } else {
      json_.String(value);
    }
  }
  // Uses the settings' date-time JSON form, so times here look the same as in the settings output.
  void Time(const char* key, const analysis::DateTime& value) {
    json_.Key(key);
    settings::WriteDateTimeJson(value, json_);
  }
  // Each element is widened to a 64-bit integer, which lets the same helper write both 8-bit and
  // 16-bit arrays.
  template <class T>
  void Ints(const char* key, std::span<const T> values) {
    json_.Key(key);
    json_.BeginArray(true);
    for (const T v : values) json_.Int(static_cast<std::int64_t>(v));
    json_.EndArray();
  }
  void Reals(const char* key, std::span<const double> values) {
    json_.Key(key);
    json_.BeginArray(true);
    for (const double v : values) json_.Double(v);
    json_.EndArray();
  }
  JsonWriter& json() { return json_; }

 private:
  JsonWriter& json_;
};

// Writes its keys into the object the caller has open, not into a new one.
void WriteChannels(Fields& f, const link::ChannelList& c) {
  f.Int("channel_count", c.count);
  // Clamps the list to the stored ids: a negative count writes none, and a count of 5 with 4 ids
  // writes 4, while channel_count still shows the reported count.
  const std::size_t used = c.count < 0 ? 0 : std::min<std::size_t>(c.ids.size(), c.count);
  f.Ints("channel_ids", std::span<const std::uint8_t>(c.ids.data(), used));
  f.Bool("temperature_on", c.temperatureOn);
  f.Bool("humidity_on", c.humidityOn);
  f.Bool("external_on", c.externalOn);
  f.UInt("external_sensor_type", c.externalType);
}

// The raw words and the converted values go under separate keys, in the same order as the record
// holds them.
void WriteLimits(Fields& f, const link::RawLimits& raw, const link::Limits& converted) {
  f.Ints("alarm_limits_raw", std::span<const std::uint16_t>(raw));
  // The conversion works in single precision: 34.34, not 34.34000015258789.
  f.json().Key("alarm_limits");
  f.json().BeginArray(true);
  for (const double v : converted) {
    // Values in float range are narrowed so the single-precision result prints briefly; the test
    // is false for NaN and infinities as well, so those take the double path.
    if (std::fabs(v) <= std::numeric_limits<float>::max()) {
      f.json().Float(static_cast<float>(v));
    } else {
      f.json().Double(v);  // a user mapping may leave the float range; NaN becomes null
    }
  }
  f.json().EndArray();
}

// Opens its own object, so the caller writes the key first.
void WriteDefinition(Fields& f, const link::SensorDefinitionBlock& d) {
  f.json().BeginObject();
  f.Text("name", d.name);
  f.Bool("erased_name", d.erasedName);
  f.Text("unit", d.unit);
  f.UInt("flags", d.flags);
  f.Real("coefficient_1", d.Coefficient1());
  f.Real("coefficient_2", d.Coefficient2());
  f.UInt("display_1", d.display1);
  f.UInt("display_2", d.display2);
  f.UInt("value_1", d.value1);
  f.UInt("value_2", d.value2);
  f.Text("label_1", d.label1);
  f.Text("label_2", d.label2);
  f.json().EndObject();
}

// The key order here is the order the fields appear in the output.
void WriteLogger(Fields& f, const link::LoggerStatusRecord& r, bool realTimeReceived) {
  JsonWriter& json = f.json();
  json.BeginObject();
  f.UInt("status_type", r.statusType);
  f.Bool("old_layout", r.oldLayout);
  f.Version("firmware_version", r.firmwareVersion);
  f.UInt("interval", r.interval);
  f.Time("status_time", r.statusTime);
  f.UInt("samples_held", r.samplesHeld);
  f.UInt("sensor_byte", r.sensorByte);
  WriteChannels(f, r.channels);
  f.Bool("humidity_fitted", r.humidityFitted);
  f.Bool("celsius", r.celsius);
  f.Int("run_mode", r.runMode);
  WriteLimits(f, r.alarmLimitsRaw, r.alarmLimits);
  f.Text("comment", r.comment);
  f.UInt("serial_number", r.serialNumber);
  f.Real("battery", r.battery);
  f.UInt("battery_byte", r.batteryByte);
  f.UInt("rh_calibration_a", r.rhCalibrationA);
  f.UInt("rh_calibration_b", r.rhCalibrationB);
  // When the record says the RH calibration bytes were absent, the key is still written, with
  // null.
  if (r.rhCalibrationBytesPresent) {
    f.Ints("rh_calibration_bytes", std::span<const std::uint8_t>(r.rhCalibrationBytes));
  } else {
    json.Key("rh_calibration_bytes");
    json.Null();
  }
  f.Ints("temperature_calibration", std::span<const std::uint8_t>(r.temperatureCalibration));
  // The boolean is shown as a format number: true gives 1, false gives 2.
  f.Int("ir_print_format", r.irPrintFormat1 ? 1 : 2);
  f.UInt("ir_print_lines", r.irPrintLines);
  f.UInt("flag_byte", r.flagByte);
  f.Bool("rh_defaults_reported", r.rhDefaultsReported);
  f.UInt("user_sensor_index", r.userSensorIndex);
  json.Key("external_definition");
  WriteDefinition(f, r.definition);
  // Only when ReportOf saw the real-time block present; otherwise the stored values are not
  // readings and null is written.
  if (realTimeReceived) {
    f.Reals("real_time_values", std::span<const double>(r.realTimeValues));
  } else {
    json.Key("real_time_values");
    json.Null();
  }
  json.EndObject();
}

void WriteCradle(Fields& f, const link::CradleStatusInfo& c) {
  JsonWriter& json = f.json();
  json.BeginObject();
  f.UInt("cradle_id", c.CradleID);
  f.Int("kind", c.kind);
  f.UInt("status_type", c.statusType);
  f.UInt("option_byte", c.optionByte);
  f.UInt("sensor_byte", c.sensorByte);
  WriteChannels(f, c.channels);
  f.UInt("interval", c.interval);
  WriteLimits(f, c.alarmLimitsRaw, c.alarmLimits);
  f.Real("battery", c.battery);
  f.Real("second_voltage", c.secondVoltage);
  f.Ints("alarm_bytes", std::span<const std::uint8_t>(c.alarmBytes));
  f.UInt("daily_hour", c.dailyHour);
  f.UInt("daily_minute", c.dailyMinute);
  f.Text("comment", c.Comment);
  f.UInt("logger_serial", c.loggerSerial);
  f.UInt("number_of_samples", c.NumberOfSamples);
  f.Time("cradle_clock", c.cradleClock);
  f.Bool("digital_input_present", c.digitalInputPresent);
  f.Bool("digital_state", c.digitalState);
  f.Bool("ten_bit", c.tenBit);
  f.Bool("data_pending", c.dataPending);
  f.Bool("option_bit", c.optionBit);
  f.Bool("linear_thermistor", c.linearThermistor);
  // Written directly on the writer because Fields has no helper for arrays of booleans.
  json.Key("further_flags");
  json.BeginArray(true);
  for (const bool flag : c.furtherFlags) json.Bool(flag);
  json.EndArray();
  f.Version("version", c.version);
  f.Int("wireless_unit_id", c.wirelessUnitId);
  json.Key("external_definition");
  // Without a definition block the key is kept and set to null, so the cradle object always has
  // the same keys.
  if (c.definitionPresent) {
    WriteDefinition(f, c.definition);
  } else {
    json.Null();
  }
  json.EndObject();
}

// Here the kind is written with WirelessKindName, so it matches the top-level device name for the
// same unit.
void WriteWirelessUnit(Fields& f, const link::WirelessUnit& u) {
  JsonWriter& json = f.json();
  json.BeginObject();
  f.Text("kind", WirelessKindName(u.kind));
  f.Version("version", u.version);
  f.Int("unit_id", u.unitId);
  f.UInt("settings_byte", u.settings);
  f.Bool("celsius", u.celsius);
  f.Bool("beeper_on", u.beeperOn);
  f.Bool("transmissions_on", u.transmissionsOn);
  f.Time("clock", u.clock);
  f.UInt("reply_type", u.replyType);
  f.Ints("reply", std::span<const std::uint8_t>(u.reply));
  json.EndObject();
}

}  // namespace

// Any kind other than receiver or transmitter, including unknown values, is named "repeater".
const char* WirelessKindName(int kind) {
  switch (kind) {
    case link::WirelessUnit::kReceiver:
      return "receiver";
    case link::WirelessUnit::kTransmitter:
      return "transmitter";
    default:
      return "repeater";
  }
}

// The top-level keys are always written in this order; each record pointer that is set becomes a
// nested object and each null one becomes null.
void WriteStatusJson(const StatusReport& report, JsonWriter& json) {
  Fields f(json);
  json.BeginObject();
  f.TextOrNull("device", report.device);
  f.TextOrNull("port", report.port);
  f.Text("status_text", report.statusText);
  json.Key("logger");
  if (report.logger != nullptr) {
    WriteLogger(f, *report.logger, report.realTimeReceived);
  } else {
    json.Null();
  }
  json.Key("cradle");
  if (report.cradle != nullptr) {
    WriteCradle(f, *report.cradle);
  } else {
    json.Null();
  }
  json.Key("wireless_unit");
  if (report.wirelessUnit != nullptr) {
    WriteWirelessUnit(f, *report.wirelessUnit);
  } else {
    json.Null();
  }
  json.EndObject();
}

}  // namespace orv::cli
