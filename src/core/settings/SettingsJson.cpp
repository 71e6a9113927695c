/*
 * Writes a CSettings as one JSON object through a JsonWriter, one key per field, in the settings
 * file's order. FieldWriter pairs each key with its value and carries the version of the file last
 * read. WriteSettingsJson asks it whether each versioned block is held, mirroring the guards of
 * the file reader, so fields a shorter file never had are left out. Both passwords are replaced by
 * fixed placeholder texts. DateTime values go through WriteDateTimeJson, and SettingsToJson runs
 * the whole writer into a fresh JsonWriter and returns its text.
 */
#include "settings/SettingsJson.h"

#include <cstdio>

namespace orv::settings {
using namespace orv::storage;
namespace {

// Holds a reference to the JsonWriter, which must outlive it. Each helper writes the key and then
// the value, so one field is one call.
class FieldWriter {
 public:
  FieldWriter(JsonWriter& json, double version) : json_(json), version_(version) {}

  // True when the file read holds fields introduced in `since`.
  [[nodiscard]] bool Holds(double since) const {
    // A version of 0 or less means no file was read, so every field counts as held. Otherwise the
    // test uses the same 1e-9 margin as the reader: with version 1.4, Holds(1.4) is true and
    // Holds(1.5) is false.
    return version_ <= 0.0 || version_ >= since - 1e-9;
  }
  void Int(const char* key, std::int64_t value) {
    json_.Key(key);
    json_.Int(value);
  }
  void Text(const char* key, const std::string& value) {
    json_.Key(key);
    json_.String(value);
  }
  void Time(const char* key, const analysis::DateTime& value) {
    json_.Key(key);
    WriteDateTimeJson(value, json_);
  }
  template <class Range>
  void Ints(const char* key, const Range& values) {
    json_.Key(key);
    json_.BeginArray(true);
    // Each element, whether a 16-bit or 32-bit integer here, is widened through Int's std::int64_t
    // parameter.
    for (const auto v : values) json_.Int(v);
    json_.EndArray();
  }
  JsonWriter& json() { return json_; }

 private:
  JsonWriter& json_;
  double version_;
};

// Keys follow ReadLineFormat's field order in snake_case.
void WriteLineFormat(FieldWriter& f, const LineFormat& line) {
  f.json().BeginObject(true);
  f.Int("line_colour", line.lineColour);
  f.Int("line_style", line.lineStyle);
  f.Int("line_width", line.lineWidth);
  f.Int("line_visible", line.lineVisible);
  f.Int("marker_colour", line.markerColour);
  f.Int("marker_style", line.markerStyle);
  f.Int("markers_visible", line.markersVisible);
  f.json().EndObject();
}

// Same field order as ReadSavedSetup. The alarm levels stay texts, and the timer start goes
// through WriteDateTimeJson.
void WriteSavedSetup(FieldWriter& f, const SavedSetup& s) {
  f.json().BeginObject();
  f.Text("comment", s.comment);
  f.Int("temperature_checked", s.temperatureChecked);
  f.Int("humidity_checked", s.humidityChecked);
  f.Int("external_checked", s.externalChecked);
  f.Int("external_sensor_code", s.externalSensorCode);
  f.Int("interval_seconds", s.intervalSeconds);
  f.Int("celsius", s.celsius);
  f.Int("external_raw_low", s.externalRawLow);
  f.Int("external_raw_high", s.externalRawHigh);
  f.json().Key("alarm_levels");
  f.json().BeginArray(true);
  for (const std::string& level : s.alarmLevels) f.json().String(level);
  f.json().EndArray();
  f.Int("alarm_delay_index", s.alarmDelayIndex);
  f.Int("alarm_duration_index", s.alarmDurationIndex);
  f.Int("workday_from_hour", s.workdayFromHour);
  f.Int("workday_from_minute", s.workdayFromMinute);
  f.Int("workday_to_hour", s.workdayToHour);
  f.Int("workday_to_minute", s.workdayToMinute);
  f.Int("spare_byte", s.spareByte);
  f.Time("timer_start", s.timerStart);
  f.Int("timer_run", s.timerRun);
  f.Int("cyclic_run", s.cyclicRun);
  f.Int("cradle_contact", s.cradleContact);
  f.Int("cradle_contact_choice", s.cradleContactChoice);
  f.Int("spare_value", s.spareValue);
  f.json().EndObject();
}

}  // namespace

// Status and ticks are always written. The text is added only when the value is valid and Parts
// yields a result. The 19-character form fits the 48-byte buffer, and snprintf truncates rather
// than overruns if a field is unexpectedly wide.
void WriteDateTimeJson(const analysis::DateTime& value, JsonWriter& json) {
  json.BeginObject(true);
  json.Key("status");
  json.Int(value.status);
  json.Key("ticks");
  json.Int(value.ticks);
  if (const auto parts = value.Parts(); value.IsValid() && parts) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts->year, parts->month,
                  parts->day, parts->hour, parts->minute, parts->second);
    json.Key("text");
    json.String(text);
  }
  json.EndObject();
}

// file_version appears only after a file has been read. All fields before the 1.2 block are in
// every version, so they are written without a Holds test.
void WriteSettingsJson(const CSettings& s, JsonWriter& json) {
  FieldWriter f(json, s.fileVersion());
  json.BeginObject();
  if (s.fileVersion() > 0.0) {
    json.Key("file_version");
    json.Double(s.fileVersion());
  }
  f.Int("view_layout_state_1", s.viewLayoutState1);
  f.Int("view_layout_state_2", s.viewLayoutState2);
  f.Int("view_layout_state_3", s.viewLayoutState3);
  f.Int("meters_layout_state", s.metersLayoutState);
  f.Int("multiple_graph_layout_state", s.multiGraphLayoutState);
  f.Int("cradle_map_layout_state", s.cradleMapLayoutState);
  json.Key("line_formats");
  json.BeginArray();
  for (const LineFormat& line : s.lineFormats) WriteLineFormat(f, line);
  json.EndArray();
  json.Key("extra_line_format");
  WriteLineFormat(f, s.extraLineFormat);
  json.Key("window_rectangle");
  json.BeginObject(true);
  f.Int("left", s.windowRect.left);
  f.Int("top", s.windowRect.top);
  f.Int("right", s.windowRect.right);
  f.Int("bottom", s.windowRect.bottom);
  json.EndObject();
  f.Time("time_of_day_from", s.timeOfDayFrom);
  f.Time("time_of_day_to", s.timeOfDayTo);
  f.Int("celsius_flag", s.celsius);
  f.Int("user_defined_sensor_index", s.userSensorIndex);
  // The calibration password guards the loggers' calibration: a dump never shows it.
  f.Text("calibration_password", kPasswordHidden);
  f.Text("daily_download_folder", s.dailyDownloadFolder);
  f.Ints("two_words", s.twoWords);
  json.Key("unit_table");
  json.BeginArray();
  // Identifiers start at 1, as in the file. The explicit identifier key keeps entries matched to
  // cradles even though slot 0 is skipped.
  for (int id = 1; id < CSettings::kUnitCount; ++id) {
    const UnitEntry& unit = s.units[static_cast<std::size_t>(id)];
    json.BeginObject(true);
    f.Int("identifier", id);
    f.Int("value", unit.value);
    f.Text("text", unit.text);
    f.Int("digital_input", unit.digitalInput);
    json.EndObject();
  }
  json.EndArray();
  json.Key("catalogue_texts");
  json.BeginArray();
  // Read from a 1.4 file this lists codes 0 to 9. With version 1.5 or later, or with no file read,
  // it lists 12.
  const int entries = f.Holds(1.5) ? CSettings::kStoredCatalogueEntries
                                   : CSettings::kStoredCatalogueEntriesBefore15;
  for (int code = 0; code < entries; ++code) {
    const sensors::CatalogueEntry& entry = s.catalogue[static_cast<std::size_t>(code)];
    json.BeginObject(true);
    f.Int("code", code);
    f.Int("symbol_byte", entry.symbolByte);
    f.Text("open_text", entry.openText);
    f.Text("close_text", entry.closeText);
    json.EndObject();
  }
  json.EndArray();
  // Each pair holds a key and a pointer into s, so one loop body serves both marker vectors. The
  // vectors must stay alive for the loop, which they do as members of s.
  for (const auto& [key, values] : {std::pair{"cradle_map_marker_x", &s.markerX},
                                    std::pair{"cradle_map_marker_y", &s.markerY}}) {
    json.Key(key);
    json.BeginArray(true);
    for (const float v : *values) json.Float(v);
    json.EndArray();
  }
  f.Text("cradle_map_picture", s.mapPicture);
  f.Int("humidity_decimals", s.humidityDecimals);
  f.Int("temperature_decimals", s.temperatureDecimals);
  f.Int("external_decimals", s.externalDecimals);
  f.Int("date_format", s.dateFormat);
  json.Key("saved_setup");
  WriteSavedSetup(f, s.savedSetup);
  f.Int("email_alerts_enabled", s.mail.notificationsOn);
  f.Text("mail_server", s.mail.serverName);
  f.Text("mail_sender", s.mail.fromAddress);
  f.Text("mail_recipient", s.mail.toAddress);
  if (f.Holds(1.2)) {
    f.Text("data_folder", s.dataFolder);
    f.Int("last_port_valid", s.lastPortValid);
    f.Int("last_port_number", s.lastPortNumber);
    f.Int("mail_authentication", s.mail.authentication);
    f.Text("mail_account", s.mail.accountName);
    // "(hidden)" appears only while a password read from an older file waits to reach the keyring.
    // Otherwise "(not stored)" is shown, even when mail.password holds a value taken from the
    // keyring.
    f.Text("mail_password", s.PasswordPendingMove() ? kPasswordHidden : kPasswordNotStored);
  }
  if (f.Holds(1.3)) f.Int("ignore_regional_settings", s.ignoreRegionalSettings);
  if (f.Holds(1.4)) {
    f.Int("save_text_files", s.saveTextFiles);
    f.Text("text_file_folder", s.textFileFolder);
    f.Int("save_data_files", s.saveDataFiles);
  }
  if (f.Holds(1.5)) f.Int("window_state", s.windowState);
  if (f.Holds(1.7)) {
    f.Text("spare_text", s.spareText);
    // All 201 slots are written, including index 0.
    f.Ints("active_cradles", s.activeCradles);
  }
  if (f.Holds(1.8)) {
    f.Int("advanced_open_method", s.advancedOpenMethod);
    f.Int("advanced_open_display_rate", s.advancedOpenRate);
  }
  if (f.Holds(1.9)) f.Int("humidity_decimals_checked", s.humidityDecimalsChecked);
  if (f.Holds(2.0)) {
    json.Key("function_parameters");
    json.BeginArray(true);
    for (const double p : s.functionParameters) json.Double(p);
    json.EndArray();
  }
  if (f.Holds(2.1)) {
    json.Key("factory_humidity_calibration_list");
    json.BeginArray();
    // The list is written as held in memory, so entries added since the last load appear too.
    for (const FactoryHumidityEntry& e : s.factoryHumidity) {
      json.BeginObject(true);
      f.Int("serial_number", e.serialNumber);
      f.Int("first_value", e.first);
      f.Int("second_value", e.second);
      json.EndObject();
    }
    json.EndArray();
  }
  if (f.Holds(2.2)) {
    f.Ints("level_flags", s.mail.levelFlags);
    f.Int("alert_on_low_battery", s.mail.alertOnLowBattery);
    f.Int("alert_on_lost_cradle_connection", s.mail.alertOnLostConnection);
    f.Int("alert_on_sensor_alarm", s.mail.alertOnSensorAlarm);
    f.Text("mail_subject_prefix", s.mail.subjectPrefix);
  }
  if (f.Holds(2.3)) {
    json.Key("alarm_trigger_settings");
    json.BeginObject(true);
    f.Int("enabled", s.alarmTriggers.enabled);
    f.Int("internal_temperature", s.alarmTriggers.internalTemperature);
    f.Int("internal_humidity", s.alarmTriggers.internalHumidity);
    f.Int("external_sensor", s.alarmTriggers.externalSensor);
    f.Int("cradle_contact", s.alarmTriggers.cradleContact);
    json.EndObject();
  }
  // This is the newest field, the same last field as in the file.
  if (f.Holds(2.4)) f.Int("alert_delay", s.mail.alertDelay);
  json.EndObject();
}

// Each call builds a fresh JsonWriter, so repeated calls do not accumulate output.
std::string SettingsToJson(const CSettings& settings) {
  JsonWriter json;
  WriteSettingsJson(settings, json);
  return json.text();
}

}  // namespace orv::settings
