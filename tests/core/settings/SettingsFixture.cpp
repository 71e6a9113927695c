#include "SettingsFixture.h"

#include <cstdlib>

#include "storage/ArchiveWriter.h"

namespace orv::test {

std::vector<std::uint8_t> BuildSettingsFixture(const std::string& version,
                                               const std::string& password) {
  const double v = std::strtod(version.c_str(), nullptr);
  storage::ArchiveWriter w;
  w.WriteText("Settings v." + version);
  for (std::int32_t i = 0; i < 6; ++i) w.WriteI32(10 + i);  // six layout states: 10 .. 15
  for (std::uint32_t k = 0; k < 9; ++k) {                   // eight line formats and the extra one
    w.WriteU32(0x101010 * (k + 1));                         // line colour
    w.WriteI32(4);                                          // line style
    w.WriteI16(5);                                          // line width
    w.WriteI32(0);                                          // line visible
    w.WriteU32(0x123456);                                   // marker colour
    w.WriteI32(6);                                          // marker style
    w.WriteI32(1);                                          // markers visible
  }
  for (const std::int32_t edge : {10, 20, 1034, 788}) w.WriteI32(edge);  // window rectangle
  w.WriteDateTime(analysis::DateTime::FromFields(2001, 2, 3, 4, 5, 6));  // time of day from
  w.WriteDateTime(analysis::DateTime::FromFields(2001, 2, 3, 7, 8, 9));  // time of day to
  w.WriteI32(0);                                                         // Celsius flag: °F
  w.WriteU16(7);                                                         // user sensor index
  w.WriteText("1234");                                                   // calibration password
  w.WriteTextBytes(kFixtureDailyFolder);                                 // daily-download folder
  w.WriteU16(0xBEEF);
  w.WriteU16(0x1234);  // the two words
  for (std::int32_t id = 1; id <= 200; ++id) {
    w.WriteI32(id * 3);                   // value
    w.WriteText(id == 7 ? "seven" : "");  // text
    w.WriteI32(id % 2);                   // digital input: odd identifiers
  }
  const int catalogueEntries = v >= 1.5 ? 12 : 10;
  for (int code = 0; code < catalogueEntries; ++code) {
    w.WriteU8(static_cast<std::uint8_t>(100 + code));               // symbol byte
    w.WriteText(std::string(1, 'o').append(std::to_string(code)));  // open text
    w.WriteText(std::string(1, 'c').append(std::to_string(code)));  // close text
  }
  w.WriteFloatArray(std::vector<float>{0.25F, 0.5F});  // marker x
  w.WriteFloatArray(std::vector<float>{0.75F});        // marker y
  w.WriteText("C:\\Map\\Plant.jpg");                   // cradle-map picture
  w.WriteI16(0);                                       // humidity decimals
  w.WriteI16(4);                                       // temperature decimals
  w.WriteI16(1);                                       // external decimals
  w.WriteI16(3);                                       // date format
  // Saved setup.
  w.WriteText("Fixture comment");
  w.WriteI32(0);
  w.WriteI32(0);
  w.WriteI32(1);
  w.WriteU8(9);     // external sensor code
  w.WriteU16(600);  // interval
  w.WriteI32(0);    // Celsius
  w.WriteU8(10);
  w.WriteU8(200);  // external raw low, high
  for (const char* level : {"-1", "2", "3", "94", "-5", "36"}) w.WriteText(level);
  for (std::uint8_t b = 1; b <= 6; ++b) w.WriteU8(b);  // delay, duration, workday hours
  w.WriteU8(0);                                        // spare byte
  w.WriteDateTime(analysis::DateTime::FromFields(2002, 3, 24, 10, 5, 9));
  for (const std::int32_t x : {1, 0, 0, -1, 7}) w.WriteI32(x);
  // Mail.
  w.WriteI32(1);
  w.WriteText("smtp.example.org");
  w.WriteText("from@example.org");
  w.WriteText("to@example.org");
  if (v >= 1.2) {
    w.WriteText("D:\\Data\\");  // data folder
    w.WriteI32(1);              // last port valid
    w.WriteU8(5);               // last port number
    w.WriteI32(1);              // mail authentication
    w.WriteText("account");
    w.WriteText(password);
  }
  if (v >= 1.3) w.WriteI32(1);  // ignore regional settings
  if (v >= 1.4) {
    w.WriteI32(1);  // save text files
    w.WriteText("D:\\Text\\");
    w.WriteI32(0);  // save data files
  }
  if (v >= 1.5) w.WriteU8(3);  // window state: maximised
  if (v >= 1.7) {
    w.WriteText("spare");
    for (int id = 0; id <= 200; ++id) w.WriteI32(id % 3 == 0 ? 0 : 1);  // active cradles
  }
  if (v >= 1.8) {
    w.WriteU8(2);     // advanced-open method
    w.WriteI32(300);  // display rate
  }
  if (v >= 1.9) w.WriteI32(1);  // humidity decimals checked
  if (v >= 2.0) {
    for (int i = 0; i < 8; ++i) w.WriteDouble(i + 1.5);  // function parameters
  }
  if (v >= 2.1) {
    w.WriteCount(2);
    for (const std::uint32_t serial : {1001u, 1002u}) {
      w.WriteU32(serial);
      w.WriteI32(static_cast<std::int32_t>(serial - 960));  // 41, 42
      w.WriteI32(static_cast<std::int32_t>(serial - 950));  // 51, 52
    }
  }
  if (v >= 2.2) {
    for (const std::int32_t x : {0, 1, 0}) w.WriteI32(x);  // level flags
    w.WriteI32(0);                                         // low battery
    w.WriteI32(1);                                         // lost connection
    w.WriteI32(0);                                         // sensor alarm
    w.WriteText("[Lab]");
  }
  if (v >= 2.3) {
    for (const std::int32_t x : {1, 0, 0, 1, 1}) w.WriteI32(x);  // alarm triggers
  }
  if (v >= 2.4) w.WriteI16(5);  // alert delay
  return w.TakeBytes();
}

}  // namespace orv::test
