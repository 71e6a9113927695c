#include "settings/SettingsJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "SettingsFixture.h"
#include "sensors/SensorCatalogue.h"
#include "storage/JsonWriter.h"

namespace orv::settings {
using namespace orv::storage;
namespace {

TEST(JsonWriter, QuotesTextsSafely) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
      {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
      {std::string("nul\0x\x1f\x7f", 7), R"("nul\u0000x\u001f\u007f")"},
      {"Kühlraum °C – €", "\"Kühlraum °C – €\""},    // UTF-8 passes through
      {"\xF0\x9F\x8C\xA1", "\"\xF0\x9F\x8C\xA1\""},  // four-byte sequence
      {"bad \xFF end", R"("bad \ufffd end")"},       // not UTF-8
      {"cut \xC3", R"("cut \ufffd")"},               // sequence cut short
      {"overlong \xC0\xAF \xE0\x80\xAF", R"("overlong \ufffd\ufffd \ufffd\ufffd\ufffd")"},
      {"surrogate \xED\xA0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
  };
  // Streaming c.in names the failing input in the message.
  for (const auto& c : cases) EXPECT_EQ(JsonWriter::Quote(c.in), c.out) << c.in;
}

// The object puts each key on its own line, indented two spaces. BeginArray(true) keeps that
// array, and the object nested in it, on one line with ", " between items. An empty array prints
// as [], infinity as null, and the closing brace is followed by a newline.
TEST(JsonWriter, IndentsAndKeepsCompactContainersOnOneLine) {
  JsonWriter json;
  json.BeginObject();
  json.Key("n");
  json.Int(-3);
  json.Key("list");
  json.BeginArray(true);
  json.Float(0.1F);
  json.Double(std::numeric_limits<double>::infinity());
  json.BeginObject();  // inside a compact array: compact too
  json.Key("ok");
  json.Bool(true);
  json.EndObject();
  json.EndArray();
  json.Key("empty");
  json.BeginArray();
  json.EndArray();
  json.Key("big");
  // The full unsigned 32-bit maximum must print as 4294967295, not wrap to a negative number.
  json.UInt(4294967295u);
  json.EndObject();
  EXPECT_EQ(json.text(),
            "{\n"
            "  \"n\": -3,\n"
            "  \"list\": [0.1, null, {\"ok\": true}],\n"
            "  \"empty\": [],\n"
            "  \"big\": 4294967295\n"
            "}\n");
}

// The read result is checked with EXPECT, not ASSERT, so the object is returned even on failure
// and the caller's checks still report.
CSettings ReadFixture(const std::string& version) {
  CSettings s("/opt/orvantis/", sensors::BuildSensorCatalogue(6),
              analysis::DateTime::FromFields(2026, 1, 1));
  EXPECT_TRUE(s.FromBytes(test::BuildSettingsFixture(version)).ok());
  return s;
}

// Exact substrings pin key spelling, spacing and the trailing comma or closing brace. Date-times
// appear as status, ticks and text. Units, catalogue entries and factory entries appear as
// one-line objects. Both passwords show as "(hidden)", and alert_delay closes the object.
TEST(SettingsJson, OneKeyPerFieldTheFileHolds) {
  const std::string json = SettingsToJson(ReadFixture("2.4"));
  for (const char* expected : {
           "\"file_version\": 2.4,",
           "\"celsius_flag\": 0,",
           "\"date_format\": 3,",
           "\"humidity_decimals\": 0,",
           "\"time_of_day_from\": {\"status\": 0, \"ticks\": ",
           "\"text\": \"2001-02-03 04:05:06\"}",
           "{\"identifier\": 7, \"value\": 21, \"text\": \"seven\", \"digital_input\": 1}",
           "{\"code\": 11, \"symbol_byte\": 111, \"open_text\": \"o11\", \"close_text\": \"c11\"}",
           "\"cradle_map_marker_x\": [0.25, 0.5],",
           "\"active_cradles\": [0, 1, 1, 0,",
           "\"function_parameters\": [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5],",
           "{\"serial_number\": 1002, \"first_value\": 42, \"second_value\": 52}",
           "\"mail_password\": \"(hidden)\",",
           "\"calibration_password\": \"(hidden)\",",
           "\"alert_delay\": 5\n}",
       }) {
    EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
  }
  // The clear password written into the fixture must appear nowhere in the output.
  EXPECT_EQ(json.find(test::kFixturePassword), std::string::npos);
}

// A 1.0 file ends at mail_recipient and holds only catalogue codes 0 to 9, so there is no "code":
// 10. Keys added by later versions are absent.
TEST(SettingsJson, OlderVersionsShowOnlyTheirFields) {
  const std::string json = SettingsToJson(ReadFixture("1.0"));
  EXPECT_NE(json.find("\"mail_recipient\": \"to@example.org\"\n}"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"code\": 10,"), std::string::npos);
  for (const char* absent : {"data_folder", "mail_password", "active_cradles", "alert_delay"}) {
    EXPECT_EQ(json.find(absent), std::string::npos) << absent;
  }
  // A file this program wrote holds no password at all.
  CSettings fresh = ReadFixture("2.4");
  // The bytes ToBytes writes carry no password, so reading them back gives "(not stored)" instead
  // of "(hidden)".
  CSettings back("/opt/orvantis/", sensors::BuildSensorCatalogue(6), analysis::DateTime{});
  ASSERT_TRUE(back.FromBytes(fresh.ToBytes()).ok());
  EXPECT_NE(SettingsToJson(back).find("\"mail_password\": \"(not stored)\""), std::string::npos);
}

}  // namespace
}  // namespace orv::settings
