#pragma once

#include <string>

#include "settings/Settings.h"
#include "storage/JsonWriter.h"

namespace orv::settings {

// The value shown for the mail password, which a dump never shows: "(not stored)" when the
// file's field is empty (files this program writes), "(hidden)" when an older file holds one.
// The calibration password always shows as "(hidden)".
inline constexpr const char* kPasswordNotStored = "(not stored)";
inline constexpr const char* kPasswordHidden = "(hidden)";

// The settings as one JSON object, a key per field in snake_case of the field's name, in file
// order. Only the fields the version of the file read (fileVersion()) holds are written; with
// no file read, every field is.
void WriteSettingsJson(const CSettings& settings, storage::JsonWriter& json);
[[nodiscard]] std::string SettingsToJson(const CSettings& settings);

// A DateTime as an object: its status, its ticks and, when valid, "YYYY-MM-DD hh:mm:ss".
void WriteDateTimeJson(const analysis::DateTime& value, storage::JsonWriter& json);

}  // namespace orv::settings
